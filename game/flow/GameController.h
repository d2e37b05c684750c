#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine

namespace Game {

class AchievementsController;
class AdsController;
class AirDropRewardController;
class AnalyticsManager;
class AudioController;
class CameraController;
class CardsController;
class ChapterController;
class CharacterController;
class DailyQuestController;
class DifficultyManager;
class EnvironmentManager;
class GameImprovesController;
class GameSpeedController;
class GameUI;
class ImproveController;
class LootSearchingController;
class MoneyController;
class NotEnoughBulletsUIAnimation;
class ObjectPoolingController;
class PrefsController;
class ProfitController;
class RateUs;
class RewardController;
class StoreController;
class TutorialController;
class UIController;
class WaveController;
class Zombie;
class ZombieSpawner;

// The collaborators of the game controller, wired by the scene builder. Non-owning; all live as long
// as the scene.
struct GameControllerLinks {
    UIController* uiController = nullptr;
    PrefsController* prefsController = nullptr;
    ObjectPoolingController* objectPoolingController = nullptr;
    GameImprovesController* gameImprovesController = nullptr;
    ImproveController* improveController = nullptr;
    GameUI* gameUI = nullptr;
    WaveController* waveController = nullptr;
    MoneyController* moneyController = nullptr;
    RewardController* rewardController = nullptr;
    CardsController* cardsController = nullptr;
    EnvironmentManager* environmentManager = nullptr;
    AchievementsController* achievementsController = nullptr;
    DailyQuestController* dailyQuestController = nullptr;
    GameSpeedController* gameSpeedController = nullptr;
    AudioController* audioController = nullptr;
    NotEnoughBulletsUIAnimation* notEnoughBulletsUIAnimation = nullptr;
    LootSearchingController* lootSearchingController = nullptr;
    StoreController* storeController = nullptr;
    TutorialController* tutorialController = nullptr;
    AdsController* adsController = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    ZombieSpawner* zombieSpawner = nullptr;
    DifficultyManager* difficultyManager = nullptr;
    AirDropRewardController* airDropRewardController = nullptr;
    CharacterController* characterController = nullptr;
    ProfitController* profitController = nullptr;
    CameraController* cameraController = nullptr;
    ChapterController* chapterController = nullptr;
    RateUs* rateUs = nullptr;
};

// The panels whose places the controller fixes once at start-up.
struct FixedLayoutTargets {
    Engine::GameObject* bottomBackdrop = nullptr;
    Engine::RectTransform* menuBottomBar = nullptr;
    Engine::RectTransform* shopPanel = nullptr;
    Engine::RectTransform* upgradePanel = nullptr;
    Engine::RectTransform* cardPanel = nullptr;
    Engine::RectTransform* gameBottomBar = nullptr;
    std::vector<Engine::RectTransform*> gameImprovePanels; // attack, defence, profit
};

// The hub of the game scene: owns the game state and carries the flow of a run (menu, level start, wave
// to wave, kills, the save at each wave, chapter passages, the end of a run, the return to the menu).
// Instance() is set when it is created; every other component takes its collaborators from it when the
// scene starts, and the controller's own start runs after theirs. It does no per-frame work.
class GameController : public Engine::Component {
public:
    GameController();
    ~GameController() override;

    // The bullets a full revive costs.
    static constexpr int32_t FullReviveBullets = 25;

    static GameController* Instance() { return _instance; }
    // The scene's controller for a component's start; throws Engine::WiringError when the scene has none.
    static GameController& Require();

    // Wiring (scene builder) and the collaborators, one accessor each.
    // Every link is required: a missing one throws Engine::WiringError naming it.
    void SetLinks(const GameControllerLinks& links);
    void SetLayoutTargets(FixedLayoutTargets targets) { _layoutTargets = std::move(targets); }
    void SetLevelsForMultyCaps(std::vector<int32_t> levels) { _levelsForMultyCaps = std::move(levels); }
    Game::UIController* UIController() const { return _links.uiController; }
    Game::PrefsController* PrefsController() const { return _links.prefsController; }
    Game::ObjectPoolingController* ObjectPoolingController() const { return _links.objectPoolingController; }
    Game::GameImprovesController* GameImprovesController() const { return _links.gameImprovesController; }
    Game::ImproveController* ImproveController() const { return _links.improveController; }
    Game::GameUI* GameUI() const { return _links.gameUI; }
    Game::WaveController* WaveController() const { return _links.waveController; }
    Game::MoneyController* MoneyController() const { return _links.moneyController; }
    Game::RewardController* RewardController() const { return _links.rewardController; }
    Game::CardsController* CardsController() const { return _links.cardsController; }
    Game::EnvironmentManager* EnvironmentManager() const { return _links.environmentManager; }
    Game::AchievementsController* AchievementsController() const { return _links.achievementsController; }
    Game::DailyQuestController* DailyQuestController() const { return _links.dailyQuestController; }
    Game::GameSpeedController* GameSpeedController() const { return _links.gameSpeedController; }
    Game::AudioController* AudioController() const { return _links.audioController; }
    Game::NotEnoughBulletsUIAnimation* NotEnoughBulletsUIAnimation() const {
        return _links.notEnoughBulletsUIAnimation;
    }
    Game::LootSearchingController* LootSearchingController() const { return _links.lootSearchingController; }
    Game::StoreController* StoreController() const { return _links.storeController; }
    Game::TutorialController* TutorialController() const { return _links.tutorialController; }
    Game::AdsController* AdsController() const { return _links.adsController; }
    Game::AnalyticsManager* AnalyticsManager() const { return _links.analyticsManager; }
    Game::ZombieSpawner* ZombieSpawner() const { return _links.zombieSpawner; }
    Game::DifficultyManager* DifficultyManager() const { return _links.difficultyManager; }
    Game::AirDropRewardController* AirDropRewardController() const { return _links.airDropRewardController; }
    Game::CharacterController* CharacterController() const { return _links.characterController; }
    Game::ChapterController* ChapterController() const { return _links.chapterController; }
    Engine::Transform* CameraTransform() const;

    // The state; writing it runs the new state's entry actions at once.
    Game::GameState GameState() const { return _gameState; }
    void SetGameState(Game::GameState gameState);
    int32_t CapsMulty() const { return _capsMulty; }
    void SetCapsMulty(int32_t value) { _capsMulty = value; }
    bool IsGameRevived() const { return _isGameRevived; }
    float FillAmount() const { return _fillAmount; }

    // Actions of the user interface.
    void StartGame();
    void StartFromBegin();
    void StartFromLastChapter();
    void ResumeGame();
    void RestartGame();
    void EndGame();
    void GameComplite();
    void Lose();
    void Menu();
    void ShowMenuCanvas(int index);

    // The run: kills, waves, the caps multiplier, the save and the records.
    void SetZombieDeath(ZombieType zombieType, int capsPriceForKilling, int coinsForKilling,
                        Engine::Transform* booxZombie);
    void SetNewWave(bool isNewGame, bool isRevive);
    void CheckCoinsAndCapsInGame(bool isInGame);
    void SaveLevelProgress();
    void SetMaxLevel();
    void CheckQuests();
    void LevelStartAnalytics();
    void GameEnded();
    void TranslateToNewChapter();
    void IfRunNotCompleted();
    void SetCharacter();
    void ResetGameField();

    // After a death: the revive decision, the revives and the settlement; the two card effects.
    void Revive(bool isHalf);
    void ReviveByCard();
    void Reviving(bool isHalf);
    void OpenRevivePopUp();
    void ShowEndGameReward(bool halfReward);
    void SetBonuses();
    bool CheckReviveByCard();
    void CheckMoveBackZombies();

    // The level starts per difficulty, as kept for analytics.
    const std::vector<int32_t>& AttemptsCountAnalytics() const { return _attemptsCountAnalytics; }

protected:
    void Created() override;
    void Start() override;
    void OnDestroy() override;
    int StartOrder() const override { return 1000; }

private:
    void EnterStart();
    void EnterPlay();
    void EnterComplete();
    void EnterRestart();
    void EnterMenu();
    void EnterLose();
    void GameLoaded();
    void ApplyFixedLayout();
    void ReviveDecision();
    int32_t GameWaveIndex() const;
    // Raises the best level to `completed` with what follows from it (achievement, level rewards).
    void RecordBestLevel(int32_t completed);

    static GameController* _instance;

    GameControllerLinks _links;
    FixedLayoutTargets _layoutTargets;
    Game::GameState _gameState = Game::GameState::Start;
    int32_t _capsMulty = 1;
    std::vector<int32_t> _levelsForMultyCaps;
    bool _isGameRevived = false;
    bool _isGameRevivedByCard = false;
    int32_t _capsForRevive = 0;
    float _tempValue = 0;
    std::vector<Zombie*> _zombiesForMoveBackCard;
    // The delayed steps of a run (the tutorial's caps window, the revive decision and countdown, a chapter
    // passage, the game's end): all end when the run does, at the menu or a restart.
    Engine::TweenOwner _runCalls;
    Engine::OwnedTween _reviveTimerTween{_runCalls};
    Engine::OwnedTween _reviveDecisionCall{_runCalls};
    Engine::OwnedTween _tutorialCapsCall{_runCalls};
    Engine::OwnedTween _chapterPassageCall{_runCalls};
    Engine::OwnedTween _gameEndedCall{_runCalls};
    float _fillAmount = 0;
    std::vector<int32_t> _attemptsCountAnalytics;
};

} // namespace Game
