/*
 * Assembles the two scenes in code: a loading scene with its resume prompt, and the main scene
 * with controllers, cameras, battle and screens. In the main scene the controllers are made first
 * and their pointers gathered in `links`, which the screen builders then use. The builders in turn
 * leave widgets, layout targets and bullet prices in a shared ScreenBuild. Only when all have run
 * are these results handed to the controllers, so the order of the steps matters throughout.
 */
#include "game/scene/MainScene.h"

#include <string>
#include <vector>

#include "game/battle/ChapterController.h"
#include "game/battle/EnvironmentManager.h"
#include "game/battle/ProfitController.h"
#include "game/cards/CardsController.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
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
#include "game/scene/AirDropBuilder.h"
#include "game/scene/BattleBuilder.h"
#include "game/scene/GameData.h"
#include "game/scene/Screens.h"
#include "game/scene/UiFactory.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateUs.h"
#include "game/services/RewardedAds.h"
#include "game/ui/AudioController.h"
#include "game/ui/CameraController.h"
#include "game/ui/ChapterUIController.h"
#include "game/ui/CheckingPurchasesForBullets.h"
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

using namespace Layout;

} // namespace

void BuildLoadingScene(Engine::Scene& scene) {
    UiFactory ui(scene);
    Engine::GameObject& root = ui.Layer("LoadingCanvas", nullptr, 0);
    ui.Image("Background", UiFactory::Of(root), kCenter, {0, 0}, {1080, 1920}, kBar);
    ui.Term("Title", UiFactory::Of(root), kCenter, {0, 300}, {900, 160}, "Loading", 80);
    // Init is added before the buttons because their handlers refer to it. Capturing by reference
    // works after this function returns, since the component belongs to the scene's object and is
    // not a local.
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
    // Hidden only once its children are built; Init receives the object below and so can show the
    // prompt.
    prompt.Owner().SetActive(false);
    init.SetResumePrompt(&prompt.Owner());
    init.SetPrefsController(&root.AddComponent<PrefsController>());
}

void BuildMainScene(Engine::Scene& scene, const GameData& data) {
    UiFactory ui(scene);

    // The controllers. The game controller comes first so Instance is set before anything starts.
    Engine::GameObject& controllers = scene.CreateObject("GameController");
    GameController& game = controllers.AddComponent<GameController>();
    // A local collection of pointers, filled step by step through this function and given to the
    // game controller near the end. A controller added to the game needs its entry set before the
    // first step that reads it.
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
    // RewardedAds goes only to the ads controller and gets no entry in `links`.
    links.adsController->SetRewardedAds(&controllers.AddComponent<RewardedAds>());
    links.airDropRewardController = &controllers.AddComponent<AirDropRewardController>();
    links.profitController = &controllers.AddComponent<ProfitController>();
    links.chapterController = &controllers.AddComponent<ChapterController>();
    links.environmentManager = &controllers.AddComponent<EnvironmentManager>();
    links.rateUs = &controllers.AddComponent<RateUs>();
    // Designer data is handed over right after the components are created, before any screen is
    // built on top of them.
    links.chapterController->SetChapterData(data.chapters);
    links.audioController->SetAudioSourceDatas(data.audio.sounds);
    links.audioController->SetMusicDatas(data.audio.music);
    // The music plays on a source of its own, apart from the pooled effect players.
    Engine::AudioSource& music = scene.CreateObject("Music").AddComponent<Engine::AudioSource>();
    music.SetLoop(true);
    links.audioController->SetMusicAudioSource(&music);
    game.SetLevelsForMultyCaps(data.flow.levelsForMultyCaps);

    // The menu shows the survivor on the tower up close; the battle pose sees the whole spawn circle
    // in front of the tower, in portrait and in a wide window alike.
    Engine::GameObject& menuPose = scene.CreateObject("CameraMenuPos");
    menuPose.GetTransform().SetPosition({0, 7.5f, -10});
    menuPose.GetTransform().SetEulerAngles({20, 0, 0});
    Engine::GameObject& gamePose = scene.CreateObject("CameraGamePos");
    gamePose.GetTransform().SetPosition({0, 18, -16});
    gamePose.GetTransform().SetEulerAngles({48, 0, 0});
    Engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    // The camera starts exactly at the menu pose, so the scene opens on the menu view without a
    // move. The two pose objects carry no components; only their transforms are used.
    cameraObject.GetTransform().SetPosition(menuPose.GetTransform().Position());
    cameraObject.GetTransform().SetRotation(menuPose.GetTransform().Rotation());
    // Set before the ScreenBuild below is made, so that the screens find the camera controller in
    // `links`.
    links.cameraController = &cameraObject.AddComponent<CameraController>();
    links.cameraController->SetParts({&camera, &menuPose.GetTransform(), &gamePose.GetTransform()});

    // The battle.
    const BattleObjects battle = BuildBattle(scene, data.battle);
    // The battle is built before the interface so that these four pointers are already in `links`
    // when the screen builders run.
    links.waveController = battle.waveController;
    links.zombieSpawner = battle.zombieSpawner;
    links.characterController = battle.characterController;
    links.objectPoolingController = battle.objectPoolingController;
    links.environmentManager->SetTowers(battle.towers);
    // The reward data is set before BuildAirDrop receives the controller, so the builder works
    // with one that already has its rewards.
    links.airDropRewardController->SetRewardData(data.airDrop);
    BuildAirDrop(scene, *links.airDropRewardController);

    Engine::GameObject& uiRoot = scene.CreateObject("UI");
    // Shared by all the screen builders below. They add to its widgets, layout and bullet prices,
    // so those are complete only after the last builder has run.
    ScreenBuild build(ui, links, game, UiFactory::Of(uiRoot));
    // In drawing order; each screen's builder lives in a file of its own.
    BuildMenuScreen(build);
    // Moving a builder changes what is drawn on top. It can also break a later one that uses an
    // earlier one's objects, as BuildFreeLootScreen does with the battle tab and its pop-up
    // canvas.
    BuildBattleScreen(build);
    BuildUpgradeMenuScreen(build, data.improves);
    BuildBattleUpgradesScreen(build, data.improves);
    BuildPopUps(build);
    BuildRateUsScreen(build, data.links);
    BuildSettings(build, data.links);
    BuildAirDropPanel(build);
    BuildOverlays(build);
    BuildTutorial(build);
    BuildCardsScreen(build, data.cards);
    BuildRewardPanelsScreen(build, data.cards);
    // The menu's store view and chapter map join last, so they start after every screen's widgets.
    BuildStoreScreen(build, data.store, data.cards);
    // Takes the same StoreData as the store screen, as the loot slots are part of it.
    BuildFreeLootScreen(build, data.store);
    BuildQuestsScreen(build, data.quests);
    BuildChapterMap(build);
    BuildFpsDisplay(build);

    // Made after every screen, so it starts after the views that write their prices.
    auto& checking = scene.CreateObject("PurchaseCheck").AddComponent<CheckingPurchasesForBullets>();
    // The list is moved out of `build`, so a screen builder placed after this line would add its
    // prices to a list nobody reads.
    checking.SetTexts(std::move(build.bulletPrices));
    links.moneyController->SetCheckingPurchasesForBullets(&checking);

    // Has to come before SetWidgets below, which moves `build.widgets` away; the two counter texts
    // are read from it here.
    links.notEnoughBulletsUIAnimation->SetCounters(build.widgets.bulletMenuText,
                                                   build.widgets.menuGasolineText);
    links.uiController->SetWidgets(std::move(build.widgets));
    // `build.gameUI` is dereferenced without a test, so one of the builders above must have set
    // it.
    build.gameUI->SetWidgets(build.gameWidgets);
    links.gameUI = build.gameUI;
    // Called once gameUI, the last entry, is in place, so the game controller receives the full
    // set of links.
    game.SetLinks(links);
    // The last use of `build`: its layout is moved out, and the struct itself ends with this
    // function.
    game.SetLayoutTargets(std::move(build.layout));
}

} // namespace Game
