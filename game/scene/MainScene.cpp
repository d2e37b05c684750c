#include "game/scene/MainScene.h"

#include <array>
#include <string>

#include "game/battle/ChapterController.h"
#include "game/battle/EnvironmentManager.h"
#include "game/battle/ProfitController.h"
#include "game/cards/CardsController.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/DifficultyUI.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/flow/Init.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/LootSearchingController.h"
#include "game/rewards/RewardController.h"
#include "game/rewards/StoreController.h"
#include "game/rewards/StoreUI.h"
#include "game/scene/BattleBuilder.h"
#include "game/scene/GameData.h"
#include "game/scene/UiFactory.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateUs.h"
#include "game/ui/AudioController.h"
#include "game/ui/BottomPanelUI.h"
#include "game/ui/CameraController.h"
#include "game/ui/ChapterUIController.h"
#include "game/ui/EndGamePanelUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UIController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Decimal.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::Vector2;

// Anchor points of the reference layout.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};

const Color kPanel{0.1f, 0.12f, 0.16f, 0.92f};
const Color kBar{0.18f, 0.2f, 0.26f, 1};
const Color kFill{0.3f, 0.8f, 0.35f, 1};
const Color kHighlight{1, 0.8f, 0.2f, 1};

PanelLayer LayerOf(Engine::GameObject& object) {
    return {object.GetComponent<Engine::Canvas>(), object.GetComponent<Engine::CanvasGroup>()};
}

void Hide(const PanelLayer& layer) {
    layer.canvas->SetEnabled(false);
    layer.group->SetInteractable(false);
}

std::vector<Engine::Decimal> Decimals(const std::vector<std::string>& texts) {
    std::vector<Engine::Decimal> values;
    for (const std::string& text : texts) {
        values.push_back(Engine::Decimal::Parse(text).value_or(Engine::Decimal(0)));
    }
    return values;
}

// A pop-up: a canvas of its own inside the pop-up layer with a framed panel and a title.
Engine::GameObject& PopUp(UiFactory& ui, Engine::Transform* layer, InteractivePanels panel,
                          std::string_view title) {
    Engine::GameObject& canvas = ui.Layer("PopUp" + std::string(ToString(panel)), layer, 0);
    // Nothing under an open pop-up takes a click, wherever it lies.
    canvas.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
    Engine::Image& frame = ui.Image("Frame", UiFactory::Of(canvas), kCenter, {0, 0}, {900, 1100}, kPanel);
    ui.Term("Title", UiFactory::Of(frame.Owner()), kTop, {0, -90}, {800, 100}, title, 64);
    return frame.Owner();
}

} // namespace

void BuildLoadingScene(Engine::Scene& scene) {
    UiFactory ui(scene);
    Engine::GameObject& root = ui.Layer("LoadingCanvas", nullptr, 0);
    ui.Image("Background", UiFactory::Of(root), kCenter, {0, 0}, {1080, 1920}, kBar);
    ui.Term("Title", UiFactory::Of(root), kCenter, {0, 300}, {900, 160}, "Loading", 80);
    Init& init = root.AddComponent<Init>();
    Engine::Image& prompt =
        ui.Image("ResumeGame", UiFactory::Of(root), kCenter, {0, -200}, {900, 600}, kPanel);
    ui.Term("Question", UiFactory::Of(prompt.Owner()), kTop, {0, -120}, {800, 160}, "Resume Game Question");
    // Escape takes the choice that loses nothing.
    UiFactory::Key(ui.Button("Resume", UiFactory::Of(prompt.Owner()), kBottom, {-200, 120}, {340, 140},
                             "Resume", [&init] { init.ResumeGame(); }),
                   Engine::ShortcutKey::Back);
    ui.Button("No", UiFactory::Of(prompt.Owner()), kBottom, {200, 120}, {340, 140}, "No",
              [&init] { init.No(); });
    prompt.Owner().SetActive(false);
    init.SetResumePrompt(&prompt.Owner());
}

void BuildMainScene(Engine::Scene& scene, const GameData& data) {
    UiFactory ui(scene);

    // The controllers. The game controller comes first so Instance is set before anything starts.
    Engine::GameObject& controllers = scene.CreateObject("GameController");
    GameController& game = controllers.AddComponent<GameController>();
    GameControllerLinks links;
    links.prefsController = &controllers.AddComponent<PrefsController>();
    links.moneyController = &controllers.AddComponent<MoneyController>();
    links.gameSpeedController = &controllers.AddComponent<GameSpeedController>();
    links.difficultyManager = &controllers.AddComponent<DifficultyManager>();
    links.analyticsManager = &controllers.AddComponent<AnalyticsManager>();
    links.uiController = &controllers.AddComponent<UIController>();
    links.improveController = &controllers.AddComponent<ImproveController>();
    links.gameImprovesController = &controllers.AddComponent<GameImprovesController>();
    links.rewardController = &controllers.AddComponent<RewardController>();
    links.cardsController = &controllers.AddComponent<CardsController>();
    links.achievementsController = &controllers.AddComponent<AchievementsController>();
    links.dailyQuestController = &controllers.AddComponent<DailyQuestController>();
    links.audioController = &controllers.AddComponent<AudioController>();
    links.notEnoughBulletsUIAnimation = &controllers.AddComponent<NotEnoughBulletsUIAnimation>();
    links.lootSearchingController = &controllers.AddComponent<LootSearchingController>();
    links.storeController = &controllers.AddComponent<StoreController>();
    links.tutorialController = &controllers.AddComponent<TutorialController>();
    links.adsController = &controllers.AddComponent<AdsController>();
    links.airDropRewardController = &controllers.AddComponent<AirDropRewardController>();
    links.profitController = &controllers.AddComponent<ProfitController>();
    links.chapterController = &controllers.AddComponent<ChapterController>();
    links.environmentManager = &controllers.AddComponent<EnvironmentManager>();
    links.rateUs = &controllers.AddComponent<RateUs>();
    links.improveController->SetBaseValues(Decimals(data.improves.attack), Decimals(data.improves.defence),
                                           Decimals(data.improves.profit));
    links.chapterController->SetChapterNames(data.flow.chapterNames);
    links.audioController->SetAudioSourceDatas(data.audio.sounds);
    links.audioController->SetMusicDatas(data.audio.music);
    // The music plays on a source of its own, apart from the pooled effect players.
    Engine::AudioSource& music = scene.CreateObject("Music").AddComponent<Engine::AudioSource>();
    music.SetLoop(true);
    links.audioController->SetMusicAudioSource(&music);
    game.SetLevelsForMultyCaps(data.flow.levelsForMultyCaps);

    Engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().SetPosition({0, 18, -16});
    cameraObject.GetTransform().SetEulerAngles({48, 0, 0});
    links.cameraController = &cameraObject.AddComponent<CameraController>();

    // The battle.
    const BattleObjects battle = BuildBattle(scene, data.battle);
    links.waveController = battle.waveController;
    links.zombieSpawner = battle.zombieSpawner;
    links.characterController = battle.characterController;
    links.objectPoolingController = battle.objectPoolingController;
    if (battle.tower) {
        links.environmentManager->SetTowers({battle.tower});
    }

    UIController::Widgets w;
    FixedLayoutTargets layout;
    GameController* gc = &game;
    GameSpeedController* speed = links.gameSpeedController;
    DifficultyManager* difficulty = links.difficultyManager;
    UIController* panels = links.uiController;
    MoneyController* money = links.moneyController;

    Engine::GameObject& uiRoot = scene.CreateObject("UI");
    Engine::Transform* root = UiFactory::Of(uiRoot);

    // Main menu.
    Engine::GameObject& menu = ui.Layer("MenuCanvas", root, 0);
    w.menu = LayerOf(menu);
    Engine::Transform* menuTr = UiFactory::Of(menu);
    w.bg = &ui.Image("MenuBackground", menuTr, kCenter, {0, 0}, {1080, 1920}, kBar, "menu_bg").Owner();
    // The menu opens on the battle tab, which shows the 3D scene instead of the background.
    w.bg->SetActive(false);
    Engine::Image& topBar = ui.Image("TopBar", menuTr, kTop, {0, -70}, {1080, 140}, kPanel);
    Engine::Transform* topTr = UiFactory::Of(topBar.Owner());
    ui.Image("CoinIcon", topTr, {0, 0.5f}, {70, 0}, {80, 80}, kHighlight, "coin");
    w.coinsMenuText = &ui.Label("CoinsMenuText", topTr, {0, 0.5f}, {220, 0}, {220, 90}, "0");
    ui.Image("BulletIcon", topTr, kCenter, {-110, 0}, {80, 80}, Color{0.8f, 0.8f, 0.85f, 1}, "bullet");
    w.bulletMenuText = &ui.Label("BulletMenuText", topTr, kCenter, {40, 0}, {200, 90}, "0");
    Engine::GameObject& gasolinePanel = ui.Box("GasolineTopPanel", topTr, {1, 0.5f}, {-190, 0}, {300, 100});
    ui.Image("GasolineIcon", UiFactory::Of(gasolinePanel), {0, 0.5f}, {50, 0}, {80, 80},
             Color{0.9f, 0.3f, 0.2f, 1}, "gasoline");
    w.menuGasolineText =
        &ui.Label("MenuGasolineText", UiFactory::Of(gasolinePanel), kCenter, {40, 0}, {180, 90}, "0");
    gasolinePanel.SetActive(false);
    w.gasolineTopPanel = &gasolinePanel;

    static constexpr std::array<std::string_view, 5> tabTerms{"Shop", "Upgrades", "Battle", "Cards",
                                                              "Survivors"};
    for (size_t i = 0; i < tabTerms.size(); ++i) {
        Engine::GameObject& tab =
            ui.Layer("MenuTab" + std::string(ToString(static_cast<MenuPanels>(i))), menuTr, 0);
        ui.Term("Title", UiFactory::Of(tab), kTop, {0, -220}, {900, 100}, tabTerms[i], 64);
        w.menuCanvases.push_back(LayerOf(tab));
        if (static_cast<MenuPanels>(i) != MenuPanels::Battle) {
            Hide(w.menuCanvases.back());
        }
    }
    Engine::Transform* shopTr = UiFactory::Of(w.menuCanvases[0].canvas->Owner());
    Engine::GameObject& shopScroll = ui.Box("ShopScroll", shopTr, kCenter, {0, 0}, {1080, 1500});
    layout.shopPanel = shopScroll.GetComponent<Engine::RectTransform>();
    Engine::GameObject& shopContent =
        ui.Box("ShopContent", UiFactory::Of(shopScroll), kTop, {0, 0}, {1080, 3000});
    w.scrollContent = shopContent.GetComponent<Engine::RectTransform>();
    Engine::GameObject& upgradePanel = ui.Box(
        "UpgradePanel", UiFactory::Of(w.menuCanvases[1].canvas->Owner()), kBottom, {0, 0}, {1080, 1400});
    layout.upgradePanel = upgradePanel.GetComponent<Engine::RectTransform>();
    Engine::GameObject& cardPanel =
        ui.Box("CardPanel", UiFactory::Of(w.menuCanvases[3].canvas->Owner()), kCenter, {0, 0}, {1080, 1500});
    layout.cardPanel = cardPanel.GetComponent<Engine::RectTransform>();

    // The battle tab: play and the difficulty selector.
    Engine::Transform* battleTab = UiFactory::Of(w.menuCanvases[2].canvas->Owner());
    ui.Button("PlayButton", battleTab, kBottom, {0, 420}, {520, 180}, "Play", [gc] { gc->StartGame(); });
    Engine::GameObject& selector = ui.Box("Difficulty", battleTab, kBottom, {0, 680}, {760, 200});
    Engine::Transform* selTr = UiFactory::Of(selector);
    ui.Term("DifficultyTitle", selTr, kTop, {0, 20}, {700, 80}, "Difficulty", 44);
    DifficultyUI& difficultyUI = selector.AddComponent<DifficultyUI>();
    DifficultyUI::Widgets dw;
    dw.leftArrow =
        &ui.Button("LeftArrow", selTr, {0, 0.5f}, {80, -20}, {120, 120}, "Arrow Left", [difficulty] {
               difficulty->DecreaseDifficulty();
           }).Owner();
    dw.rightArrow =
        &ui.Button("RightArrow", selTr, {1, 0.5f}, {-80, -20}, {120, 120}, "Arrow Right", [difficulty] {
               difficulty->IncreaseDifficulty();
           }).Owner();
    dw.diffNumber = &ui.Label("DiffNumber", selTr, kCenter, {-60, -20}, {140, 120}, "1", 72);
    dw.coinsMulty = &ui.Label("CoinsMulty", selTr, kCenter, {90, -20}, {160, 100}, "x1", 48);
    difficultyUI.SetWidgets(dw);
    difficulty->SetDifficultyUI(&difficultyUI);

    // The bottom bar of tabs with their highlights.
    Engine::Image& bottomBar = ui.Image("MenuBottomBar", menuTr, kBottom, {0, 45}, {1080, 170}, kPanel);
    layout.menuBottomBar = bottomBar.Owner().GetComponent<Engine::RectTransform>();
    // Pinned by its bottom edge, so the fixed layout's (0, 45) lifts the whole bar above the screen edge.
    layout.menuBottomBar->SetPivot({0.5f, 0});
    BottomPanelUI& bottomPanel = bottomBar.Owner().AddComponent<BottomPanelUI>();
    std::vector<Engine::GameObject*> highlights;
    for (size_t i = 0; i < tabTerms.size(); ++i) {
        const float x = -432.0f + 216.0f * static_cast<float>(i);
        Engine::Button& tabButton = ui.Button(
            "TabButton" + std::string(ToString(static_cast<MenuPanels>(i))), UiFactory::Of(bottomBar.Owner()),
            kCenter, {x, 0}, {200, 150}, tabTerms[i], [gc, i] { gc->ShowMenuCanvas(static_cast<int>(i)); });
        Engine::Image& mark =
            ui.Image("Selected", UiFactory::Of(tabButton.Owner()), kBottom, {0, 8}, {180, 12}, kHighlight);
        mark.Owner().SetActive(static_cast<MenuPanels>(i) == MenuPanels::Battle);
        highlights.push_back(&mark.Owner());
    }
    bottomPanel.SetHighlights(highlights);
    w.bottomPanelUI = &bottomPanel;
    layout.bottomBackdrop = &ui.Image("BottomBackdrop", menuTr, kBottom, {0, 0}, {1080, 60}, kBar).Owner();

    // The battle screen.
    Engine::GameObject& gameLayer = ui.Layer("GameCanvas", root, 1);
    w.game = LayerOf(gameLayer);
    Hide(w.game);
    Engine::Transform* gameTr = UiFactory::Of(gameLayer);
    GameUI& gameUI = gameLayer.AddComponent<GameUI>();
    GameUI::Widgets gw;
    Engine::Image& waveBar = ui.Image("WaveBar", gameTr, kTop, {0, -350}, {700, 40}, kBar);
    gw.waveFillAmount =
        &ui.Image("WaveFill", UiFactory::Of(waveBar.Owner()), kCenter, {0, 0}, {700, 40}, kFill);
    gw.waveFillAmount->SetFilled(true);
    gw.waveFillAmount->SetFill(0);
    gw.currentLevelCount = &ui.Label("CurrentLevel", gameTr, kTop, {-410, -350}, {110, 80}, "1");
    gw.nextLevelCount = &ui.Label("NextLevel", gameTr, kTop, {410, -350}, {110, 80}, "2");
    Engine::Image& healthBar = ui.Image("HealthBar", gameTr, kCenter, {0, 260}, {400, 36}, kBar);
    gw.healthFillAmount = &ui.Image("HealthFill", UiFactory::Of(healthBar.Owner()), kCenter, {0, 0},
                                    {400, 36}, Color{0.85f, 0.2f, 0.2f, 1});
    gw.healthFillAmount->SetFilled(true);
    gw.healthCount =
        &ui.Label("HealthCount", UiFactory::Of(healthBar.Owner()), kCenter, {0, 0}, {400, 36}, "", 30);
    // What one zombie of the wave hits for and can take, each beside its icon.
    ui.Image("ZombieAttackIcon", gameTr, kTop, {-330, -440}, {50, 50}, Color{0.85f, 0.3f, 0.2f, 1}, "attack");
    gw.zombieAttackValueText = &ui.Label("ZombieAttack", gameTr, kTop, {-190, -440}, {220, 70}, "", 36);
    ui.Image("ZombieHealthIcon", gameTr, kTop, {130, -440}, {50, 50}, Color{0.3f, 0.75f, 0.35f, 1}, "health");
    gw.zombieHealthValueText = &ui.Label("ZombieHealth", gameTr, kTop, {270, -440}, {220, 70}, "", 36);
    ui.Image("CapsIcon", gameTr, kTopLeft, {70, -90}, {80, 80}, Color{0.9f, 0.6f, 0.2f, 1}, "caps");
    gw.currentGameMoney = &ui.Label("CapsText", gameTr, kTopLeft, {220, -90}, {200, 90}, "0");
    gw.addedCapsText = &ui.Label("AddedCaps", gameTr, kTopLeft, {220, -160}, {200, 70}, "", 36);
    gw.capsTextForLiftingAnimationTr = gw.addedCapsText->Owner().GetComponent<Engine::RectTransform>();
    gw.addedCapsText->Owner().SetActive(false);
    ui.Image("CoinIconGame", gameTr, kTopRight, {-330, -90}, {80, 80}, kHighlight, "coin");
    w.coinsGameText = &ui.Label("CoinsGameText", gameTr, kTopRight, {-180, -90}, {200, 90}, "0");
    w.addedCoinsText = &ui.Label("AddedCoins", gameTr, kTopRight, {-180, -160}, {200, 70}, "", 36);
    w.coinsTextForLiftingAnimationTr = w.addedCoinsText->Owner().GetComponent<Engine::RectTransform>();
    w.addedCoinsText->Owner().SetActive(false);
    Engine::Button& speedButton = ui.Button("SpeedButton", gameTr, kTopRight, {-90, -230}, {140, 110}, "",
                                            [speed] { speed->ChangeGameSpeed(); });
    UiFactory::Key(speedButton, Engine::ShortcutKey::CycleSpeed);
    gw.gameSpeed =
        &ui.Label("GameSpeedText", UiFactory::Of(speedButton.Owner()), kCenter, {0, 0}, {140, 110}, "x1");
    gw.settings =
        &ui.Button("SettingsButton", gameTr, kTopLeft, {90, -230}, {120, 110}, "Settings Short", [panels] {
               panels->ActiveSettingPanel(true);
           }).Owner();
    UiFactory::Key(ui.Button("PauseButton", gameTr, kTopLeft, {230, -230}, {120, 110}, "Pause Short",
                             [panels] { panels->PauseMenu(true); }),
                   Engine::ShortcutKey::Pause);
    Engine::Image& banner = ui.Image("ChapterCompleted", gameTr, kCenter, {0, 300}, {1000, 260}, kPanel);
    gw.chapterCompleted = &banner.Owner();
    gw.chapterCompletedText =
        &ui.Label("ChapterCompletedText", UiFactory::Of(banner.Owner()), kCenter, {0, 0}, {960, 220}, "");
    banner.Owner().SetActive(false);
    Engine::Image& gameBottom = ui.Image("GameBottomBar", gameTr, kBottom, {0, 30}, {1080, 420}, kPanel);
    layout.gameBottomBar = gameBottom.Owner().GetComponent<Engine::RectTransform>();
    layout.gameBottomBar->SetPivot({0.5f, 0});
    for (std::string_view kind : {"Attack", "Defence", "Profit"}) {
        Engine::GameObject& panel =
            ui.Box("ImprovePanel" + std::string(kind), gameTr, kBottom, {0, 237}, {1080, 340});
        layout.gameImprovePanels.push_back(panel.GetComponent<Engine::RectTransform>());
    }

    // Pop-ups.
    Engine::GameObject& interactive = ui.Layer("InteractiveCanvas", root, 2);
    w.interactive = LayerOf(interactive);
    Hide(w.interactive);
    Engine::Transform* popTr = UiFactory::Of(interactive);
    static constexpr std::array<std::string_view, 13> popUpTitles{
        "Settings",     "Game Over", "Box",    "Box Info",     "Card Info", "Free Loot", "Pause",
        "Are You Sure", "Revive",    "Quests", "Skip Chapter", "Rate Us",   "Air Drop"};
    std::vector<Engine::GameObject*> frames;
    for (size_t i = 0; i < popUpTitles.size(); ++i) {
        frames.push_back(&PopUp(ui, popTr, static_cast<InteractivePanels>(i), popUpTitles[i]));
        Engine::Canvas* canvas =
            frames.back()->GetTransform().Parent()->Owner().GetComponent<Engine::Canvas>();
        canvas->SetEnabled(false);
        w.interactiveCanvases.push_back(canvas);
    }
    auto frameOf = [&frames](InteractivePanels p) { return UiFactory::Of(*frames[static_cast<size_t>(p)]); };
    UiFactory::Key(ui.Button("Close", frameOf(InteractivePanels::Settings), kBottom, {0, 110}, {400, 140},
                             "Close", [panels] { panels->ActiveSettingPanel(false); }),
                   Engine::ShortcutKey::Back);
    UiFactory::Key(ui.Button("Resume", frameOf(InteractivePanels::PauseMenu), kBottom, {0, 280}, {400, 140},
                             "Resume", [panels] { panels->PauseMenu(false); }),
                   Engine::ShortcutKey::Back);
    ui.Button("Leave", frameOf(InteractivePanels::PauseMenu), kBottom, {0, 110}, {400, 140}, "Leave",
              [panels] { panels->AreYSurePopUp(true); });
    w.areYouSureDescribe = &ui.Label("Describe", frameOf(InteractivePanels::AreYSurePopUp), kCenter, {0, 100},
                                     {800, 300}, "", 44);
    ui.Button("Yes", frameOf(InteractivePanels::AreYSurePopUp), kBottom, {-200, 110}, {340, 140}, "Yes",
              [gc, panels] {
                  // The pause menu under the question goes too, or it would come back with the next pop-up.
                  panels->AreYSurePopUp(false);
                  panels->PauseMenu(false);
                  gc->ShowEndGameReward(false);
              });
    UiFactory::Key(ui.Button("No", frameOf(InteractivePanels::AreYSurePopUp), kBottom, {200, 110}, {340, 140},
                             "No", [panels] { panels->AreYSurePopUp(false); }),
                   Engine::ShortcutKey::Back);
    // The end-of-game panel.
    Engine::Transform* endTr = frameOf(InteractivePanels::EndGame);
    EndGamePanelUI& endPanel =
        frames[static_cast<size_t>(InteractivePanels::EndGame)]->AddComponent<EndGamePanelUI>();
    gw.endGameWave = &ui.Label("EndGameWave", endTr, kCenter, {0, 300}, {600, 120}, "", 80);
    gw.endGameChapter = &ui.Label("EndGameChapter", endTr, kCenter, {0, 180}, {800, 90}, "", 44);
    Engine::Text& endCoins = ui.Label("EndGameCoins", endTr, kCenter, {0, 40}, {600, 110}, "0", 72);
    Engine::Button& rewardBtn = ui.Button("RewardButton", endTr, kBottom, {0, 320}, {520, 150}, "Claim x1.5",
                                          [money] { money->SetX1_5(); });
    Engine::Button& tap = ui.Button("TapToContinue", endTr, kBottom, {0, 120}, {700, 140}, "Tap To Continue",
                                    [gc] { gc->Menu(); });
    rewardBtn.Owner().SetActive(false);
    tap.Owner().SetActive(false);
    endPanel.SetWidgets(&endCoins, &rewardBtn.Owner(), &tap.Owner());
    w.endGamePanelUI = &endPanel;
    // The revive offer.
    Engine::Transform* reviveTr = frameOf(InteractivePanels::RevivePopUp);
    Engine::Image& timerBack = ui.Image("ReviveTimerBack", reviveTr, kCenter, {0, 250}, {600, 40}, kBar);
    w.reviveTimer =
        &ui.Image("ReviveTimer", UiFactory::Of(timerBack.Owner()), kCenter, {0, 0}, {600, 40}, kFill);
    w.reviveTimer->SetFilled(true);
    gw.halfCapsForReviwe = &ui.Label("HalfCaps", reviveTr, kCenter, {-200, 60}, {300, 90}, "0");
    gw.fullCapsForReviwe = &ui.Label("FullCaps", reviveTr, kCenter, {200, 60}, {300, 90}, "0");
    ui.Button("HalfRevive", reviveTr, kCenter, {-200, -100}, {340, 150}, "Revive Free",
              [gc] { gc->Reviving(true); });
    ui.Button("FullRevive", reviveTr, kCenter, {200, -100}, {340, 150}, "Revive Full",
              [gc] { gc->Reviving(false); });
    ui.Button("NoThanks", reviveTr, kBottom, {0, 110}, {400, 130}, "No Thanks",
              [gc] { gc->ShowEndGameReward(false); });
    // The chapter-skip offer.
    Engine::Transform* skipTr = frameOf(InteractivePanels::SkipChapter);
    ui.Button("StartFromBegin", skipTr, kCenter, {0, 100}, {600, 150}, "Start From Begin",
              [gc] { gc->StartFromBegin(); });
    Engine::Button& useGas = ui.Button("StartFromLast", skipTr, kCenter, {0, -100}, {600, 150},
                                       "Use Gasoline", [gc] { gc->StartFromLastChapter(); });
    w.useGasolineText =
        &ui.Label("UseGasolineText", UiFactory::Of(useGas.Owner()), {1, 0.5f}, {-60, 0}, {100, 80}, "0x");
    UiFactory::Key(ui.Button("Close", skipTr, kBottom, {0, 110}, {400, 130}, "Close",
                             [panels] { panels->ActiveSkipChapter(false); }),
                   Engine::ShortcutKey::Back);
    for (InteractivePanels p :
         {InteractivePanels::BoxPopUp, InteractivePanels::BoxInfoPopUp, InteractivePanels::CardInfoPopUp,
          InteractivePanels::FreeLootPopUp, InteractivePanels::Quests, InteractivePanels::RateUs,
          InteractivePanels::AirDrop}) {
        UiFactory::Key(ui.Button("Close", frameOf(p), kBottom, {0, 110}, {400, 130}, "Close",
                                 [panels, p] { panels->SetActiveInteractivePanel(p, false, false); }),
                       Engine::ShortcutKey::Back);
    }

    // Reward panels and tutorial windows.
    Engine::GameObject& reward = ui.Layer("RewardCanvas", root, 3);
    w.reward = LayerOf(reward);
    Hide(w.reward);
    for (std::string_view name : {"RewardBox", "SimpleReward", "ChapterReward"}) {
        Engine::GameObject& canvas = ui.Layer(std::string(name), UiFactory::Of(reward), 0);
        canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
        canvas.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
        w.rewardCanvases.push_back(canvas.GetComponent<Engine::Canvas>());
    }
    Engine::GameObject& tutorial = ui.Layer("TutorialCanvas", root, 4);
    w.tutorial = LayerOf(tutorial);
    Hide(w.tutorial);
    for (int i = 0; i <= static_cast<int>(TutorialType::GoodLuck); ++i) {
        Engine::GameObject& canvas = ui.Layer(
            "Tutorial" + std::string(ToString(static_cast<TutorialType>(i))), UiFactory::Of(tutorial), 0);
        canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
        w.tutorialCanvases.push_back(canvas.GetComponent<Engine::Canvas>());
    }
    // The greeting of a new player, with the control that starts the first level.
    Engine::Transform* hello = UiFactory::Of(w.tutorialCanvases[0]->Owner());
    Engine::Image& helloBox = ui.Image("Describe", hello, kCenter, {0, 200}, {900, 400}, kPanel);
    ui.Term("Text", UiFactory::Of(helloBox.Owner()), kCenter, {0, 0}, {840, 360}, "Tutorial Hello", 52);
    TutorialController* tutorialController = links.tutorialController;
    Engine::Button& startButton = ui.Button("StartButton", hello, kBottom, {0, 420}, {520, 180}, "Play",
                                            [tutorialController] { tutorialController->StartFirstLevel(); });
    UiFactory::Key(startButton, Engine::ShortcutKey::StartFirstLevel);
    startButton.Owner().SetActive(false);
    tutorialController->SetStartButton(&startButton.Owner());

    // The final screen, the store's view and the loading cover.
    Engine::GameObject& endGame = ui.Layer("GameCompletedCanvas", root, 5);
    ui.Term("Title", UiFactory::Of(endGame), kCenter, {0, 200}, {900, 200}, "Game Completed", 72);
    UiFactory::Key(ui.Button("Close", UiFactory::Of(endGame), kBottom, {0, 200}, {400, 140}, "Close",
                             [panels] { panels->ActiveEndGame(false); }),
                   Engine::ShortcutKey::Back);
    endGame.GetComponent<Engine::Canvas>()->SetEnabled(false);
    endGame.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
    w.endGame = endGame.GetComponent<Engine::Canvas>();
    w.storeUI = &shopContent.AddComponent<StoreUI>();
    w.chapterUIController = &battleTab->Owner().AddComponent<ChapterUIController>();
    Engine::GameObject& loading = ui.Layer("LoadingCover", root, 10);
    ui.Image("Background", UiFactory::Of(loading), kCenter, {0, 0}, {1080, 1920}, kBar);
    ui.Term("Text", UiFactory::Of(loading), kCenter, {0, 0}, {900, 160}, "Loading", 80);
    loading.SetActive(false);
    w.loading = &loading;

    links.uiController->SetWidgets(std::move(w));
    gameUI.SetWidgets(gw);
    links.gameUI = &gameUI;
    game.SetLinks(links);
    game.SetLayoutTargets(std::move(layout));
}

} // namespace Game
