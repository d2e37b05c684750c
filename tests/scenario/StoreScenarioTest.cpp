/*
 * Plays the shop tab from stored profiles and checks the labels, the stored amounts and, where it
 * matters, the analytics events or error lines. A test builds a World from Player values, calls
 * OpenShop, presses shop buttons and, for coin packs and videos, calls ClaimReward before looking
 * at the store. The gasoline limit depends on two clocks: SetNow moves the calendar time from
 * which the rest of the window is worked out, while Advance lets the shown countdown tick. Calling
 * OpenShop again on the same World acts as a restart on the same store.
 */
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/rewards/RewardController.h"
#include "game/rewards/KeyAnimation.h"
#include "game/rewards/StoreController.h"
#include "game/rewards/StoreUI.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "MenuQueries.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;
using namespace Testing::Menu;

bool PanelOpen(World& world, InteractivePanels panel) {
    // A panel counts as open only if the shared interactive canvas and its own canvas are both
    // enabled. The enum value is the index, so the order of InteractivePanels must match that of
    // interactiveCanvases.
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    return w.interactive.canvas->Enabled() && w.interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
}

// Loads the game and opens the shop tab.
void OpenShop(World& world) {
    // Loads the scene on every call, so a second call in the same World reads the stored profile
    // again. A failed ASSERT leaves only this helper and not the test.
    world.LoadMain();
    ASSERT_EQ(world.Game().GameState(), GameState::Menu);
    ASSERT_TRUE(Press(world, "TabButtonShop"));
}

TEST(StoreScenario, ASilverKeyOpensTheSilverBoxWithoutBulletsAndTheShelfShowsThePriceAgain) {
    // A key is used before bullets, also when the bullets would pay.
    for (const int bullets : {0, 100}) {
        // With 0 bullets the key is the only means of paying; with 100 the bullets must stay
        // untouched all the same.
        World world(Player({{"SilverKey", 1}, {"Bullets", bullets}}));
        OpenShop(world);
        EXPECT_TRUE(Shown(world, "StoreBoxKey0"));
        EXPECT_EQ(TextOf(world, "StoreBoxKeyCount0"), "x1");
        EXPECT_FALSE(Shown(world, "StoreBoxPrice0")) << "the bullet tag is hidden while a key is held";
        // The key is silver, so the next box keeps its bullet price.
        EXPECT_TRUE(Shown(world, "StoreBoxPrice1"));
        ASSERT_TRUE(Press(world, "StoreBox0"));
        ASSERT_TRUE(PanelOpen(world, InteractivePanels::BoxPopUp));
        EXPECT_EQ(TextOf(world, "BoxPopUpCost"), "x1");
        EXPECT_EQ(Named(world, "BoxPopUpCostIcon").GetComponent<Engine::Image>()->Sprite(), "key_silver");
        EXPECT_EQ(Named(world, "BoxPopUpIcon").GetComponent<Engine::Image>()->Sprite(), "box_silver");
        EXPECT_EQ(TextOf(world, "BoxPopUpName"), "Silver box");
        ASSERT_TRUE(Press(world, "BoxPopUpOpen"));
        EXPECT_EQ(Stored(world, "SilverKey"), 0);
        // Compared with the starting amount, so in the run with 100 bullets any charge on top of
        // the key would show.
        EXPECT_EQ(Stored(world, "Bullets"), bullets);
        EXPECT_EQ(Stored(world, "SilverBoxBoughtCount"), 0) << "a box opened with a key is not bought";
        EXPECT_FALSE(Shown(world, "StoreBoxKey0"));
        EXPECT_TRUE(Shown(world, "StoreBoxPrice0"));
        EXPECT_EQ(TextOf(world, "StoreBoxKeyCount0"), "x1") << "the hidden label keeps its last count";
        // With 0 bullets, an attempt to pay in bullets would have raised this count.
        EXPECT_EQ(world.Game().NotEnoughBulletsUIAnimation()->Count(), 0);
        // All events since the start are searched, since a box opened with a key must not be
        // reported as a purchase.
        const auto events = world.AnalyticsEvents();
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const std::string& e) { return e.starts_with("box_"); }),
                  0);
    }
}

TEST(StoreScenario, ExactlyTheGoldenPriceBuysTheGoldenBoxAndOneBulletLessBuysNothing) {
    const int price = 60; // the shipped golden box
    {
        // Two golden boxes are already on record, so this purchase is the third: the stored count
        // goes to 3 and the event name ends in that new total.
        World world(Player({{"Bullets", price}, {"GoldBoxBoughtCount", 2}}));
        OpenShop(world);
        // Ties the number above to the shipped price; if the data changes, the test stops here
        // instead of failing in the sums that follow.
        ASSERT_EQ(world.Game().StoreController()->BoxPrices()[1], price);
        ASSERT_TRUE(Press(world, "StoreBox1"));
        EXPECT_EQ(TextOf(world, "BoxPopUpCost"), std::to_string(price));
        EXPECT_EQ(Named(world, "BoxPopUpCostIcon").GetComponent<Engine::Image>()->Sprite(), "bullet");
        EXPECT_EQ(Named(world, "BoxPopUpCost").GetComponent<Engine::Text>()->GetColor(),
                  StoreUI::kDefaultColor);
        ASSERT_TRUE(Press(world, "BoxPopUpOpen"));
        EXPECT_EQ(Stored(world, "Bullets"), 0);
        EXPECT_EQ(Stored(world, "GoldBoxBoughtCount"), 3);
        const auto events = world.AnalyticsEvents();
        EXPECT_NE(std::find(events.begin(), events.end(), "box_GoldenBox_3"), events.end());
    }
    {
        // With 59 bullets against a price of 60, this is the nearest case that must be refused.
        World world(Player({{"Bullets", price - 1}}));
        OpenShop(world);
        ASSERT_TRUE(Press(world, "StoreBox1"));
        // The cost shows that it cannot be paid as soon as the pop-up opens, but the button can
        // still be pressed and has to refuse by itself.
        EXPECT_EQ(Named(world, "BoxPopUpCost").GetComponent<Engine::Text>()->GetColor(), StoreUI::kCantBuy);
        ASSERT_TRUE(Press(world, "BoxPopUpOpen"));
        EXPECT_EQ(Stored(world, "Bullets"), price - 1);
        EXPECT_EQ(Stored(world, "GoldBoxBoughtCount"), 0);
        // The refusal is shown once, and neither the bullets nor the bought count may have changed
        // by then.
        EXPECT_EQ(world.Game().NotEnoughBulletsUIAnimation()->Count(), 1);
        EXPECT_TRUE(PanelOpen(world, InteractivePanels::BoxPopUp)) << "the pop-up stays open";
        // Escape closes it.
        world.Game().UIController()->ActiveBoxPopUp(true);
        ASSERT_TRUE(Press(world, "BoxPopUpClose"));
        EXPECT_FALSE(PanelOpen(world, InteractivePanels::BoxPopUp));
    }
}

TEST(StoreScenario, ACoinPackPaysItsCoinsTimesTheLevelMultiplierAndItsLabelSaysSo) {
    // The first pack pays 1000 coins at levels 9 and 19 and twice that at 25. The label is checked
    // beside the payment, so the two cannot drift apart.
    const struct {
        int maxLevel;
        int coins;
        const char* label;
    } cases[] = {{9, 1000, "1.00K"}, {19, 1000, "1.00K"}, {25, 2000, "2.00K"}};
    for (const auto& c : cases) {
        World world(Player({{"MaxLevel", c.maxLevel}, {"Bullets", 15}, {"Coins", 0}}));
        OpenShop(world);
        EXPECT_EQ(TextOf(world, "CoinPackAmount0"), c.label) << c.maxLevel;
        ASSERT_TRUE(Press(world, "CoinPack0"));
        // The coins arrive as a reward that must be claimed before the stored amount is read.
        ClaimReward(world);
        EXPECT_EQ(Stored(world, "Coins"), c.coins) << c.maxLevel;
        // 15 bullets less the price of 10 leaves 5, too few for the second press below.
        EXPECT_EQ(Stored(world, "Bullets"), 5) << c.maxLevel;
        // The button still takes the press, but no reward follows, so there is nothing to claim
        // this time.
        ASSERT_TRUE(Press(world, "CoinPack0")) << c.maxLevel;
        EXPECT_EQ(Stored(world, "Coins"), c.coins) << c.maxLevel << ": 5 bullets do not buy a pack of 10";
        EXPECT_EQ(world.Game().NotEnoughBulletsUIAnimation()->Count(), 1) << c.maxLevel;
    }
}

TEST(StoreScenario, AGasolinePackPaysItsUnitsForItsPrice) {
    // The gasoline shelf is checked with HasGasoline set, and the 20 bullets are exactly the
    // price, so the purchase ends at 0.
    World world(Player({{"HasGasoline", 1}, {"Bullets", 20}, {"Gasoline", 0}}));
    OpenShop(world);
    ASSERT_TRUE(Shown(world, "GasolineShelf"));
    ASSERT_TRUE(Press(world, "GasolinePack1"));
    // Unlike the coin packs, the units are in the store right after the press, with no reward to
    // claim.
    EXPECT_EQ(Stored(world, "Gasoline"), 5);
    EXPECT_EQ(Stored(world, "Bullets"), 0);
    EXPECT_EQ(TextOf(world, "GasolinePackAmount1"), "x5");
}

TEST(StoreScenario, TwoVideosReachTheLimitWhoseCountdownOutlivesARestartAndEndsWithItsWindow) {
    World world(Player({{"HasGasoline", 1}, {"Gasoline", 0}}));
    OpenShop(world);
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "0/2");
    EXPECT_FALSE(Shown(world, "GasolineLimit"));
    ASSERT_TRUE(Press(world, "GasolineVideo"));
    ClaimReward(world);
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "1/2");
    EXPECT_FALSE(Shown(world, "GasolineLimit")) << "the window starts with the second video";
    // A stored "0" means that no window is running; the fallback is the same, so a key not yet
    // written passes as well.
    EXPECT_EQ(world.Store().GetString("TimeForGasoline", "0"), "0");
    ASSERT_TRUE(Press(world, "GasolineVideo"));
    ClaimReward(world);
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "2/2");
    EXPECT_EQ(Stored(world, "Gasoline"), 2);
    EXPECT_TRUE(Shown(world, "GasolineLimit"));
    // The fallback differs here, so the start of the window must really have been written, with
    // the current calendar time.
    EXPECT_EQ(world.Store().GetString("TimeForGasoline", ""), kNow);
    world.Advance(1.5);
    // The window lasts four hours and the countdown ticks once a second: 1.5 seconds hold one
    // tick, which takes it from 04h00m00s to 03h59m59s.
    EXPECT_EQ(TextOf(world, "GasolineTimer"), "03h59m59s");
    // A third video in the window is ignored.
    Press(world, "GasolineVideo");
    // The result of the press above is not checked, because the button may refuse it. Calling the
    // controller directly shows that the limit is kept there too, and not just by the button.
    world.Game().StoreController()->GetGasolineForVideo();
    EXPECT_EQ(Stored(world, "Gasoline"), 2);
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "2/2");

    // Restarted an hour later: the rest of the window.
    world.SetNow("2026-01-15 13:00:00");
    OpenShop(world);
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "2/2");
    EXPECT_TRUE(Shown(world, "GasolineLimit"));
    world.Advance(1.5);
    // One of the four hours has passed on the calendar, so three remain, less one tick.
    EXPECT_EQ(TextOf(world, "GasolineTimer"), "02h59m59s");
    // The countdown's end before the window's (game time runs ahead of the clock) counts on.
    world.Game().StoreController()->OnGasolineTimerEnd();
    // Three hours are left by the calendar, so the end of the countdown alone must not lift the
    // limit.
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "2/2");
    world.Advance(1);
    EXPECT_EQ(TextOf(world, "GasolineTimer"), "02h59m59s") << "counted again from the clock";
    // At the window's end the limit is over.
    world.SetNow("2026-01-15 16:00:00");
    // Exactly four hours after the start the window already counts as over.
    world.Game().StoreController()->OnGasolineTimerEnd();
    EXPECT_EQ(TextOf(world, "GasolineVideoCount"), "0/2");
    EXPECT_FALSE(Shown(world, "GasolineLimit"));

    // A restart after the window shows the counter open again.
    World later(
        Player({{"HasGasoline", 1}, {"GasolineVideoCount", 2}, {"TimeForGasoline", "2026-01-15 07:59:59"}}));
    // This start lies four hours and one second before the current time, so the window has just
    // run out.
    OpenShop(later);
    EXPECT_EQ(TextOf(later, "GasolineVideoCount"), "0/2");
    EXPECT_FALSE(Shown(later, "GasolineLimit"));
    // Loading clears the old start as well as the counter, so the next videos count towards a new
    // window.
    EXPECT_EQ(later.Store().GetString("TimeForGasoline", ""), "0");
    ASSERT_TRUE(Press(later, "GasolineVideo"));
    EXPECT_EQ(TextOf(later, "GasolineVideoCount"), "1/2");
    EXPECT_TRUE(later.ErrorLines().empty());
}

TEST(StoreScenario, AClockSetBackOrForwardOrAnUnreadableStartGivesASoundLimit) {
    // A start in the future or one that cannot be read is replaced by the current time, which
    // gives a full new window and one error line. A start a year back is simply a window long
    // over, so it ends without an error.
    const struct {
        const char* what;
        std::string stored;
        const char* counter;
        const char* countdown; // after the first tick, or "" when the limit is over
        std::string storedAfter;
        size_t errors;
    } cases[] = {
        {"a start later than now", "2026-01-15 14:00:00", "2/2", "03h59m59s", kNow, 1},
        {"a start that cannot be read", "yesterday", "2/2", "03h59m59s", kNow, 1},
        {"a clock moved far forward", "2025-01-15 12:00:00", "0/2", "", "0", 0},
    };
    for (const auto& c : cases) {
        World world(Player({{"HasGasoline", 1}, {"GasolineVideoCount", 2}, {"TimeForGasoline", c.stored}}));
        OpenShop(world);
        // Checked before any time passes: the stored start is already put right by the time the
        // shop is open, not at the first tick.
        EXPECT_EQ(TextOf(world, "GasolineVideoCount"), c.counter) << c.what;
        EXPECT_EQ(world.Store().GetString("TimeForGasoline", ""), c.storedAfter) << c.what;
        world.Advance(1.5);
        EXPECT_EQ(Shown(world, "GasolineLimit"), std::string(c.countdown) != "") << c.what;
        if (std::string(c.countdown) != "") {
            EXPECT_EQ(TextOf(world, "GasolineTimer"), c.countdown) << c.what;
        }
        // The exact count shows that a bad start is reported once, and that repairing it keeps
        // later ticks from reporting it again.
        EXPECT_EQ(world.ErrorLines().size(), c.errors) << c.what;
    }
}

TEST(StoreScenario, TheBoxInfoTellsWhatEachBoxHoldsAndClosesWithEscape) {
    World world(Player({}));
    OpenShop(world);
    ASSERT_TRUE(Press(world, "StoreBoxInfo2"));
    EXPECT_TRUE(PanelOpen(world, InteractivePanels::BoxInfoPopUp));
    EXPECT_EQ(TextOf(world, "BoxInfoText"), "What the Legendary box can hold");
    EXPECT_TRUE(Shown(world, "BoxInfoPanel2"));
    EXPECT_TRUE(Shown(world, "BoxInfoBullets2"));
    // The pop-up is shared by the boxes, so only the panel of the box asked about may show.
    EXPECT_FALSE(Shown(world, "BoxInfoPanel0"));
    ASSERT_TRUE(Press(world, "BoxInfoClose"));
    EXPECT_FALSE(PanelOpen(world, InteractivePanels::BoxInfoPopUp));
    // The panel itself must be switched off, not just hidden along with the pop-up, or it would
    // still be there when the info for another box opens.
    EXPECT_FALSE(Named(world, "BoxInfoPanel2").ActiveSelf());
    // No key is sent here: the test checks that each close button is bound to Back, and the press
    // above has shown what the info pop-up's button does.
    EXPECT_EQ(Named(world, "BoxInfoClose").GetComponent<Engine::Shortcut>()->Key(),
              Engine::ShortcutKey::Back);
    EXPECT_EQ(Named(world, "BoxPopUpClose").GetComponent<Engine::Shortcut>()->Key(),
              Engine::ShortcutKey::Back);
}

TEST(StoreScenario, AHeldKeyPulsesInTheMenuStopsInBattleAndPulsesAgainBackInTheMenu) {
    World world(Player({{"GoldKey", 2}}));
    OpenShop(world);
    EXPECT_EQ(TextOf(world, "StoreBoxKeyCount1"), "x2");
    const StoreUI::Widgets& shelf = world.Game().UIController()->StoreUI()->GetWidgets();
    // This reference is used across StartGame and Menu, so the key's animation must be the same
    // living object throughout.
    KeyAnimation& key = *shelf.keysAnims[1];
    world.Advance(2.5);
    EXPECT_TRUE(key.Pulsing()) << "the shake repeats in the menu";
    // Index 0 is the silver key, which this profile does not hold.
    EXPECT_FALSE(shelf.keysAnims[0]->Pulsing()) << "no silver key, no pulse";
    world.Game().StartGame();
    world.Advance(1.5);
    EXPECT_FALSE(key.Pulsing()) << "the loop ends outside the menu";
    world.Game().Menu();
    world.AdvanceRealtime(0.1);
    // The pulse has to be back almost at once after the return, without the longer wait used
    // above.
    EXPECT_TRUE(key.Pulsing());
}

} // namespace
} // namespace Game
