#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Game {

class AudioController;

// The end-of-game panel: counts the run's coins up, then offers the one-and-a-half-times bonus and,
// a moment later, the way back to the menu. The wallet drives it when a run is settled and when the
// bonus is taken; the panel controller hides the way back when the panel closes.
class EndGamePanelUI : public Engine::Component {
public:
    void SetWidgets(Engine::Text* coinsText, Engine::GameObject* rewardBtn,
                    Engine::GameObject* tapToContinue);

    // The count from `from` to `coins`; with needActiveReward the offers follow it.
    void SetEndGameReward(int from, int coins, bool needActiveReward);
    void ActiveReward(bool isActive);
    void ActiveTapToContinue(bool isActive);

    int32_t ShownCoins() const { return _shownCoins; }

protected:
    void Start() override;

private:
    void ShowCoins(int32_t coins);

    Engine::Text* _coinsText = nullptr;
    Engine::GameObject* _rewardBtn = nullptr;
    Engine::GameObject* _tapToContine = nullptr;
    AudioController* _audioController = nullptr;
    Engine::OwnedTween _countTween;
    Engine::OwnedTween _tapCall;
    int32_t _shownCoins = 0;
};

} // namespace Game
