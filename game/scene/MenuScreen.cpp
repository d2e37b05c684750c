#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/flow/DifficultyManager.h"
#include "game/flow/DifficultyUI.h"
#include "game/flow/GameController.h"
#include "game/scene/Screens.h"
#include "game/ui/BottomPanelUI.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

// The tabs with their titles, in the order of MenuPanels: the menu's lists are indexed by it.
constexpr std::array<std::pair<MenuPanels, std::string_view>, 5> kTabs{
    {{MenuPanels::Shop, "Shop"},
     {MenuPanels::Improves, "Upgrades"},
     {MenuPanels::Battle, "Battle"},
     {MenuPanels::Cards, "Cards"},
     {MenuPanels::Survivors, "Survivors"}}};

// Five tabs share the bar's width with no gap, so a long caption has every unit there is.
constexpr float kTabWidth = 214;
constexpr float kTabFontSize = 38;
// Above the tutorial and every pop-up.
constexpr int kFpsSortOrder = 1000;

Engine::Transform* TabOf(const UIController::Widgets& w, MenuPanels panel) {
    return UiFactory::Of(w.menuCanvases[static_cast<size_t>(panel)].canvas->Owner());
}

} // namespace

// The main menu: counters on top, a panel per tab, the battle tab's play control and difficulty
// selector, and the bar of tabs at the bottom.
void BuildMenuScreen(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    FixedLayoutTargets& layout = build.layout;
    Engine::Transform* root = build.root;
    GameController* gc = &build.game;
    DifficultyManager* difficulty = build.links.difficultyManager;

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

    for (const auto& [panel, term] : kTabs) {
        Engine::GameObject& tab = ui.Layer("MenuTab" + std::string(ToString(panel)), menuTr, 0);
        ui.Term("Title", UiFactory::Of(tab), kTop, {0, -220}, {900, 100}, term, 64);
        w.menuCanvases.push_back(LayerOf(tab));
        if (panel != MenuPanels::Battle) {
            Hide(w.menuCanvases.back());
        }
    }
    Engine::Transform* shopTr = TabOf(w, MenuPanels::Shop);
    Engine::GameObject& shopScroll = ui.Box("ShopScroll", shopTr, kCenter, {0, 0}, {1080, 1500});
    layout.shopPanel = shopScroll.GetComponent<Engine::RectTransform>();
    Engine::GameObject& shopContent =
        ui.Box("ShopContent", UiFactory::Of(shopScroll), kTop, {0, 0}, {1080, 3000});
    w.scrollContent = shopContent.GetComponent<Engine::RectTransform>();
    Engine::GameObject& upgradePanel =
        ui.Box("UpgradePanel", TabOf(w, MenuPanels::Improves), kBottom, {0, 0}, {1080, 1400});
    layout.upgradePanel = upgradePanel.GetComponent<Engine::RectTransform>();
    // The survivors' tab has no one to choose yet: it says so rather than stand empty.
    Engine::Transform* survivorsTr = TabOf(w, MenuPanels::Survivors);
    ui.Image("SurvivorsIcon", survivorsTr, kCenter, {0, 140}, {200, 200}, kHighlight,
             std::string(Sprites::Lock));
    ui.Term("SurvivorsComingSoon", survivorsTr, kCenter, {0, -60}, {900, 140}, "Survivors Coming Soon", 52);
    Engine::GameObject& cardPanel =
        ui.Box("CardPanel", TabOf(w, MenuPanels::Cards), kCenter, {0, 0}, {1080, 1500});
    layout.cardPanel = cardPanel.GetComponent<Engine::RectTransform>();

    // The battle tab: play and the difficulty selector.
    Engine::Transform* battleTab = TabOf(w, MenuPanels::Battle);
    build.playButton =
        &ui.Button("PlayButton", battleTab, kBottom, {0, 420}, {520, 180}, "Play", [gc] { gc->StartGame(); });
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
    for (const auto& [panel, term] : kTabs) {
        const float x = -432.0f + 216.0f * static_cast<float>(panel);
        Engine::Button& tabButton = ui.Button(
            "TabButton" + std::string(ToString(panel)), UiFactory::Of(bottomBar.Owner()), kCenter, {x, 0},
            {kTabWidth, 150}, term, [gc, panel] { gc->ShowMenuCanvas(static_cast<int>(panel)); });
        // The caption takes the whole tab but its edges, at a size that long words of every language keep:
        // the widest ("Verbesserungen") still reads beside the short ones.
        for (Engine::Transform* child : UiFactory::Of(tabButton.Owner())->Children()) {
            if (auto* caption = child->Owner().GetComponent<Engine::Text>()) {
                caption->SetFontSize(kTabFontSize);
                child->Owner().GetComponent<Engine::RectTransform>()->Stretch(4, 20, 4, 10);
            }
        }
        Engine::Image& mark =
            ui.Image("Selected", UiFactory::Of(tabButton.Owner()), kBottom, {0, 8}, {180, 12}, kHighlight);
        mark.Owner().SetActive(panel == MenuPanels::Battle);
        highlights.push_back(&mark.Owner());
    }
    bottomPanel.SetHighlights(highlights);
    w.bottomPanelUI = &bottomPanel;
    layout.bottomBackdrop = &ui.Image("BottomBackdrop", menuTr, kBottom, {0, 0}, {1080, 60}, kBar).Owner();
    build.shopContent = &shopContent;
    build.battleTab = &battleTab->Owner();
}

// Over every screen and pop-up, in the top bar's left corner under the coins; it takes no clicks.
void BuildFpsDisplay(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    Engine::GameObject& layer = ui.Layer("FpsCanvas", build.root, kFpsSortOrder);
    Engine::Text& text =
        ui.Label("FpsText", UiFactory::Of(layer), kTopLeft, {110, -165}, {200, 40}, "FPS: 0", 30);
    text.SetAlign(Engine::TextAlign::Left);
    text.SetColor(Color{0.7f, 1, 0.7f, 1});
    FPSDisplay& display = layer.AddComponent<FPSDisplay>();
    display.SetText(&text);
    display.SetShown(false);
}

} // namespace Game
