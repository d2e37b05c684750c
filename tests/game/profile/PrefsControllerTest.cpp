/*
 * Checks how PrefsController reads and writes the player's profile on top of the world's key-value
 * store. Most tests put a raw value into the store, read it through the controller and look at
 * both the result and the error lines the world has collected. The rule behind them is that a bad
 * value reads as a default or the nearer bound, is logged under its key and stays in the store as
 * it was. Error lines pile up over a test, so each check takes their number before the read and
 * compares the growth.
 */
#include "game/profile/PrefsController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "platform/KeyValueStore.h"
#include "testing/World.h"

namespace Game {
namespace {

struct Profile : ::testing::Test {
    // The default argument makes this the default constructor that TEST_F needs, while a derived
    // fixture can still pass its own options.
    explicit Profile(Testing::WorldOptions options = {}) : world(std::move(options)) {}
    void SetUp() override { world.LoadMain(); }
    PrefsController& prefs() { return *world.Game().PrefsController(); }
    Testing::World world;
};

TEST_F(Profile, FreshStoreReadsTheNewPlayersDefaults) {
    EXPECT_TRUE(prefs().IsRunCompleted());
    for (bool on : {prefs().IsMusicOn(), prefs().IsSoundOn(), prefs().IsVibrationOn(), prefs().IsBloodOn(),
                    prefs().IsIncomeOn(), prefs().IsHitsOn(), prefs().IsTutorialInGameActive(),
                    prefs().IsTutorialInMenuActive(), prefs().CanRateUS()}) {
        EXPECT_TRUE(on);
    }
    EXPECT_FALSE(prefs().HasGasoline());
    EXPECT_FALSE(prefs().IsGameRevived());
    EXPECT_EQ(prefs().FreeLootTimer(), "0");
    // The default list is not empty: it already has a zero for each of the ten attack upgrades, so
    // callers can index it at once.
    EXPECT_EQ(prefs().ReadIntList(PrefsKeys::AttackImprovesCountersString), std::vector<int32_t>(10, 0));
    const CardMap levels = prefs().ReadCardMap(PrefsKeys::CardLevelString);
    // Asserted because index 11 is read next. A fresh map already lists twelve cards, and -1 is
    // the level of a card with nothing stored.
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[11], (std::pair{CardsType::InstantKill, -1}));
}

TEST_F(Profile, FlagsReadTrueOnlyForOne) {
    // Other non-zero numbers do not count as true here, unlike in a plain conversion to bool: 2
    // and -1 both read as off.
    for (int stored : {2, -1, 0}) {
        world.Store().SetInt("IsMusicOn", stored);
        EXPECT_FALSE(prefs().IsMusicOn()) << stored;
    }
    prefs().SetIsMusicOn(true);
    EXPECT_EQ(world.Store().GetInt("IsMusicOn", 0), 1);
}

// Flags read on every hit are kept between reads; whatever changes the store must show at once.
TEST_F(Profile, FlagsFollowEveryChangeOfTheStore) {
    // This first read matters: it gives the controller a value to keep, which the write behind its
    // back must then replace.
    EXPECT_TRUE(prefs().IsBloodOn());
    world.Store().SetInt("IsBloodOn", 0);
    EXPECT_FALSE(prefs().IsBloodOn());
    EXPECT_TRUE(prefs().IsHitsOn());
    prefs().SetIsHitsOn(false);
    EXPECT_FALSE(prefs().IsHitsOn());
    // With the key gone the flag goes back to its default, true, and not to the last value read.
    world.Store().DeleteKey("IsHitsOn");
    EXPECT_TRUE(prefs().IsHitsOn());
    // A group that throws takes its writes back, and the flag reads as before.
    EXPECT_THROW(world.Store().Atomically([&] {
        // Inside the group its own write is already visible, so the flag reads false until the
        // exception undoes it.
        prefs().SetIsSoundOn(false);
        EXPECT_FALSE(prefs().IsSoundOn());
        throw std::runtime_error("dropped");
    }),
                 std::runtime_error);
    EXPECT_TRUE(prefs().IsSoundOn());
    // This flag was cleared before the group began, so taking the group back must not restore it.
    EXPECT_FALSE(prefs().IsBloodOn());
}

TEST_F(Profile, ListsAreWrittenCompactAndFreeLootUsesItsOwnKey) {
    std::vector<int32_t> counters = prefs().ReadIntList(PrefsKeys::AttackImprovesCountersString);
    counters[0] = 1;
    prefs().WriteIntList(PrefsKeys::AttackImprovesCountersString, counters);
    // The whole list is written back without spaces, the untouched zeros included.
    EXPECT_EQ(prefs().AttackImprovesCountersString(), "[1,0,0,0,0,0,0,0,0,0]");
    prefs().SetFreeLootTimer("2026-01-15 12:00:00");
    EXPECT_EQ(world.Store().GetString("FreeLoot", ""), "2026-01-15 12:00:00");
    // The key in the store is "FreeLoot", although the accessors say FreeLootTimer. Renaming it to
    // match would lose the value players have stored.
    EXPECT_FALSE(world.Store().HasKey("FreeLootTimer"));
}

TEST_F(Profile, BadStoredTextLogsTheKeyUsesTheDefaultAndIsKept) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each text is bad in its own way: a string among integers, an object in place of a list, a
    // card name that does not exist, and words in place of a date.
    const Case cases[] = {{"AttemptsString", "[1,2,\"x\"]"},
                          {"UnlockedAchivesString", "{}"},
                          {"CardLevelString", R"({"Attack":1,"Shotgun":2})"},
                          {"FreeLoot", "yesterday"}};
    for (const Case& c : cases) {
        world.Store().SetString(c.key, c.text);
    }
    const size_t before = world.ErrorLines().size();
    // The four reads follow the order of the cases, because the loop below matches error line i
    // with case i.
    EXPECT_EQ(prefs().ReadIntList(PrefsKeys::AttemptsString), std::vector<int32_t>(5, 0));
    EXPECT_EQ(prefs().ReadIntList(PrefsKeys::UnlockedAchivesString), std::vector<int32_t>(12, 0));
    EXPECT_EQ(prefs().ReadCardMap(PrefsKeys::CardLevelString).size(), 12u);
    // A date has no default to fall back on, so the bad text gives an empty optional.
    EXPECT_FALSE(prefs().ReadDateTime(PrefsKeys::FreeLootTimer).has_value());
    const auto errors = world.ErrorLines();
    ASSERT_EQ(errors.size(), before + 4);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(errors[before + i].find(cases[i].key), std::string::npos) << errors[before + i];
        EXPECT_EQ(world.Store().GetString(cases[i].key, ""), cases[i].text);
    }
}

// Each getter clamps to the range of its own key. For GameDifficulty that is 1 to 5, so a stored 9
// reads as 5 and a stored -4 as 1, while the level and chapter maxima stop at 10000.
TEST_F(Profile, IntegersOutsideTheirDomainReadAsTheNearerBoundWithOneErrorLine) {
    using Getter = int32_t (PrefsController::*)() const;
    struct Case {
        const char* key;
        int stored;
        Getter read;
        int32_t expected;
    };
    const Case cases[] = {
        {"Coins", -50, &PrefsController::Coins, 0},
        {"Bullets", std::numeric_limits<int>::min(), &PrefsController::Bullets, 0},
        {"PinkKey", -1, &PrefsController::PinkKey, 0},
        {"CapsInGame", -7, &PrefsController::CapsInGame, 0},
        {"ActiveChapter", -3, &PrefsController::ActiveChapter, 0},
        {"AvailableChapter", std::numeric_limits<int>::max(), &PrefsController::AvailableChapter, 10000},
        {"MaxLevel", std::numeric_limits<int>::max(), &PrefsController::MaxLevel, 10000},
        {"LastLevelIndex", -2, &PrefsController::LastLevelIndex, 0},
        {"ImproveDeffenceIndex", 5000, &PrefsController::ImproveDeffenceIndex, 100},
        {"GameDifficulty", 9, &PrefsController::GameDifficulty, 5},
        {"GameDifficulty", -4, &PrefsController::GameDifficulty, 1},
        {"ForAllDailyQuestsCompletedCount", 4, &PrefsController::ForAllDailyQuestsCompletedCount, 3},
        {"GameAttempt", -1, &PrefsController::GameAttempt, 0},
    };
    for (const Case& c : cases) {
        world.Store().SetInt(c.key, c.stored);
        // Counted anew for each case, since the lines of earlier cases remain. GameDifficulty
        // comes up twice, and its second bad value must be logged again although the key was
        // reported before.
        const size_t before = world.ErrorLines().size();
        EXPECT_EQ((prefs().*c.read)(), c.expected) << c.key << " " << c.stored;
        const auto errors = world.ErrorLines();
        ASSERT_EQ(errors.size(), before + 1) << c.key;
        // The quotes are part of the search, so a longer key that merely contains this one does
        // not match.
        EXPECT_NE(errors.back().find(std::string("\"") + c.key + "\""), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find("using " + std::to_string(c.expected)), std::string::npos)
            << errors.back();
        // Read again while it stays as it is: no second line, and the stored value is left alone.
        EXPECT_EQ((prefs().*c.read)(), c.expected);
        EXPECT_EQ(world.ErrorLines().size(), before + 1) << c.key;
        EXPECT_EQ(world.Store().GetInt(c.key, 0), c.stored);
    }
    // In the domain, a stored value reads as it is and says nothing.
    const size_t before = world.ErrorLines().size();
    // Coins has a lower bound only in practice: the largest int is still inside its domain and
    // must come back unchanged.
    world.Store().SetInt("Coins", std::numeric_limits<int>::max());
    world.Store().SetInt("GameDifficulty", 3);
    EXPECT_EQ(prefs().Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs().GameDifficulty(), 3);
    EXPECT_EQ(world.ErrorLines().size(), before);
}

TEST_F(Profile, AnIntegerKeyHoldingTextReadsItsDefaultWithOneErrorLineAndKeepsTheText) {
    struct Case {
        const char* key;
        const char* text;
        bool (*read)(const PrefsController&);
        bool expectedTrue;
    };
    // Text is not converted, even when it looks like a number: "12" reads as index 0 and "1" as
    // false. The default decides the result, so "off" leaves the music on. The lambdas give
    // integer and flag getters one signature.
    const Case cases[] = {
        {"Coins", "lots", [](const PrefsController& p) { return p.Coins() == 0; }, true},
        {"LastLevelIndex", "12", [](const PrefsController& p) { return p.LastLevelIndex() == 0; }, true},
        {"IsMusicOn", "off", [](const PrefsController& p) { return p.IsMusicOn(); }, true},
        {"HasGasoline", "1", [](const PrefsController& p) { return p.HasGasoline(); }, false},
    };
    for (const Case& c : cases) {
        world.Store().SetString(c.key, c.text);
        const size_t before = world.ErrorLines().size();
        EXPECT_EQ(c.read(prefs()), c.expectedTrue) << c.key;
        // The second read must give the same answer and add no line, which the count below
        // confirms.
        EXPECT_EQ(c.read(prefs()), c.expectedTrue) << c.key;
        const auto errors = world.ErrorLines();
        ASSERT_EQ(errors.size(), before + 1) << c.key;
        EXPECT_NE(errors.back().find(std::string("\"") + c.key + "\""), std::string::npos) << errors.back();
        // The line quotes the offending text as well as the key.
        EXPECT_NE(errors.back().find(c.text), std::string::npos) << errors.back();
        EXPECT_EQ(world.Store().GetString(c.key, ""), c.text);
    }
}

// A stored number other than 0 and 1 reads as false and is logged once for as long as it stays the
// same.
TEST_F(Profile, FlagsOutsideZeroAndOneAreReportedOnce) {
    world.Store().SetInt("IsBloodOn", 2);
    const size_t before = world.ErrorLines().size();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(prefs().IsBloodOn());
    }
    ASSERT_EQ(world.ErrorLines().size(), before + 1);
    EXPECT_NE(world.ErrorLines().back().find("\"IsBloodOn\" holds 2"), std::string::npos);
    // A different bad value is news again.
    world.Store().SetInt("IsBloodOn", -1);
    // The count is still taken from the first baseline: one line for 2 and one for -1 make two.
    EXPECT_FALSE(prefs().IsBloodOn());
    EXPECT_EQ(world.ErrorLines().size(), before + 2);
}

TEST_F(Profile, ListsAreBoundedInLengthAndEntries) {
    struct Case {
        std::string_view key;
        const char* text;
        std::vector<int32_t> expected;
        size_t errors;
    };
    // Entries are clamped one by one with an error line for each: in [12,13,-1,0,11] the 13
    // becomes 12 and the -1 becomes 0, which makes two lines. A list that is too long is cut and
    // costs one line however many entries go, so seven attempts become five with a single error.
    // The bounds differ by key: -1 is allowed among the daily quests but not among the active
    // cards.
    const Case cases[] = {
        {PrefsKeys::MaxLevelsAnalyticsString, "[-2147483648,3,20000,0,0]", {0, 3, 10000, 0, 0}, 2},
        {PrefsKeys::AttemptsString, "[1,2,3,4,5,6,7]", {1, 2, 3, 4, 5}, 1},
        {PrefsKeys::ActiveCardsTypeString, "[12,13,-1,0,11]", {12, 12, 0, 0, 11}, 2},
        {PrefsKeys::LevelRewardsStateString, "[0,1,2,3]", {0, 1, 2, 2}, 1},
        {PrefsKeys::DailyQuestsItemContString, "[-1,-2,5]", {-1, -1, 5}, 1},
    };
    for (const Case& c : cases) {
        world.Store().SetString(std::string(c.key), c.text);
        const size_t before = world.ErrorLines().size();
        EXPECT_EQ(prefs().ReadIntList(c.key), c.expected) << c.key;
        const auto errors = world.ErrorLines();
        ASSERT_EQ(errors.size(), before + c.errors) << c.key;
        // Every new line must name the key, not just the first one.
        for (size_t i = before; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find(std::string(c.key)), std::string::npos) << errors[i];
        }
        EXPECT_EQ(world.Store().GetString(std::string(c.key), ""), c.text);
    }
}

TEST_F(Profile, ACardMapLosesOnlyItsBadEntriesAndNoneIsNeverWritten) {
    // Attack 3 and Health 1 are the good entries. The other four are an unknown name, NONE, a
    // level that is text and a level below -1.
    world.Store().SetString("CardLevelString",
                            R"({"Attack":3,"Shotgun":2,"Health":1,"NONE":4,"SlowDown":"x","Caps":-9})");
    const size_t before = world.ErrorLines().size();
    const CardMap levels = prefs().ReadCardMap(PrefsKeys::CardLevelString);
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[0], (std::pair{CardsType::Attack, 3}));
    // Health comes right after Attack, so the dropped Shotgun leaves no gap between them.
    EXPECT_EQ(levels[1], (std::pair{CardsType::Health, 1}));
    // Looked up by card, so the check does not depend on where the map places it.
    const auto caps = std::find_if(levels.begin(), levels.end(),
                                   [](const auto& card) { return card.first == CardsType::Caps; });
    ASSERT_NE(caps, levels.end());
    // The stored -9 is raised to -1, the lowest level. SlowDown below also ends at -1, but because
    // its text was no level at all.
    EXPECT_EQ(caps->second, -1);
    EXPECT_EQ(levels[11], (std::pair{CardsType::InstantKill, -1}));
    const auto slowDown = std::find_if(levels.begin(), levels.end(),
                                       [](const auto& card) { return card.first == CardsType::SlowDown; });
    ASSERT_NE(slowDown, levels.end());
    EXPECT_EQ(slowDown->second, -1);
    // The unknown name, NONE, the text and the level below -1, each naming the key.
    const auto errors = world.ErrorLines();
    ASSERT_EQ(errors.size(), before + 4);
    for (size_t i = before; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find("\"CardLevelString\""), std::string::npos) << errors[i];
    }

    // An empty slot's NONE is not a card of the map: writing skips it and the rest reads back.
    prefs().WriteCardMap(PrefsKeys::CurrentCardsCountInLevelString,
                         {{CardsType::Attack, 4}, {CardsType::NONE, 1}, {CardsType::Health, 2}});
    const std::string stored = world.Store().GetString("CurrentCardsCountInLevelString", "");
    EXPECT_EQ(stored.find("NONE"), std::string::npos) << stored;
    const CardMap counts = prefs().ReadCardMap(PrefsKeys::CurrentCardsCountInLevelString);
    // Only a minimum is asserted, because a read can list cards that were never written.
    ASSERT_GE(counts.size(), 2u);
    EXPECT_EQ(counts[0], (std::pair{CardsType::Attack, 4}));
    // Health was written third but reads back second, since NONE between the two was skipped.
    EXPECT_EQ(counts[1], (std::pair{CardsType::Health, 2}));
}

} // namespace
} // namespace Game
