#include "game/profile/PrefsController.h"

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "platform/KeyValueStore.h"
#include "testing/World.h"

namespace Game {
namespace {

struct Profile : ::testing::Test {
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
    EXPECT_EQ(prefs().ReadIntList(PrefsKeys::AttackImprovesCountersString), std::vector<int32_t>(10, 0));
    const CardMap levels = prefs().ReadCardMap(PrefsKeys::CardLevelString);
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[11], (std::pair{CardsType::InstantKill, -1}));
}

TEST_F(Profile, FlagsReadTrueOnlyForOne) {
    for (int stored : {2, -1, 0}) {
        world.Store().SetInt("IsMusicOn", stored);
        EXPECT_FALSE(prefs().IsMusicOn()) << stored;
    }
    prefs().SetIsMusicOn(true);
    EXPECT_EQ(world.Store().GetInt("IsMusicOn", 0), 1);
}

TEST_F(Profile, ListsAreWrittenCompactAndFreeLootUsesItsOwnKey) {
    std::vector<int32_t> counters = prefs().ReadIntList(PrefsKeys::AttackImprovesCountersString);
    counters[0] = 1;
    prefs().WriteIntList(PrefsKeys::AttackImprovesCountersString, counters);
    EXPECT_EQ(prefs().AttackImprovesCountersString(), "[1,0,0,0,0,0,0,0,0,0]");
    prefs().SetFreeLootTimer("2026-01-15 12:00:00");
    EXPECT_EQ(world.Store().GetString("FreeLoot", ""), "2026-01-15 12:00:00");
    EXPECT_FALSE(world.Store().HasKey("FreeLootTimer"));
}

TEST_F(Profile, BadStoredTextLogsTheKeyUsesTheDefaultAndIsKept) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {{"AttemptsString", "[1,2,\"x\"]"},
                          {"UnlockedAchivesString", "{}"},
                          {"CardLevelString", R"({"Attack":1,"Shotgun":2})"},
                          {"FreeLoot", "yesterday"}};
    for (const Case& c : cases) {
        world.Store().SetString(c.key, c.text);
    }
    const size_t before = world.ErrorLines().size();
    EXPECT_EQ(prefs().ReadIntList(PrefsKeys::AttemptsString), std::vector<int32_t>(5, 0));
    EXPECT_EQ(prefs().ReadIntList(PrefsKeys::UnlockedAchivesString), std::vector<int32_t>(12, 0));
    EXPECT_EQ(prefs().ReadCardMap(PrefsKeys::CardLevelString).size(), 12u);
    EXPECT_FALSE(prefs().ReadDateTime(PrefsKeys::FreeLootTimer).has_value());
    const auto errors = world.ErrorLines();
    ASSERT_EQ(errors.size(), before + 4);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(errors[before + i].find(cases[i].key), std::string::npos) << errors[before + i];
        EXPECT_EQ(world.Store().GetString(cases[i].key, ""), cases[i].text);
    }
}

} // namespace
} // namespace Game
