/*
 * Runs the game as a state machine: SetGameState stores the state and calls its entry method, and
 * some entries move straight on, as Restart leads to Start and Start to Play. Requests such as
 * StartGame, Lose or Menu end in SetGameState. During Play, zombie deaths pay caps and coins, and
 * SetNewWave sets up a wave and saves progress, or turns to the next chapter. Delayed steps test
 * the state again when they fire, because the run may have ended meanwhile. The work itself is
 * done by the controllers in _links, so SetLinks must come before Start.
 */
#include "game/flow/GameController.h"

#include <optional>
#include <string>

#include "game/battle/ChapterController.h"
#include "game/battle/CharacterController.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/ProfitController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/battle/ZombieSpawner.h"
#include "game/cards/CardsController.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameSpeedController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/StoreController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateUs.h"
#include "game/ui/AudioController.h"
#include "game/ui/CameraController.h"
#include "game/ui/GameUI.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UIController.h"
#include "platform/Decimal.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "platform/Log.h"
#include "platform/SaturatingMath.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

// A plain pointer to the scene's controller that owns nothing: Created sets it and OnDestroy
// clears it.
GameController* GameController::_instance = nullptr;

namespace {
// Fixed timings of the flow, in seconds.
constexpr float kStartLoading = 0.5f;
constexpr float kMenuLoading = 1.5f;
constexpr float kResumeDelay = 0.1f; // real time
constexpr float kTutorialCapsDelay = 3;
constexpr float kReviveDecisionDelay = 2;
constexpr float kReviveCountdown = 6;
constexpr float kChapterBannerDelay = 1;
constexpr float kChapterSwitchDelay = 3;
constexpr float kChapterSwitchLoading = 2.5f;
constexpr float kChapterFirstWaveDelay = 2.25f;
constexpr float kGameEndedDelay = 2.5f; // real time
// Multiplied by the wave index: at wave 7 the half revive pays 70 caps and the full one 140.
constexpr int32_t kReviveCapsPerLevel = 10;
// One attempt counter per difficulty level, so this has to match the range 1 to 5 kept by
// DifficultyManager.
constexpr size_t kDifficultyLevels = 5;
} // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Created() {
    // Registering at creation rather than in Start lets other components call Require from their
    // own Start, as MoneyController does.
    _instance = this;
}

void GameController::OnDestroy() {
    // A newer controller may already have registered when this one is destroyed; the test keeps
    // the old one from wiping the new pointer.
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Throws instead of returning null, so callers can use the result without a test.
GameController& GameController::Require() {
    if (_instance == nullptr) {
        throw Engine::WiringError("a game component started in a scene without a GameController");
    }
    return *_instance;
}

void GameController::SetLinks(const GameControllerLinks& links) {
    // Links are tested before they are stored, so a missing one is reported here by name and not
    // later as a null access in the middle of a run.
    Engine::RequireLinks("GameController",
                         {
                             {"uiController", links.uiController},
                             {"prefsController", links.prefsController},
                             {"objectPoolingController", links.objectPoolingController},
                             {"gameImprovesController", links.gameImprovesController},
                             {"improveController", links.improveController},
                             {"gameUI", links.gameUI},
                             {"waveController", links.waveController},
                             {"moneyController", links.moneyController},
                             {"rewardController", links.rewardController},
                             {"cardsController", links.cardsController},
                             {"environmentManager", links.environmentManager},
                             {"achievementsController", links.achievementsController},
                             {"dailyQuestController", links.dailyQuestController},
                             {"gameSpeedController", links.gameSpeedController},
                             {"audioController", links.audioController},
                             {"notEnoughBulletsUIAnimation", links.notEnoughBulletsUIAnimation},
                             {"lootSearchingController", links.lootSearchingController},
                             {"storeController", links.storeController},
                             {"tutorialController", links.tutorialController},
                             {"adsController", links.adsController},
                             {"analyticsManager", links.analyticsManager},
                             {"zombieSpawner", links.zombieSpawner},
                             {"difficultyManager", links.difficultyManager},
                             {"airDropRewardController", links.airDropRewardController},
                             {"characterController", links.characterController},
                             {"profitController", links.profitController},
                             {"cameraController", links.cameraController},
                             {"chapterController", links.chapterController},
                             {"rateUs", links.rateUs},
                         });
    _links = links;
}

Engine::Transform* GameController::CameraTransform() const {
    return _links.cameraController->CameraTransform();
}

int32_t GameController::GameWaveIndex() const {
    return _links.waveController->GameWaveIndex();
}

void GameController::Start() {
    _links.uiController->ActiveLoading(kStartLoading);
    // The menu is entered before the attempt counters below are read. That order works because
    // only LevelStartAnalytics uses them, and a run resumed from the menu does not go through it.
    SetGameState(GameState::Menu);
    GameLoaded();
    ApplyFixedLayout();
    _attemptsCountAnalytics = _links.prefsController->ReadIntList(PrefsKeys::AttemptsString);
    // Entries are indexed by difficulty level; a short stored list must not be read past its end.
    if (_attemptsCountAnalytics.size() < kDifficultyLevels) {
        _attemptsCountAnalytics.resize(kDifficultyLevels, 0);
    }
}

void GameController::GameLoaded() {
    _links.chapterController->SetChapter();
    // Adding zero caps and zero gasoline changes no total; it only makes the counters show the
    // current values.
    _links.moneyController->SetCapsInGame(0, MoneyTextAnimation::Simple, true);
    _links.moneyController->SetGasoline(0);
    if (_links.prefsController->HasGasoline()) {
        _links.uiController->ActiveGasoline();
    }
}

// The menu and battle panels get their final places once, whatever the builder drew first.
void GameController::ApplyFixedLayout() {
    // Unlike the links, these targets are optional, and one that is null is skipped.
    const FixedLayoutTargets& t = _layoutTargets;
    if (t.bottomBackdrop) {
        t.bottomBackdrop->SetActive(false);
    }
    if (t.menuBottomBar) {
        t.menuBottomBar->SetAnchoredPosition({0, 45});
    }
    if (t.shopPanel) {
        t.shopPanel->SetOffsets({0, 96}, {0, -82});
    }
    if (t.upgradePanel) {
        t.upgradePanel->SetAnchoredPosition({0, 125});
    }
    if (t.cardPanel) {
        t.cardPanel->SetOffsets({0, 94.5f}, {0, -82});
    }
    if (t.gameBottomBar) {
        t.gameBottomBar->SetAnchoredPosition({0, 30});
    }
    for (Engine::RectTransform* panel : t.gameImprovePanels) {
        if (panel) {
            panel->SetAnchoredPosition({0, 237});
            // Only the height is fixed; the panel keeps the width it was built with.
            panel->SetSizeDelta({panel->SizeDelta().x, 340});
        }
    }
}

void GameController::SetGameState(Game::GameState gameState) {
    // A run is settled once, from the battle or the death; a second settlement would bank it again.
    if (gameState == GameState::Complete && _gameState != GameState::Play && _gameState != GameState::Lose) {
        return;
    }
    // The state is stored before the entry method runs, because entries can change it again. When
    // SetGameState(Start) returns, the state is already Play; storing it afterwards would put
    // Start back over it.
    _gameState = gameState;
    switch (gameState) {
    case GameState::Start:
        EnterStart();
        break;
    case GameState::Play:
        EnterPlay();
        break;
    case GameState::Complete:
        EnterComplete();
        break;
    case GameState::Restart:
        EnterRestart();
        break;
    case GameState::Menu:
        EnterMenu();
        break;
    case GameState::Lose:
        EnterLose();
        break;
    // Only the state is recorded. The delayed steps that wait for Play, Menu or Lose then find
    // another state and do nothing.
    case GameState::LeaveGame:
        break;
    }
}

void GameController::EnterStart() {
    Game::PrefsController& prefs = *_links.prefsController;
    // The rating question belongs to the menu: a run started under it (a bot, a shortcut) takes it away.
    _links.uiController->ActiveRateUs(false);
    _links.uiController->SetActivePanelGroup(Panels::Game, true);
    // The upgrade values for the battle must be ready before SetCharacter, which reads health and
    // a multiplier from them.
    _links.improveController->SetImprovesForGame();
    // An unfinished run gets its wave, caps and coins back here, before SetNewWave builds a wave
    // from the restored index.
    if (!prefs.IsRunCompleted()) {
        IfRunNotCompleted();
    }
    // The first wave saves the run with the character's health, so the health must be set first.
    SetCharacter();
    SetNewWave(true, false);
    SetBonuses();
    _links.cameraController->SetGamePos();
    _links.gameUI->ActiveSetting(!prefs.IsTutorialInGameActive());
    // Play is entered last, since EnterPlay tests the battle upgrades against the caps that the
    // steps above have set.
    SetGameState(GameState::Play);
}

// Reached at the start of a run and again after every revive, so each step here must bear being
// repeated.
void GameController::EnterPlay() {
    Game::PrefsController& prefs = *_links.prefsController;
    _links.audioController->SetMusic(MusicType::GameMusic);
    _links.gameImprovesController->CheckAvailableGameImproves();
    // From now until the run is settled or left for the menu, the profile counts it as unfinished,
    // and the menu resumes it if the application closes.
    prefs.SetIsRunCompleted(false);
    if (prefs.IsTutorialInGameActive()) {
        _tutorialCapsCall = GetScene().GetTweens().DelayedCall(kTutorialCapsDelay, [this] {
            // The run may have been lost or left within the three seconds, and the hint belongs to
            // a running battle.
            if (_gameState == GameState::Play) {
                _links.tutorialController->ShowNextTutorInGame(TutorialType::Caps);
            }
        });
    }
}

void GameController::EnterComplete() {
    _links.uiController->SetActiveInteractivePanel(InteractivePanels::EndGame, true, false);
    // Banked and finished in one write: a run stopped between the two would be offered again at the next
    // start and banked a second time when it ends.
    GetPlatform().Store().Atomically([this] {
        _links.moneyController->SetEndGameReward();
        _links.prefsController->SetIsRunCompleted(true);
    });
    _links.gameUI->SetEndGameWave(GameWaveIndex(), _links.chapterController
                                                       ? _links.chapterController->GetCurrentChapterName()
                                                       : std::string());
    _links.rateUs->CheckCanRate();
}

void GameController::EnterRestart() {
    ResetGameField();
    _links.uiController->SetActiveInteractivePanel(InteractivePanels::EndGame, false, true);
    SetGameState(GameState::Start);
}

void GameController::EnterMenu() {
    Game::PrefsController& prefs = *_links.prefsController;
    Game::UIController& ui = *_links.uiController;
    Game::MoneyController& money = *_links.moneyController;
    // The field is cleared first, while the wave index still belongs to the run that ended,
    // because the best level is taken from it.
    ResetGameField();
    ui.SetActiveInteractivePanel(InteractivePanels::EndGame, false, true);
    if (_links.chapterController->IsTheEndOfGame()) {
        _links.chapterController->NewChapterReward(prefs.ActiveChapter());
        ui.ActiveEndGame(true);
        // Lowering the flag keeps the next visit to the menu from paying the chapter reward and
        // showing the ending again.
        _links.chapterController->SetIsTheEndOfGame(false);
    }
    const bool tutorialInGame = prefs.IsTutorialInGameActive();
    ui.SetActivePanelGroup(Panels::Menu, !tutorialInGame);
    if (tutorialInGame) {
        // The greeting stands over the 3D scene alone: the battle screen of a first battle left early
        // goes too, or its dead controls would show around the greeting.
        ui.SetActivePanelGroup(Panels::Game, false);
    }
    // The menu tutorial waits for the battle tutorial to be over and for no run to be pending,
    // since the automatic resume below would pull the player out of it.
    if (!tutorialInGame && prefs.IsTutorialInMenuActive() && prefs.IsRunCompleted()) {
        _links.tutorialController->ShowNextTutorInGame(TutorialType::Upgrades);
    }
    _links.audioController->SetMusic(MusicType::MenuMusic);
    _links.cameraController->SetMenuPos();
    _links.chapterController->CheckUnlockChapter();
    // A zero change refreshes the coin counter and tests again which upgrades can be bought.
    money.SetCoinsInMenu(0, true);
    // The run's amounts are cleared by adding their negation, so the counters follow the change:
    // 120 coins take -120 and show 0.
    money.SetCoinsInGame(-money.CoinsInGameCount(), MoneyTextAnimation::Simple);
    money.SetCapsInGame(-money.CapsCount(), MoneyTextAnimation::Simple, true);
    money.SetBullets(0);
    _links.gameSpeedController->ResetGameSpeed();
    // This is cleared even when an unfinished run is about to resume; IfRunNotCompleted reads the
    // saved value back before its first wave.
    _isGameRevived = false;
    _isGameRevivedByCard = false;
    _capsMulty = 1;
    _links.airDropRewardController->DeactivateBoxOnComplete();
    // An unfinished run (the application closed during it) goes on by itself.
    if (!prefs.IsRunCompleted() && !tutorialInGame) {
        GetScene().GetTweens().DelayedCall(
            kResumeDelay,
            [this] {
                // A run the player started meanwhile is not started again.
                if (_gameState == GameState::Menu) {
                    SetGameState(GameState::Start);
                }
            },
            true);
    }
    if (_links.rateUs->CanRateUs()) {
        ui.ActiveRateUs(true);
    }
    _links.storeController->CheckCoinsPack();
    _links.dailyQuestController->SetRewardCoins();
    // The menu is a quiet moment: fold the profile's write-ahead log back here, never during a battle.
    GetPlatform().Store().Checkpoint();
}

void GameController::EnterLose() {
    Game::PrefsController& prefs = *_links.prefsController;
    if (prefs.IsTutorialInGameActive()) {
        _links.tutorialController->CloseTutorWindow(_links.tutorialController->CurrentTutorialType());
        // The battle tutorial ends with the first death, whether or not the run is then revived.
        prefs.SetIsTutorialInGameActive(false);
        // The battle tutorial ends here, so a revived run gets its settings button back.
        _links.gameUI->ActiveSetting(true);
    }
    _links.gameSpeedController->ResetGameSpeed();
    // SetTower(false) holds while the defeat lasts; Revive and ResetGameField both call it with
    // true again.
    _links.chapterController->SetTower(false);
    _reviveDecisionCall = GetScene().GetTweens().DelayedCall(kReviveDecisionDelay, [this] {
        // During the two seconds the run can still be settled or left, and then there is nothing
        // to decide.
        if (_gameState == GameState::Lose) {
            ReviveDecision();
        }
    });
}

void GameController::ReviveDecision() {
    // The card is tried first, so it can still save a run whose one offer is already used. Without
    // its help, a run that had its offer is settled, and one that did not gets the offer.
    if (CheckReviveByCard()) {
        // The card's revive pays what the free revive would at this level, not an earlier offer's amount.
        _capsForRevive = kReviveCapsPerLevel * GameWaveIndex();
        Revive(true);
        SetGameState(GameState::Play);
    } else if (_isGameRevived) {
        ShowEndGameReward(false);
    } else {
        OpenRevivePopUp();
    }
}

void GameController::StartGame() {
    // A start belongs to the menu; a second click on the way into the battle must not start it again.
    if (_gameState != GameState::Menu) {
        return;
    }
    // With gasoline in play the player first chooses where to start. The state stays Menu
    // meanwhile, so StartFromBegin and StartFromLastChapter pass their own test; whether any
    // gasoline is left is tested only in the latter.
    if (_links.prefsController->HasGasoline()) {
        _links.chapterController->SetSkipPanel(true);
        _links.uiController->ActiveSkipChapter(true);
        return;
    }
    SetGameState(GameState::Start);
    // Attempts are counted on the player's own starts; ResumeGame and RestartGame do not report
    // one.
    LevelStartAnalytics();
}

void GameController::StartFromBegin() {
    if (_gameState != GameState::Menu) {
        return;
    }
    // The chapter is chosen before the state changes, because entering Start already builds the
    // first wave.
    _links.chapterController->SetStartFromFirstChapter();
    SetGameState(GameState::Start);
    LevelStartAnalytics();
    _links.uiController->ActiveSkipChapter(false);
}

void GameController::StartFromLastChapter() {
    if (_gameState != GameState::Menu) {
        return;
    }
    if (_links.prefsController->Gasoline() <= 0) {
        // Returning here leaves the choice panel open, so the player can still start from the
        // beginning.
        _links.notEnoughBulletsUIAnimation->NotEnoughAnimation(false);
        return;
    }
    _links.moneyController->SetGasoline(-1);
    _links.chapterController->SetFastTrevelWave();
    SetGameState(GameState::Start);
    LevelStartAnalytics();
    _links.uiController->ActiveSkipChapter(false);
    // This must follow the start: only then does the wave index stand past the skipped levels,
    // whose caps bonuses are added in one go.
    CheckCoinsAndCapsInGame(false);
}

void GameController::ResumeGame() {
    SetGameState(GameState::Start);
}

void GameController::RestartGame() {
    SetGameState(GameState::Restart);
}

// Settles the run without counting it for the daily quests; GameComplite and ShowEndGameReward
// call CheckQuests as well.
void GameController::EndGame() {
    SetGameState(GameState::Complete);
}

void GameController::GameComplite() {
    SetGameState(GameState::Complete);
    CheckQuests();
}

void GameController::Lose() {
    SetGameState(GameState::Lose);
}

void GameController::Menu() {
    _links.uiController->ActiveLoading(kMenuLoading);
    // The run is marked finished before the menu is entered, or EnterMenu would take it for an
    // interrupted one and resume it.
    _links.prefsController->SetIsRunCompleted(true);
    SetGameState(GameState::Menu);
    // Leaving the first battle before its tutorial ended: the menu stays hidden, so the greeting comes
    // back with its start control, as after a restart of the application, or nothing could be pressed.
    if (_links.prefsController->IsTutorialInGameActive()) {
        _links.tutorialController->ShowNextTutorInGame(TutorialType::Hello);
    }
}

void GameController::ShowMenuCanvas(int index) {
    // The index must be a value of MenuPanels, as it is cast without a range test.
    _links.uiController->OpenMenuCanvases(static_cast<MenuPanels>(index));
    _links.audioController->PlayAudioClip(AudioClipTypes::ChangeMenuPanel);
}

void GameController::SetZombieDeath(ZombieType zombieType, int capsPriceForKilling, int coinsForKilling,
                                    Engine::Transform* booxZombie) {
    // Kills pay and advance the wave only while the run is being fought: after the death or the
    // settlement they would start the next level or pay coins that are then cleared.
    if (_gameState != GameState::Play) {
        return;
    }
    Game::WaveController& waves = *_links.waveController;
    if (zombieType == ZombieType::Boss) {
        _links.zombieSpawner->ResetZombieSpwaner();
        waves.ZombieDead(ZombieType::Boss);
        // A boss's death does not go by the count of dead zombies: the bar drops straight to 0.
        _fillAmount = 0;
        _links.cameraController->FocusOnBossZombie(booxZombie);
        _links.objectPoolingController->DisableAllPools(true);
    } else {
        waves.ZombieDead(zombieType);
        const int32_t all = waves.CurrentWave().AllZombieCount();
        // The share is computed after ZombieDead, so this kill is meant to be in it: 5 dead of 20
        // fills 0.25. A wave without zombies gives 0 rather than a division by zero.
        _fillAmount = all > 0 ? static_cast<float>(waves.DeadZombiesCount()) / static_cast<float>(all) : 0.0f;
    }
    _links.gameUI->ChangeWaveFill(_fillAmount);
    _links.profitController->AddKilledEnemies();
    // The multiplier applies to caps alone: a price of 4 at multiplier 3 pays 12 caps, while coins
    // are added as given.
    _links.moneyController->SetCapsInGame(Engine::SaturatingMul(capsPriceForKilling, _capsMulty),
                                          MoneyTextAnimation::WithShake, true);
    _links.moneyController->SetCoinsInGame(coinsForKilling, MoneyTextAnimation::WithShake);
}

void GameController::SetNewWave(bool isNewGame, bool isRevive) {
    // The chapter border is tested before anything is spawned. There no wave is built and nothing
    // is saved; TranslateToNewChapter calls this method again once the next chapter stands, and
    // GameEnded leads to the settlement.
    if (_links.chapterController->CheckNewChapter()) {
        if (_links.chapterController->IsTheEndOfGame()) {
            GameEnded();
        } else {
            TranslateToNewChapter();
        }
        return;
    }
    Game::WaveController& waves = *_links.waveController;
    waves.SetNewWave(isNewGame, isRevive);
    _links.zombieSpawner->SpawnZombies();
    _links.gameUI->SetWave(waves.GameWaveIndex(), waves.GetAttackForZombie(), waves.GetHealthForZombie());
    // In a new run SetCharacter has just prepared the character, so it is not reset here.
    if (!isNewGame) {
        _links.characterController->ResetCharacter(false);
        // A revive repeats a wave that was not won, so it brings neither the profit for a new wave
        // nor a step of the caps multiplier.
        if (!isRevive) {
            _links.profitController->AddProfitAtNewWave();
            CheckCoinsAndCapsInGame(true);
        }
    }
    // Saving comes last so that the stored coins and caps include the profit just added.
    SaveLevelProgress();
}

void GameController::CheckCoinsAndCapsInGame(bool isInGame) {
    // The wave being played is not yet won, so the completed count is one less. Take a list of 10
    // and 20: entering wave 11 during a run matches 10 and adds one step, while starting directly
    // at wave 25 adds two, taking the multiplier from 1 to 3.
    const int32_t completed = GameWaveIndex() - 1;
    for (int32_t level : _levelsForMultyCaps) {
        if (isInGame) {
            if (level == completed) {
                ++_capsMulty;
                // At most one step is added per wave during a run; a direct start goes through the
                // whole list instead.
                return;
            }
        } else if (level <= completed) {
            ++_capsMulty;
        }
    }
}

void GameController::SaveLevelProgress() {
    Game::PrefsController& prefs = *_links.prefsController;
    prefs.SetGameDifficulty(_links.difficultyManager->DifficultyLevel());
    prefs.SetCoinsInGame(_links.moneyController->CoinsInGameCount());
    prefs.SetCapsInGame(_links.moneyController->CapsCount());
    // Completed waves are stored, not the current one: wave 8 is saved as 7, and IfRunNotCompleted
    // hands that 7 to SetIndexes before the wave is built.
    prefs.SetLastLevelIndex(GameWaveIndex() - 1);
    prefs.SetIsGameRevived(_isGameRevived);
    // Health is a Decimal and is stored as text, which SetCharacter parses when the run resumes.
    prefs.SetCurrentHealth(_links.characterController->CurrentHealth().ToString());
    prefs.WriteIntList(PrefsKeys::InGameAttackImprovesCountersString,
                       _links.gameImprovesController->AttackCounters());
    prefs.WriteIntList(PrefsKeys::InGameDefenceImprovesCountersString,
                       _links.gameImprovesController->DefenceCounters());
    prefs.WriteIntList(PrefsKeys::InGameProfitImprovesCountersString,
                       _links.gameImprovesController->ProfitCounters());
}

void GameController::IfRunNotCompleted() {
    Game::PrefsController& prefs = *_links.prefsController;
    _isGameRevived = prefs.IsGameRevived();
    _links.waveController->SetIndexes(prefs.LastLevelIndex());
    // The wallet changes by amounts; bringing it to the saved totals (rather than adding them) keeps a
    // restart in the middle of a run, whose amounts are not zero, from paying the wave twice.
    Game::MoneyController& money = *_links.moneyController;
    // Only the difference is passed: 300 saved with 120 in hand adds 180, and 50 saved with 80 in
    // hand takes 30 away.
    money.SetCapsInGame(Engine::SaturatingSub(prefs.CapsInGame(), money.CapsCount()),
                        MoneyTextAnimation::Simple, true);
    money.SetCoinsInGame(Engine::SaturatingSub(prefs.CoinsInGame(), money.CoinsInGameCount()),
                         MoneyTextAnimation::Simple);
}

void GameController::SetCharacter() {
    Game::PrefsController& prefs = *_links.prefsController;
    Game::ImproveController* improves = _links.improveController;
    // An empty upgrade list gives 1 instead of a read past its end; the multiplier below is
    // guarded the same way, by testing that its index exists.
    const Engine::Decimal maximum =
        improves->DefenceImprovesInGame().size() > 0
            ? improves->DefenceImprovesInGame()[static_cast<size_t>(ImproveDefence::Health)]
            : Engine::Decimal(1);
    const Engine::Decimal multiplier =
        improves->AttackImprovesInGame().size() > static_cast<size_t>(ImproveAttack::AttackDistance)
            ? improves->AttackImprovesInGame()[static_cast<size_t>(ImproveAttack::AttackDistance)]
            : Engine::Decimal(1);
    Engine::Decimal current = maximum;
    // Only an unfinished run reads the saved health; a new one starts at the maximum. A saved text
    // of "0" parses but is not above zero, so it also ends at the maximum, as unreadable text
    // does.
    if (!prefs.IsRunCompleted()) {
        const std::string text = prefs.CurrentHealth();
        if (auto saved = Engine::Decimal::Parse(text); saved && *saved > Engine::Decimal(0)) {
            current = *saved;
        } else if (saved) {
            // Older builds could save a run after the survivor's death; it goes on with a living one.
            Engine::Log::Current().Errorf("Profile key \"CurrentHealth\" holds {}, not a living survivor's "
                                          "health; resuming at full health",
                                          text);
        } else {
            // A health that cannot be read back is not a reason to lose the run: it goes on at full health.
            Engine::Log::Current().Errorf("Profile key \"CurrentHealth\" does not hold a decimal (\"{}\"); "
                                          "resuming at full health",
                                          text);
        }
    }
    _links.characterController->SetCharacter(current, maximum, multiplier);
    // The bar shows current divided by maximum, so with a maximum of zero it is left as it was.
    if (maximum != Engine::Decimal(0)) {
        _links.gameUI->ChangeHealthFill(current / maximum, current, maximum);
    }
}

void GameController::ResetGameField() {
    // Nothing of the run that ends here may act in the next one.
    _runCalls.Reset();
    _links.zombieSpawner->ResetZombieSpwaner();
    _links.objectPoolingController->DisableAllPools(false);
    // The best level is read from the wave index, so it must be recorded before ResetWave on the
    // next line.
    SetMaxLevel();
    _links.waveController->ResetWave();
    _links.characterController->ResetCharacter(true);
    _links.chapterController->SetTower(true);
}

void GameController::SetMaxLevel() {
    // The wave in progress does not count as completed: leaving at wave 8 records 7.
    RecordBestLevel(GameWaveIndex() - 1);
}

void GameController::RecordBestLevel(int32_t completed) {
    Game::PrefsController& prefs = *_links.prefsController;
    // Only a higher result goes on. With a best of 12, another 12 or an 11 changes nothing, so the
    // achievement and the level rewards are touched only by a new record.
    if (prefs.MaxLevel() >= completed) {
        return;
    }
    prefs.SetMaxLevel(completed);
    _links.achievementsController->SetAchievementValue(AchievementType::Complete_N_Level, prefs.MaxLevel(),
                                                       true);
    _links.chapterController->ChangeLevelRewardsState(prefs.MaxLevel());
}

void GameController::CheckQuests() {
    Game::DailyQuestController* quests = _links.dailyQuestController;
    // The two quests are independent, and one finished game moves each that the player holds by 1.
    if (quests->HasDailyQuestType(DailyQuestType::Play_1_Game)) {
        quests->SetProgressDailyQuest(DailyQuestType::Play_1_Game, 1, false);
    }
    if (quests->HasDailyQuestType(DailyQuestType::Play_2_Games)) {
        quests->SetProgressDailyQuest(DailyQuestType::Play_2_Games, 1, false);
    }
}

void GameController::LevelStartAnalytics() {
    Game::PrefsController& prefs = *_links.prefsController;
    prefs.SetGameAttempt(Engine::SaturatingAdd(prefs.GameAttempt(), 1));
    const int32_t difficulty = _links.difficultyManager->DifficultyLevel();
    _links.analyticsManager->GameAttempt(prefs.GameAttempt());
    // Levels 1 to 5 map to entries 0 to 4. DifficultyManager's setter accepts any number, so a
    // level outside the list reports only the overall attempt made above.
    if (difficulty < 1 || static_cast<size_t>(difficulty) > _attemptsCountAnalytics.size()) {
        return;
    }
    // This is a reference into the list, so the increment below is already part of what
    // WriteIntList stores.
    int32_t& attempts = _attemptsCountAnalytics[static_cast<size_t>(difficulty - 1)];
    attempts = Engine::SaturatingAdd(attempts, 1);
    prefs.WriteIntList(PrefsKeys::AttemptsString, _attemptsCountAnalytics);
    _links.analyticsManager->GameAttempt(attempts, difficulty);
}

void GameController::GameEnded() {
    // The last level was won, not lost, so it counts as completed: the menu's SetMaxLevel counts only the
    // levels before the one being played, and the last chapter's end would never reach the best level.
    RecordBestLevel(GameWaveIndex());
    _links.chapterController->TranclateToNewChapter(
        Engine::SaturatingAdd(_links.prefsController->ActiveChapter(), 1));
    _links.gameSpeedController->ResetGameSpeed();
    // The state stays Play during the delay, because SetGameState accepts Complete only from Play
    // or Lose. If the pause menu settles the run first, the call finds another state and does
    // nothing.
    _gameEndedCall = GetScene().GetTweens().DelayedCall(
        kGameEndedDelay,
        [this] {
            if (_gameState == GameState::Play) {
                SetGameState(GameState::Complete);
            }
        },
        true);
}

void GameController::TranslateToNewChapter() {
    // With the speed back to normal first, the passage runs at its intended pace: banner after 1
    // s, switch at 4 s, first wave at 6.25 s. The loading requested at 4 s for 2.5 s lasts to 6.5
    // s, so the wave is set up just before it ends.
    _links.gameSpeedController->ResetGameSpeed();
    // Each step re-tests the state: the pause menu can still settle the run during the passage.
    _chapterPassageCall = GetScene().GetTweens().DelayedCall(kChapterBannerDelay, [this] {
        if (_gameState != GameState::Play) {
            return;
        }
        _links.chapterController->TranclateToNewChapter(_links.prefsController->ActiveChapter());
        _chapterPassageCall = GetScene().GetTweens().DelayedCall(kChapterSwitchDelay, [this] {
            if (_gameState != GameState::Play) {
                return;
            }
            _links.uiController->ActiveLoading(kChapterSwitchLoading);
            _links.gameUI->ActiveCompletedChapter(false);
            const int32_t chapter = _links.prefsController->ActiveChapter();
            // The profile's active chapter is taken as the one being entered, so the one before it
            // is the chapter left behind.
            _links.chapterController->ActiveNextChapter(chapter - 1, chapter);
            _chapterPassageCall = GetScene().GetTweens().DelayedCall(kChapterFirstWaveDelay, [this] {
                if (_gameState == GameState::Play) {
                    // This second call passes the chapter test and builds the wave, as an ordinary
                    // one that brings the profit for a new wave.
                    SetNewWave(false, false);
                }
            });
        });
    });
}

// The revive and the settlement.

bool GameController::CheckReviveByCard() {
    Game::CardsController* cards = _links.cardsController;
    // The card can save a run once. The flag is raised only on success, so a failed roll leaves
    // the chance open for a later death.
    if (!cards->HasActiveCard(CardsType::ChanceToRevive) || _isGameRevivedByCard) {
        return false;
    }
    _tempValue = GetScene().GetRandom().Value();
    // The card's value is a percentage: at 30, a roll of 0.25 revives and a roll of 0.4 does not.
    if (_tempValue > cards->GetCardVelue(CardsType::ChanceToRevive) / 100.0f) {
        return false;
    }
    _links.characterController->ShowCardIconAnimation(cards->CardIcon(CardsType::ChanceToRevive));
    _isGameRevivedByCard = true;
    return true;
}

void GameController::OpenRevivePopUp() {
    // The offer is used up by being shown, not by being accepted; the next death without the
    // card's help goes straight to the settlement.
    _isGameRevived = true;
    _links.uiController->RevivePanel(true);
    _links.audioController->PlayAudioClip(AudioClipTypes::Lose);
    _capsForRevive = kReviveCapsPerLevel * GameWaveIndex();
    // The panel shows both amounts, for the half and the full revive: at wave 7, 70 and 140.
    _links.gameUI->SetCapsForRevive(_capsForRevive, 2 * _capsForRevive);
    // This countdown also marks the offer as open, since Reviving accepts a press only while it is
    // active. It falls from 1 to 0 over six seconds, and running out settles the run.
    _reviveTimerTween = GetScene().GetTweens().Float(
        1, 0, kReviveCountdown, [this](float value) { _links.uiController->SetTimerRevive(value); });
    _reviveTimerTween->SetEase(Engine::Ease::Linear).OnComplete([this] { ShowEndGameReward(false); });
}

void GameController::Reviving(bool isHalf) {
    // Only the open offer revives: a late video reward or a second press after it was taken, declined or
    // ran out must not bring back a settled run.
    if (_gameState != GameState::Lose || !_reviveTimerTween.IsActive()) {
        return;
    }
    // The half revive costs no bullets; the full one costs FullReviveBullets and pays twice the
    // caps.
    if (!isHalf) {
        if (_links.prefsController->Bullets() < FullReviveBullets) {
            _links.audioController->PlayAudioClip(AudioClipTypes::NotEnoughBullets);
            // With too few bullets the offer stays open and its countdown goes on, so the half
            // revive can still be taken.
            return;
        }
        _links.moneyController->SetBullets(-FullReviveBullets);
    }
    // The countdown is stopped before the revive, or its end would settle the run that has just
    // been brought back to Play.
    _reviveTimerTween.Reset();
    Revive(isHalf);
    _links.uiController->RevivePanel(false);
    SetGameState(GameState::Play);
}

// Callers set _capsForRevive beforehand and switch to Play afterwards. The state is still Lose in
// here, so the caps added below do not trigger the upgrade check; EnterPlay does it.
void GameController::Revive(bool isHalf) {
    _links.chapterController->SetTower(true);
    _links.characterController->ResetCharacter(true);
    _links.characterController->Revive(isHalf);
    _links.waveController->ResetAfterRevive();
    // The pools are emptied before SetNewWave spawns zombies again, or the new ones would be
    // removed as well.
    _links.objectPoolingController->DisableAllPools(true);
    _links.moneyController->SetCapsInGame(isHalf ? _capsForRevive : 2 * _capsForRevive,
                                          MoneyTextAnimation::LiftingAnimation, true);
    // The second argument marks a revive, which keeps the repeated wave from paying the profit of
    // a new one.
    SetNewWave(false, true);
}

void GameController::ReviveByCard() {
    // A revive belongs to a death not yet settled.
    if (_gameState != GameState::Lose) {
        return;
    }
    Revive(true);
    SetGameState(GameState::Play);
}

void GameController::ShowEndGameReward(bool halfReward) {
    // A run ends once: a second ending would count the game for the quests again and replay its sounds.
    if (_gameState != GameState::Play && _gameState != GameState::Lose) {
        return;
    }
    // This argument does not change the payout; it only brings the speed back to normal. Calls
    // that follow a death pass false, as EnterLose has already reset the speed.
    if (halfReward) {
        _links.gameSpeedController->ResetGameSpeed();
    }
    // The settlement can come before the countdown runs out, so the countdown is stopped here and
    // the offer closes with it.
    _reviveTimerTween.Reset();
    _links.audioController->SetMusic(MusicType::NONE);
    _links.audioController->PlayAudioClip(AudioClipTypes::EndGame);
    // The revive panel can be open only if an offer was made, which is what this flag records.
    if (_isGameRevived) {
        _links.uiController->RevivePanel(false);
    }
    SetGameState(GameState::Complete);
    CheckQuests();
}

void GameController::SetBonuses() {
    Game::CardsController* cards = _links.cardsController;
    if (cards->HasActiveCard(CardsType::Caps)) {
        // The card's value is cut to whole caps: 15.8 gives 15.
        _links.moneyController->SetCapsInGame(static_cast<int>(cards->GetCardVelue(CardsType::Caps)),
                                              MoneyTextAnimation::Simple, true);
    }
}

void GameController::CheckMoveBackZombies() {
    Game::CardsController* cards = _links.cardsController;
    if (!cards->HasActiveCard(CardsType::EnemiesMoveBack)) {
        return;
    }
    _zombiesForMoveBackCard = _links.objectPoolingController->GetActiveZombies();
    // The same kind of card value is read differently by each user: here it is a duration, in
    // SetBonuses an amount of caps and in CheckReviveByCard a percentage.
    const float duration = cards->GetCardVelue(CardsType::EnemiesMoveBack);
    const std::string icon = cards->CardIcon(CardsType::EnemiesMoveBack);
    for (Zombie* zombie : _zombiesForMoveBackCard) {
        zombie->MoveBack(duration, icon);
    }
}

} // namespace Game
