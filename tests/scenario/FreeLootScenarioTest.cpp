/*
 * Plays the free-loot pop-up in a simulated game and checks the slots shown, the rewards paid and
 * the values stored. OpenLoot loads a World built from a player's stored values and opens the
 * pop-up; the tests then press its buttons or call LootSearchingController directly.
 * LootSearchingAvailableIndex holds the next slot to take, and FreeLoot the time the wait began,
 * or "0" once it has passed. Calling OpenLoot again on the same World after SetNow plays a restart
 * at a later time.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/rewards/RewardController.h"
#include "game/rewards/LootSearchingController.h"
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

// What each slot shows: "open" for the one to take, "tick" or "lock" for the others.
std::string Slots(World& world) {
    std::string marks;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        const bool open = Named(world, "LootTake" + n).ActiveSelf();
        const bool marked = Named(world, "LootMark" + n).ActiveSelf();
        // A slot has to show exactly one of its two objects. Returning a sentence instead of the
        // marks makes the caller's comparison fail with the slot's number in the message.
        if (open == marked) {
            return "slot " + n + " is both open and marked, or neither";
        }
        marks += (i > 0 ? " " : "") +
                 (open ? std::string("open")
                       : Named(world, "LootMark" + n).GetComponent<Engine::Image>()->Sprite());
    }
    return marks;
}

// Loads the game and opens the free-loot pop-up from the battle tab.
void OpenLoot(World& world) {
    world.LoadMain();
    ASSERT_EQ(world.Game().GameState(), GameState::Menu);
    ASSERT_TRUE(Press(world, "FreeLootButton"));
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    ASSERT_TRUE(w.interactiveCanvases[static_cast<size_t>(InteractivePanels::FreeLootPopUp)]->Enabled());
}

TEST(FreeLootScenario, TheSlotsAreTakenInOrderTheFirstPayingCoinsTimesTheMultiplier) {
    World world(Player({{"MaxLevel", 25}, {"Coins", 0}, {"Bullets", 0}}));
    OpenLoot(world);
    EXPECT_EQ(Slots(world), "open lock lock lock lock");
    EXPECT_TRUE(Shown(world, "FreeLootRedDot"));
    EXPECT_TRUE(Shown(world, "LootSlots"));
    EXPECT_FALSE(Shown(world, "LootComeBack"));
    // The labels are read before anything is taken: slot 0 promises 150 and slot 1 promises 7, the
    // amounts that coins and bullets, both starting at 0, hold after the claims below.
    EXPECT_EQ(TextOf(world, "LootPrice0"), "150");
    EXPECT_EQ(TextOf(world, "LootPrice1"), "7");
    EXPECT_EQ(TextOf(world, "LootPrice2"), "600");
    ASSERT_TRUE(Press(world, "LootTake0"));
    ClaimReward(world);
    EXPECT_EQ(Stored(world, "Coins"), 150);
    EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), 1);
    EXPECT_EQ(Slots(world), "tick open lock lock lock");
    // A tap on a slot that is not the next one does nothing, nor does a grant for it.
    world.Game().LootSearchingController()->CheckGetLoot(3);
    // Slot 3 lies ahead of the next one and slot 0 is already taken. CheckGetLoot has to pass over
    // both without logging an error, while GotLoot(3) below logs exactly one.
    world.Game().LootSearchingController()->CheckGetLoot(0);
    EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), 1);
    EXPECT_EQ(Stored(world, "Coins"), 150);
    EXPECT_TRUE(world.ErrorLines().empty());
    world.Game().LootSearchingController()->GotLoot(3);
    EXPECT_EQ(Stored(world, "Bullets"), 0);
    EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), 1);
    EXPECT_EQ(world.ErrorLines().size(), 1u);
    ASSERT_TRUE(Press(world, "LootTake1"));
    ClaimReward(world);
    EXPECT_EQ(Stored(world, "Bullets"), 7);
    EXPECT_EQ(Slots(world), "tick tick open lock lock");
    // Escape closes the pop-up.
    EXPECT_EQ(Named(world, "FreeLootClose").GetComponent<Engine::Shortcut>()->Key(),
              Engine::ShortcutKey::Back);
    ASSERT_TRUE(Press(world, "FreeLootClose"));
    EXPECT_FALSE(world.Game()
                     .UIController()
                     ->GetWidgets()
                     .interactiveCanvases[static_cast<size_t>(InteractivePanels::FreeLootPopUp)]
                     ->Enabled());
}

TEST(FreeLootScenario, TheLastSlotPaysASilverKeyAndStartsAWaitThatOutlivesARestart) {
    World world(Player({{"LootSearchingAvailableIndex", 4}, {"SilverKey", 0}}));
    OpenLoot(world);
    EXPECT_EQ(Slots(world), "tick tick tick tick open");
    // No ClaimReward follows here, unlike for the first two slots: the key must be stored as soon
    // as the button is pressed.
    ASSERT_TRUE(Press(world, "LootTake4"));
    EXPECT_EQ(Stored(world, "SilverKey"), 1);
    EXPECT_EQ(TextOf(world, "StoreBoxKeyCount0"), "x1") << "the store's shelf shows the key";
    EXPECT_FALSE(Shown(world, "LootSlots"));
    EXPECT_TRUE(Shown(world, "LootComeBack"));
    EXPECT_FALSE(Named(world, "FreeLootRedDot").ActiveSelf());
    EXPECT_EQ(world.Store().GetString("FreeLoot", ""), kNow);
    world.Advance(1.5);
    // The whole wait is six hours, so one second off it reads 05h59m59s.
    EXPECT_EQ(TextOf(world, "LootTimer"), "05h59m59s");

    // Two hours later the rest of the wait; its countdown's end before the clock's counts on.
    world.SetNow("2026-01-15 14:00:00");
    OpenLoot(world);
    EXPECT_TRUE(Shown(world, "LootComeBack"));
    world.Advance(1.5);
    EXPECT_EQ(TextOf(world, "LootTimer"), "03h59m59s");
    // The stored start decides, not the call: with about four of the six hours left, SetLoot must
    // neither bring the slots back nor light the red dot.
    world.Game().LootSearchingController()->SetLoot();
    EXPECT_TRUE(Shown(world, "LootComeBack"));
    EXPECT_FALSE(Named(world, "FreeLootRedDot").ActiveSelf());

    // Once the wait has passed the slots are back, with the red dot.
    world.SetNow("2026-01-15 18:00:00");
    // Six hours after the start at 12:00 the wait is over, and loading the game sets the index
    // back to 0 and FreeLoot to "0".
    OpenLoot(world);
    EXPECT_TRUE(Shown(world, "LootSlots"));
    EXPECT_FALSE(Shown(world, "LootComeBack"));
    EXPECT_TRUE(Named(world, "FreeLootRedDot").ActiveSelf());
    EXPECT_EQ(Slots(world), "open lock lock lock lock");
    EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), 0);
    EXPECT_EQ(world.Store().GetString("FreeLoot", ""), "0");
    EXPECT_TRUE(world.ErrorLines().empty());
}

TEST(FreeLootScenario, AClockSetBackOrForwardOrAnUnreadableStartGivesASoundWait) {
    const struct {
        const char* what;
        std::string stored;
        bool waiting;
        std::string storedAfter;
        size_t errors;
    } cases[] = {
        {"a start later than now", "2026-01-15 15:00:00", true, kNow, 1},
        {"a start that cannot be read", "soon", true, kNow, 1},
        {"a clock moved far forward", "2020-01-01 00:00:00", false, "0", 0},
    };
    for (const auto& c : cases) {
        // Index 5 is one past the last slot, so all five are taken. A new World for each case
        // keeps one case's stored values and error lines out of the next.
        World world(Player({{"LootSearchingAvailableIndex", 5}, {"FreeLoot", c.stored}}));
        OpenLoot(world);
        EXPECT_EQ(Shown(world, "LootComeBack"), c.waiting) << c.what;
        EXPECT_EQ(Named(world, "FreeLootRedDot").ActiveSelf(), !c.waiting) << c.what;
        EXPECT_EQ(world.Store().GetString("FreeLoot", ""), c.storedAfter) << c.what;
        EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), c.waiting ? 5 : 0) << c.what;
        world.Advance(1.5);
        if (c.waiting) {
            // A start of 15:00 seen at 12:00 would leave nine hours if taken as it stands. The
            // start is replaced by the present time instead, which gives the full six hours again.
            EXPECT_EQ(TextOf(world, "LootTimer"), "05h59m59s")
                << c.what << ": never more than the whole wait";
        }
        EXPECT_EQ(world.ErrorLines().size(), c.errors) << c.what;
    }
}

} // namespace
} // namespace Game
