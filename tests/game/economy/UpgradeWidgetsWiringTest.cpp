/*
 * Checks that the components of the upgrade screens refuse a set of widgets with a hole in it and
 * name the widget that is missing. Each check copies the complete set from a component of the
 * loaded main scene and gives it to ExpectEachMissingLinkNamed. With it go the component's name, a
 * call that sets the widgets, and pairs of a field name and a lambda that spoils that field. The
 * setters run on local components, not on those of the scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/GameImproveItem.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveController.h"
#include "game/economy/ImproveMenuUI.h"
#include "game/economy/MenuImproveUnlockItem.h"
#include "game/flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/MissingLinks.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::ExpectEachMissingLinkNamed;

// The real game scene: its upgrade screens' widgets are the full sets; the components under test stand
// alone, so a refused set leaves the scene as it was.
class UpgradeWidgetsWiring : public ::testing::Test {
protected:
    UpgradeWidgetsWiring() { world.LoadMain(); }
    // Dereferences what Find returns without a check, so it is meant for names the main scene is
    // known to hold.
    Engine::GameObject& Named(const std::string& name) { return *world.Scene().Find(name); }
    Testing::World world;
};

TEST_F(UpgradeWidgetsWiring, AnItemAndAnOfferNameTheirMissingWidget) {
    using I = GameImproveItem::Widgets;
    // A component of its own takes the spoiled sets; the scene's item serves only as the source of
    // a full one.
    GameImproveItem item;
    ExpectEachMissingLinkNamed<I>(
        "GameImproveItem", Named("MenuImproveAttackDamage").GetComponent<GameImproveItem>()->GetWidgets(),
        [&item](const I& w) { item.SetWidgets(w, ImproveValueView::NONE); },
        {
            {"currentImproveValue", [](I& w) { w.currentImproveValue = nullptr; }},
            {"moneyNeedForUpgrade", [](I& w) { w.moneyNeedForUpgrade = nullptr; }},
            {"lockedImprove", [](I& w) { w.lockedImprove = nullptr; }},
            {"coins", [](I& w) { w.coins = nullptr; }},
        });
    using O = MenuImproveUnlockItem::Widgets;
    MenuImproveUnlockItem offer;
    ExpectEachMissingLinkNamed<O>(
        "MenuImproveUnlockItem",
        Named("UnlockOfferDefence").GetComponent<MenuImproveUnlockItem>()->GetWidgets(),
        [&offer](const O& w) { offer.SetWidgets(w); },
        {
            {"nameTextLPM", [](O& w) { w.nameTextLPM = nullptr; }},
            {"priceText", [](O& w) { w.priceText = nullptr; }},
            {"locker", [](O& w) { w.locker = nullptr; }},
            {"containers", [](O& w) { w.containers.at(1) = nullptr; }},
        });
    // The filler is optional by design.
    O noFiller = Named("UnlockOfferAttack").GetComponent<MenuImproveUnlockItem>()->GetWidgets();
    // costil is the field meant here. The rest of the set stays complete, so an exception could
    // only come from this one null.
    noFiller.costil = nullptr;
    EXPECT_NO_THROW(offer.SetWidgets(noFiller));
}

TEST_F(UpgradeWidgetsWiring, TheUpgradeScreensNameTheirMissingWidget) {
    using M = ImproveMenuUI::Widgets;
    ImproveMenuUI menu;
    // The lambdas empty different places of the arrays, such as 2, 0, 1 and [1][3], so a check
    // that looked only at the first entry would not pass.
    ExpectEachMissingLinkNamed<M>(
        "ImproveMenuUI", Named("UpgradePanel").GetComponent<ImproveMenuUI>()->GetWidgets(),
        [&menu](const M& w) { menu.SetWidgets(w); },
        {
            {"menuImproveUnlockItems", [](M& w) { w.menuImproveUnlockItems[2] = nullptr; }},
            {"improvesCanvases", [](M& w) { w.improvesCanvases[0] = nullptr; }},
            {"tabMarks", [](M& w) { w.tabMarks[1] = nullptr; }},
            {"items", [](M& w) { w.items[1].at(3) = nullptr; }},
        });
    using G = GameImprovesController::Widgets;
    GameImprovesController battle;
    // The data goes in before any widgets, because the set is measured against it: a list of items
    // one short of the kinds must be refused.
    battle.SetImproveData(world.Game().ImproveController()->Data());
    // Two pairs share the name "items": a list that is too short and a full list with a null in it
    // must both be reported under that field.
    ExpectEachMissingLinkNamed<G>("GameImprovesController",
                                  world.Game().GameImprovesController()->GetWidgets(),
                                  [&battle](const G& w) { battle.SetWidgets(w); },
                                  {
                                      {"whiteQuad", [](G& w) { w.whiteQuad = nullptr; }},
                                      {"canvases", [](G& w) { w.canvases[1] = nullptr; }},
                                      {"tabMarks", [](G& w) { w.tabMarks[2] = nullptr; }},
                                      {"fitters", [](G& w) { w.fitters[2] = nullptr; }},
                                      {"scrolls", [](G& w) { w.scrolls[0] = nullptr; }},
                                      // One item short of the kinds, or an empty place.
                                      {"items", [](G& w) { w.items[0].pop_back(); }},
                                      {"items", [](G& w) { w.items[2].at(0) = nullptr; }},
                                      {"containers", [](G& w) { w.containers[1].pop_back(); }},
                                  });
    ImproveController improves;
    // Here only the exception's type is checked, not its message.
    EXPECT_THROW(improves.SetImproveMenuUI(nullptr), Engine::WiringError);
}

} // namespace
} // namespace Game
