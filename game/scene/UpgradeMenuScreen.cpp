/*
 * Builds the upgrade tab of the menu and wires it to the controller. For each panel it makes a tab
 * button, a canvas with rows of items and an unlock offer, and gathers pointers to them in widget
 * structs that the menu and offer components receive once filled. Presses go straight to
 * ImproveController with the index of the panel or item. Attack is the panel open at the start,
 * while rows, items, fillers and lockers begin inactive. BuildImproveItem and ImproveItemX stand
 * outside the anonymous namespace so that the battle screen can lay out its items in the same way.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/GameImproveItem.h"
#include "game/economy/ImproveController.h"
#include "game/economy/ImproveMenuUI.h"
#include "game/economy/MenuImproveUnlockItem.h"
#include "game/scene/Screens.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

// The step from one row to the next. Rows are 160 high, so 10 units stay free between them.
constexpr float kRowHeight = 170;
constexpr float kRowsTop = -250;
const Color kLock{0, 0, 0, 0.55f};
const Color kItem{0.22f, 0.25f, 0.32f, 1};

} // namespace

// A row of up to two items, in the menu and in battle alike.
float ImproveItemX(size_t index) {
    // With two items in a row, even indexes go left and odd ones right. The menu's items are 490
    // wide, so they span -500 to -10 and 10 to 500, inside the row's 1040. There are just two
    // positions: with more items in a row, those after the first would share the right one.
    return index % kImproveItemsPerRow == 0 ? -255.0f : 255.0f;
}

// Builds one item as a button with its name on top and, below it, the value, the coin icon and the
// price. The button gets an empty term, so the factory adds no caption of its own. The item is
// returned inactive.
GameImproveItem& BuildImproveItem(UiFactory& ui, Engine::Transform* row, size_t index, Engine::Vector2 size,
                                  std::string name, std::string_view nameTerm, ImproveValueView view,
                                  const ImproveItemLook& look, std::function<void()> action) {
    Engine::Button& button =
        ui.Button(std::move(name), row, kCenter, {ImproveItemX(index), 0}, size, "", std::move(action));
    button.Owner().GetComponent<Engine::Image>()->SetColor(kItem);
    Engine::Transform* tr = UiFactory::Of(button.Owner());
    // Positions and sizes inside the item are fractions of its size, so one layout serves every
    // size passed in. At 490 by 150 the value spans about -218 to 3, the icon 17 to 62 and the
    // price 61 to 233, side by side without a visible overlap.
    const float w = size.x;
    const float h = size.y;
    ui.Term("Name", tr, kTop, {0, -h * 0.17f}, {w - 20, h * 0.3f}, nameTerm, look.fontSize * 0.75f);
    GameImproveItem::Widgets widgets;
    widgets.currentImproveValue =
        &ui.Label("Value", tr, kCenter, {-w * 0.22f, -h * 0.15f}, {w * 0.45f, h * 0.4f}, "", look.fontSize);
    widgets.coins = &ui.Image("PriceIcon", tr, kCenter, {w * 0.08f, -h * 0.15f}, {h * 0.3f, h * 0.3f},
                              look.iconColor, look.priceSprite)
                         .Owner();
    widgets.moneyNeedForUpgrade =
        &ui.Label("Price", tr, kCenter, {w * 0.3f, -h * 0.15f}, {w * 0.35f, h * 0.4f}, "", look.fontSize);
    // As large as the item itself, so it shades the whole of it, and translucent, so the contents
    // still show through.
    widgets.lockedImprove = &ui.Image("Locked", tr, kCenter, {0, 0}, size, kLock).Owner();
    widgets.lockedImprove->SetActive(false);
    GameImproveItem& item = button.Owner().AddComponent<GameImproveItem>();
    item.SetWidgets(widgets, view);
    // Shown by the controllers when the panel's tier offers the kind.
    button.Owner().SetActive(false);
    return item;
}

// The upgrade tab of the menu: the panel tabs, and per panel its rows of items and its unlock offer.
void BuildUpgradeMenuScreen(ScreenBuild& build, const ImproveCatalogue& data) {
    UiFactory& ui = build.ui;
    // The button actions below capture this pointer by value, so the controller has to live as
    // long as the buttons can be pressed.
    ImproveController* improves = build.links.improveController;
    // Pinned by its bottom edge, so the fixed layout's height above the tab bar lifts the whole panel.
    build.layout.upgradePanel->SetPivot({0.5f, 0});
    Engine::GameObject& root = build.layout.upgradePanel->Owner();
    Engine::Transform* rootTr = UiFactory::Of(root);
    ImproveMenuUI& menu = root.AddComponent<ImproveMenuUI>();
    ImproveMenuUI::Widgets mw;
    const ImproveItemLook look{"coin", kHighlight, 44};

    // One index serves as the panel number, the ImproveType value and the position in the terms,
    // tiers and widget arrays. The terms therefore have to stand in the order of the enum.
    for (size_t p = 0; p < kImprovePanelTerms.size(); ++p) {
        const auto type = static_cast<ImproveType>(p);
        const std::string panelName(ToString(type));
        // Tabs are 340 apart and 320 wide: p = 0, 1 and 2 give x = -340, 0 and 340 with gaps of
        // 20.
        Engine::Button& tab =
            ui.Button("ImproveTab" + panelName, rootTr, kTop, {-340.0f + 340.0f * static_cast<float>(p), -70},
                      {320, 110}, kImprovePanelTerms[p],
                      [improves, p] { improves->ChangeImprovePanel(static_cast<int>(p)); });
        mw.tabMarks[p] =
            &ui.Image("Selected", UiFactory::Of(tab.Owner()), kBottom, {0, 8}, {280, 10}, kHighlight).Owner();
        // The mark and the canvas below test for the same type, so the highlighted tab and the
        // visible panel agree from the start. Change both together.
        mw.tabMarks[p]->SetActive(type == ImproveType::Attack);

        Engine::GameObject& panel = ui.Box("ImprovePanel" + panelName, rootTr, kCenter, {0, 0}, {1080, 1400});
        Engine::Canvas& canvas = panel.AddComponent<Engine::Canvas>();
        canvas.SetEnabled(type == ImproveType::Attack);
        mw.improvesCanvases[p] = &canvas;
        Engine::Transform* panelTr = UiFactory::Of(panel);

        const ImproveTiers& tiers = data.tiers[p];
        const std::vector<ImproveData>& assets = data.Of(type);
        // Declared inside the loop, so each panel starts with an empty list of rows and its struct
        // can be moved away at the end.
        MenuImproveUnlockItem::Widgets ow;
        // One row a tier: the offer hides itself when the tier reaches the row count.
        const auto rows = static_cast<size_t>(tiers.LastTier() + 1);
        for (size_t r = 0; r < rows; ++r) {
            Engine::GameObject& row = ui.Box("Row" + std::to_string(r), panelTr, kTop,
                                             {0, kRowsTop - kRowHeight * static_cast<float>(r)}, {1040, 160});
            row.SetActive(false);
            ow.containers.push_back(&row);
        }
        for (size_t i = 0; i < assets.size(); ++i) {
            // Items fill the rows in asset order: with two in a row, item 5 goes to row 2, on the
            // right. The index is not checked, so the tiers must provide enough rows for all the
            // assets.
            Engine::Transform* row = UiFactory::Of(*ow.containers[i / kImproveItemsPerRow]);
            GameImproveItem& item =
                BuildImproveItem(ui, row, i, {490, 150},
                                 "MenuImprove" + panelName + std::string(GameImproveItem::NameOf(type, i)),
                                 GameImproveItem::NameTerm(type, i), assets[i].view, look,
                                 [improves, i] { improves->ImproveItem(static_cast<int>(i)); });
            // Pushed in asset order, so an item's place in this list equals the index its button
            // passes to the controller.
            mw.items[p].push_back(&item);
        }
        // The filler takes the empty place of the first odd count.
        for (int32_t shown : tiers.kindsShown) {
            // For example, counts of 2, 3 and 6 with two in a row stop at 3: row 3 / 2 = 1, and
            // index 3 lies on the right, just after the last shown item. Later odd counts are
            // ignored, and if no count is odd, no filler is built.
            if (shown % kImproveItemsPerRow != 0) {
                Engine::Transform* row =
                    UiFactory::Of(*ow.containers[static_cast<size_t>(shown) / kImproveItemsPerRow]);
                ow.costil = &ui.Image("Filler", row, kCenter, {ImproveItemX(static_cast<size_t>(shown)), 0},
                                      {490, 150}, kBar)
                                 .Owner();
                ow.costil->SetActive(false);
                break;
            }
        }

        Engine::Button& offerButton =
            ui.Button("UnlockOffer" + panelName, panelTr, kBottom, {0, 200}, {900, 150}, "",
                      [improves, p] { improves->UnlockUpgrade(static_cast<int>(p)); });
        Engine::Transform* offerTr = UiFactory::Of(offerButton.Owner());
        Engine::Text& name =
            ui.Term("UnlockName" + panelName, offerTr, kCenter, {-120, 0}, {620, 120}, "Unlock Offer", 46);
        // This is the component that ui.Term has just attached to the label, so the lookup finds
        // it.
        ow.nameTextLPM = name.Owner().GetComponent<Engine::LocalizedText>();
        ui.Image("UnlockCoinIcon" + panelName, offerTr, kCenter, {250, 0}, {60, 60}, kHighlight, "coin");
        ow.priceText = &ui.Label("UnlockPrice" + panelName, offerTr, kCenter, {360, 0}, {160, 100}, "", 46);
        ow.locker =
            &ui.Image("UnlockLocker" + panelName, offerTr, kCenter, {0, 0}, {900, 150}, kLock).Owner();
        ow.locker->SetActive(false);
        MenuImproveUnlockItem& offer = offerButton.Owner().AddComponent<MenuImproveUnlockItem>();
        offer.SetWidgets(std::move(ow));
        mw.menuImproveUnlockItems[p] = &offer;
    }
    // Handed over only after the loop, when every panel's entries are filled in. The struct is
    // moved from and must not be used afterwards.
    menu.SetWidgets(std::move(mw));
    improves->SetImproveData(data);
    improves->SetImproveMenuUI(&menu);
}

} // namespace Game
