/*
 * Lays out the in-battle display on a layer that starts hidden. One function creates the bars,
 * labels, icons and buttons through the UI factory and stores pointers to the parts that change
 * during play in the widget sets of build. The button handlers copy controller pointers out of
 * build.links, so the links must be filled before this runs. The bottom bar and the improvement
 * panels go into build.layout, where BuildBattleUpgradesScreen picks them up, so this screen has
 * to be built before that one.
 */
#include <string>
#include <string_view>

#include "game/flow/GameSpeedController.h"
#include "game/scene/Screens.h"
#include "game/ui/CounterTextAnimation.h"
#include "game/ui/WaveInfoInGame.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {

namespace {
using Engine::Color;
using namespace Layout;

// The texts that float over the field get a dark edge, so they read on sand and snow as on asphalt.
void EdgeOverField(const Engine::Transform& layer) {
    // Only direct children are visited, so a text inside a bar, button or banner, such as
    // HealthCount, gets no edge from this pass.
    for (const Engine::Transform* child : layer.Children()) {
        Engine::GameObject& object = child->Owner();
        // An object that already has an outline keeps it and does not get a second one.
        if (object.GetComponent<Engine::Text>() != nullptr &&
            object.GetComponent<Engine::Outline>() == nullptr) {
            Engine::Outline& edge = object.AddComponent<Engine::Outline>();
            edge.SetColor(Color{0, 0, 0, 0.75f});
        }
    }
}
} // namespace

// The battle screen: wave and health bars, the zombies' numbers, the caps and coin counters, the
// speed, settings and pause controls, the chapter banner and the places of the improvement panels.
void BuildBattleScreen(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    GameUI::Widgets& gw = build.gameWidgets;
    FixedLayoutTargets& layout = build.layout;
    Engine::Transform* root = build.root;
    GameSpeedController* speed = build.links.gameSpeedController;
    UIController* panels = build.links.uiController;

    Engine::GameObject& gameLayer = ui.Layer("GameCanvas", root, 1);
    w.game = LayerOf(gameLayer);
    Hide(w.game);
    Engine::Transform* gameTr = UiFactory::Of(gameLayer);
    // The component is only created here; its widgets gather in build.gameWidgets and are not
    // handed over in this function.
    build.gameUI = &gameLayer.AddComponent<GameUI>();
    Engine::Image& waveBar = ui.Image("WaveBar", gameTr, kTop, {0, -350}, {700, 40}, kBar);
    gw.waveFillAmount =
        &ui.Image("WaveFill", UiFactory::Of(waveBar.Owner()), kCenter, {0, 0}, {700, 40}, kFill);
    gw.waveFillAmount->SetFilled(true);
    gw.waveFillAmount->SetFill(0);
    // The bar runs from this level to the next; the caption says what its end numbers count.
    ui.Term("WaveBarCaption", gameTr, kTop, {0, -300}, {400, 50}, "Level Caption", 34);
    // The bar spans -350 to 350 and each 110-wide number is centred 410 from the middle, so it
    // begins 5 beyond the bar's end.
    gw.currentLevelCount = &ui.Label("CurrentLevel", gameTr, kTop, {-410, -350}, {110, 80}, "1");
    gw.nextLevelCount = &ui.Label("NextLevel", gameTr, kTop, {410, -350}, {110, 80}, "2");
    Engine::Image& healthBar = ui.Image("HealthBar", gameTr, kCenter, {0, 260}, {400, 36}, kBar);
    gw.healthFillAmount = &ui.Image("HealthFill", UiFactory::Of(healthBar.Owner()), kCenter, {0, 0},
                                    {400, 36}, Color{0.85f, 0.2f, 0.2f, 1});
    gw.healthFillAmount->SetFilled(true);
    gw.healthCount =
        &ui.Label("HealthCount", UiFactory::Of(healthBar.Owner()), kCenter, {0, 0}, {400, 36}, "", 30);
    ui.Image("SurvivorHealthIcon", gameTr, kCenter, {-240, 260}, {44, 44}, Color{0.85f, 0.2f, 0.2f, 1},
             "health");
    // What one zombie of the wave hits for and can take, each beside its icon.
    ui.Image("ZombieAttackIcon", gameTr, kTop, {-330, -440}, {50, 50}, Color{0.85f, 0.3f, 0.2f, 1}, "attack");
    gw.zombieAttackValueText = &ui.Label("ZombieAttack", gameTr, kTop, {-190, -440}, {220, 70}, "", 36);
    ui.Image("ZombieHealthIcon", gameTr, kTop, {130, -440}, {50, 50}, Color{0.3f, 0.75f, 0.35f, 1}, "health");
    gw.zombieHealthValueText = &ui.Label("ZombieHealth", gameTr, kTop, {270, -440}, {220, 70}, "", 36);
    // What the two numbers are, on request.
    WaveInfoInGame& info = gameLayer.AddComponent<WaveInfoInGame>();
    // Each explanation is centred under its number, at x -190 and 270. At 360 wide they span -370
    // to -10 and 90 to 450, so they do not meet.
    info.SetTexts(
        &ui.Term("ZombieAttackInfo", gameTr, kTop, {-190, -495}, {360, 44}, "Zombie Attack Info", 28),
        &ui.Term("ZombieHealthInfo", gameTr, kTop, {270, -495}, {360, 44}, "Zombie Health Info", 28));
    // The handler refers to the component itself, not to a local copy, so it stays valid for as
    // long as that component exists.
    ui.Button("WaveInfoButton", gameTr, kTop, {470, -440}, {70, 70}, "Info Short",
              [&info] { info.ShowInfo(); });
    ui.Image("CapsIcon", gameTr, kTopLeft, {70, -90}, {80, 80}, Color{0.9f, 0.6f, 0.2f, 1}, "caps");
    gw.currentGameMoney = &ui.Label("CapsText", gameTr, kTopLeft, {220, -90}, {200, 90}, "0");
    gw.addedCapsText = &ui.Label("AddedCaps", gameTr, kTopLeft, {220, -140}, {200, 50}, "", 36);
    // The rectangle is stored beside the text, so code that moves the text needs no lookup. The
    // coins counter below is wired the same way, but into UIController's widgets instead of
    // GameUI's.
    gw.capsTextForLiftingAnimationTr = gw.addedCapsText->Owner().GetComponent<Engine::RectTransform>();
    gw.addedCapsText->Owner().SetActive(false);
    gw.capsCounter = &CounterTextAnimation::Attach(*gw.currentGameMoney, *gw.addedCapsText);
    ui.Image("CoinIconGame", gameTr, kTopRight, {-330, -90}, {80, 80}, kHighlight, "coin");
    w.coinsGameText = &ui.Label("CoinsGameText", gameTr, kTopRight, {-180, -90}, {200, 90}, "0");
    w.addedCoinsText = &ui.Label("AddedCoins", gameTr, kTopRight, {-180, -140}, {200, 50}, "", 36);
    w.coinsTextForLiftingAnimationTr = w.addedCoinsText->Owner().GetComponent<Engine::RectTransform>();
    w.addedCoinsText->Owner().SetActive(false);
    w.coinsCounter = &CounterTextAnimation::Attach(*w.coinsGameText, *w.addedCoinsText);
    Engine::Button& speedButton = ui.Button("SpeedButton", gameTr, kTopRight, {-90, -230}, {140, 110}, "",
                                            [speed] { speed->ChangeGameSpeed(); });
    UiFactory::Key(speedButton, Engine::ShortcutKey::CycleSpeed);
    // The button's own caption is empty because the speed is a separate label inside it, which can
    // be rewritten through gw.gameSpeed.
    gw.gameSpeed =
        &ui.Label("GameSpeedText", UiFactory::Of(speedButton.Owner()), kCenter, {0, 0}, {140, 110}, "x1");
    gw.settings =
        &ui.Button("SettingsButton", gameTr, kTopLeft, {90, -230}, {120, 110}, "Settings Short", [panels] {
               panels->ActiveSettingPanel(true);
           }).Owner();
    UiFactory::Key(ui.Button("PauseButton", gameTr, kTopLeft, {230, -230}, {120, 110}, "Pause Short",
                             [panels] { panels->PauseMenu(true); }),
                   Engine::ShortcutKey::Pause);
    // The new-wave banner rises between the zombies' numbers and the health bar; the boss warning pulses
    // under the tower.
    gw.levelText = &ui.Term("LevelBanner", gameTr, kCenter, {0, 370}, {900, 110}, "Level Banner", 80);
    gw.levelText->Owner().SetActive(false);
    gw.bossImage =
        &ui.Image("BossWarning", gameTr, kCenter, {0, -280}, {620, 120}, Color{0.75f, 0.1f, 0.1f, 1});
    // As a child of the image, the text is shown and hidden with it, so bossImage is the only
    // handle needed.
    ui.Term("BossWarningText", UiFactory::Of(gw.bossImage->Owner()), kCenter, {0, 0}, {600, 110},
            "Boss Warning", 60);
    gw.bossImage->Owner().SetActive(false);
    Engine::Image& banner = ui.Image("ChapterCompleted", gameTr, kCenter, {0, 300}, {1000, 260}, kPanel);
    gw.chapterCompleted = &banner.Owner();
    gw.chapterCompletedText = &ui.Term("ChapterCompletedText", UiFactory::Of(banner.Owner()), kCenter, {0, 0},
                                       {960, 220}, "Chapter Completed");
    banner.Owner().SetActive(false);
    Engine::Image& gameBottom = ui.Image("GameBottomBar", gameTr, kBottom, {0, 30}, {1080, 420}, kPanel);
    layout.gameBottomBar = gameBottom.Owner().GetComponent<Engine::RectTransform>();
    // With the pivot on the bottom edge, the bar stands at 30 and reaches up to 450. The upgrade
    // tabs, centred at 500 and 90 high, start at 455, just above it.
    layout.gameBottomBar->SetPivot({0.5f, 0});
    // The order must match the values of ImproveType, by which the upgrades screen indexes
    // gameImprovePanels. All three panels share one place, so only one should be visible at a
    // time.
    for (std::string_view kind : {"Attack", "Defence", "Profit"}) {
        Engine::GameObject& panel =
            ui.Box("ImprovePanel" + std::string(kind), gameTr, kBottom, {0, 237}, {1080, 340});
        layout.gameImprovePanels.push_back(panel.GetComponent<Engine::RectTransform>());
    }
    // Runs last, since only children that already exist can get the edge.
    EdgeOverField(*gameTr);
}

} // namespace Game
