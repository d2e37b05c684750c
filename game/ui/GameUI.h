#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Decimal.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Game {

class AudioController;
class CounterTextAnimation;

// The battle screen: level numbers, wave and health bars, the zombies' numbers, the caps counter, the
// speed button's label, the new-wave banner and the boss warning, the revive offer's amounts, the
// end-of-game level and the chapter banner. The game controller, the character, the wallet, the game
// speed and the chapters write it; it changes no game state.
class GameUI : public Engine::Component {
public:
    struct Widgets {
        Engine::Image* waveFillAmount = nullptr;
        Engine::Image* healthFillAmount = nullptr;
        Engine::Text* healthCount = nullptr;
        Engine::Text* currentLevelCount = nullptr;
        Engine::Text* nextLevelCount = nullptr;
        Engine::Text* zombieAttackValueText = nullptr;
        Engine::Text* zombieHealthValueText = nullptr;
        Engine::Text* currentGameMoney = nullptr;    // the caps counter
        CounterTextAnimation* capsCounter = nullptr; // its animation
        Engine::Text* addedCapsText = nullptr;
        Engine::RectTransform* capsTextForLiftingAnimationTr = nullptr;
        Engine::Text* endGameWave = nullptr;
        Engine::Text* endGameChapter = nullptr;
        Engine::Text* gameSpeed = nullptr;
        Engine::Text* halfCapsForReviwe = nullptr;
        Engine::Text* fullCapsForReviwe = nullptr;
        Engine::GameObject* settings = nullptr;
        Engine::GameObject* chapterCompleted = nullptr;
        Engine::Text* chapterCompletedText = nullptr;
        Engine::Text* levelText = nullptr; // the new-wave banner, on an object of its own
        Engine::Image* bossImage = nullptr;
    };
    // Every widget is required: a missing one throws Engine::WiringError naming it.
    void SetWidgets(const Widgets& widgets);
    const Widgets& GetWidgets() const { return _w; }

    // Waves and health.
    void SetWave(int wave, const Engine::Decimal& zombieAttack, const Engine::Decimal& zombieHealth);
    void ChangeWaveFill(float fill);
    void ChangeHealthFill(const Engine::Decimal& fill, const Engine::Decimal& currentHealth,
                          const Engine::Decimal& maxHealth);
    // The same with the fraction already drawn from the two healths.
    void ChangeHealthFill(float fill, const Engine::Decimal& currentHealth, const Engine::Decimal& maxHealth);
    // The caps counter, with the same animations as the battle coin counter.
    void SetCapsText(int caps, bool needShake);
    void SetCapsLiftingAnimationText(int caps, int addedCaps);
    // Labels and banners.
    void ChangeGameSpeedView(int gameSpeed);
    void SetCapsForRevive(int halfCaps, int fullCaps);
    void SetEndGameWave(int wave, const std::string& chapterName);
    void ChapterCompleted(int chapter, const std::string& chapterName);
    void ActiveCompletedChapter(bool active);
    void ActiveSetting(bool active);
    // The banners SetWave raises.
    void NewLevelAnimation(int wave);
    void BossAnim();

protected:
    void Start() override;

private:
    std::string _healthText; // the health label composed in place
    // The maximum's part of the label, kept while the maximum stays (it is written on every hit).
    std::string _maxHealthText;
    Engine::Decimal _maxHealthShown;
    bool _maxHealthTextKept = false;
    Widgets _w;
    AudioController* _audioController = nullptr;
    Engine::OwnedTween _levelTween;
    Engine::OwnedTween _bossTween;
};

} // namespace Game
