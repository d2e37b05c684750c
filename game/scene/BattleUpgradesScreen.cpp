/*
 * Fills the three improvement panels that BuildBattleScreen left in build.layout, so it must run
 * after that function. For each improvement type it makes a tab, a scrolling column of rows and
 * the items in them, and records them under the same index. Attack starts as the open panel. The
 * finished set goes to GameImprovesController, which the tab and item handlers call.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/GameImproveItem.h"
#include "game/economy/GameImprovesController.h"
#include "game/scene/Screens.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

// Items are 140 high, so a 150 row leaves 5 above and below. Two rows with their spacing take 150
// + 10 + 150 = 310 of the panel's 340; a third brings it to 470 and needs scrolling.
constexpr float kRowHeight = 150;
constexpr float kRowSpacing = 10;

} // namespace

// The battle's bottom panels of in-battle upgrades: the tabs over the bottom bar, and per panel a
// scrolling list of rows of items priced in caps.
void BuildBattleUpgradesScreen(ScreenBuild& build, const ImproveCatalogue& data) {
    UiFactory& ui = build.ui;
    GameImprovesController* improves = build.links.gameImprovesController;
    // The tabs become siblings of the bottom bar, so they share its parent layer and are hidden
    // with it.
    Engine::Transform* gameTr = build.layout.gameBottomBar->Owner().GetTransform().Parent();
    GameImprovesController::Widgets gw;
    const ImproveItemLook look{"caps", Color{0.9f, 0.6f, 0.2f, 1}, 40};

    for (size_t p = 0; p < kImprovePanelTerms.size(); ++p) {
        const auto type = static_cast<ImproveType>(p);
        const std::string panelName(ToString(type));
        Engine::Button& tab =
            ui.Button("GameImproveTab" + panelName, gameTr, kBottom,
                      {-340.0f + 340.0f * static_cast<float>(p), 500}, {320, 90}, kImprovePanelTerms[p],
                      [improves, p] { improves->OpenImproveCanvas(static_cast<int>(p)); });
        gw.tabMarks[p] =
            &ui.Image("Selected", UiFactory::Of(tab.Owner()), kBottom, {0, 8}, {280, 10}, kHighlight).Owner();
        gw.tabMarks[p]->SetActive(type == ImproveType::Attack);

        Engine::GameObject& view = build.layout.gameImprovePanels[p]->Owner();
        Engine::Canvas& canvas = view.AddComponent<Engine::Canvas>();
        canvas.SetEnabled(type == ImproveType::Attack);
        gw.canvases[p] = &canvas;
        Engine::ScrollContent& scroll = view.AddComponent<Engine::ScrollContent>();
        scroll.SetNormalizedPosition({0, 1});
        // Switched on when the panel's tier shows more rows than fit.
        scroll.SetEnabled(false);
        gw.scrolls[p] = &scroll;
        Engine::GameObject& content = ui.Box("Content", UiFactory::Of(view), kTop, {0, 0}, {1060, 0});
        // The box starts with no height; with the pivot on its top edge, it grows downwards as the
        // fitter adds rows.
        content.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
        Engine::ContentSizeFitter& fitter = content.AddComponent<Engine::ContentSizeFitter>();
        fitter.SetVertical(true);
        fitter.SetSpacing(kRowSpacing);
        gw.fitters[p] = &fitter;

        const std::vector<ImproveData>& assets = data.Of(type);
        // Rounds up, so a last, partly filled row is counted too: five items at two per row give
        // (5 + 2 - 1) / 2 = 3 rows.
        const size_t rows = (assets.size() + kImproveItemsPerRow - 1) / kImproveItemsPerRow;
        for (size_t r = 0; r < rows; ++r) {
            Engine::GameObject& row =
                ui.Box("Row" + std::to_string(r), UiFactory::Of(content), kTop, {0, 0}, {1040, kRowHeight});
            row.SetActive(false);
            gw.containers[p].push_back(&row);
        }
        for (size_t i = 0; i < assets.size(); ++i) {
            Engine::Transform* row = UiFactory::Of(*gw.containers[p][i / kImproveItemsPerRow]);
            // The handler passes only the index within this panel, a number that the other panels
            // use too, so the controller must know by itself which panel is meant.
            GameImproveItem& item =
                BuildImproveItem(ui, row, i, {490, 140},
                                 "GameImprove" + panelName + std::string(GameImproveItem::NameOf(type, i)),
                                 GameImproveItem::NameTerm(type, i), assets[i].view, look,
                                 [improves, i] { improves->SetImprove(static_cast<int>(i)); });
            gw.items[p].push_back(&item);
        }
        if (type == ImproveType::Defence) {
            // The fifth defence item leaves the third row half empty.
            const size_t slot = 5;
            // Slot 5 falls into row index 5 / 2 = 2, so the defence data must hold at least five
            // items for that row to exist.
            Engine::Transform* row = UiFactory::Of(*gw.containers[p][slot / kImproveItemsPerRow]);
            gw.whiteQuad =
                &ui.Image("Filler", row, kCenter, {ImproveItemX(slot), 0}, {490, 140}, kBar).Owner();
            gw.whiteQuad->SetActive(false);
        }
    }
    improves->SetImproveData(data);
    improves->SetWidgets(std::move(gw));
}

} // namespace Game
