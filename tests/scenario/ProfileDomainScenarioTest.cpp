/*
 * Starts the game from stored profiles whose numbers sit at the limits of an int or whose values
 * make no sense, and checks that play goes on with usable ones. A case builds its profile with
 * Veteran or InTheMiddleOfARun, loads the main scene, plays through the GameController and then
 * reads the store, the analytics events, the widgets or the error lines. Amounts and counters have
 * to stop at the limit instead of wrapping. A damaged value has to be reported in one error line,
 * and the cases that play on also expect a sound value to be written in its place.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/WaveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
#include "game/cards/CardsController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/ui/UIController.h"
#include "platform/KeyValueStore.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A player past both tutorials, with the given keys on top.
WorldOptions Veteran(std::map<std::string, std::variant<int, std::string>> keys = {}) {
    // Assignment lets a given key replace one of the two tutorial flags, so a caller can also
    // switch a tutorial back on.
    WorldOptions options;
    options.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}};
    for (auto& [key, value] : keys) {
        options.profile[key] = value;
    }
    return options;
}

// The same player in the middle of a run at level 3, which the game resumes by itself.
WorldOptions InTheMiddleOfARun(std::map<std::string, std::variant<int, std::string>> keys = {}) {
    // emplace leaves a key alone if the caller has already given it. With {"GameDifficulty", 9}
    // passed in, the profile keeps 9 and the 1 below is dropped.
    keys.emplace("IsRunCompleted", 0);
    // The index counts from 0, so 2 is level 3.
    keys.emplace("LastLevelIndex", 2);
    keys.emplace("GameDifficulty", 1);
    keys.emplace("CurrentHealth", std::string("50"));
    return Veteran(std::move(keys));
}

void ResumeTheRun(World& world) {
    world.LoadMain();
    world.AdvanceRealtime(0.2);
    // A failed ASSERT leaves just this helper, and the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(world.Game().GameState(), GameState::Play);
}

std::vector<std::string> LinesNaming(const World& world, const std::string& key) {
    std::vector<std::string> lines;
    for (const std::string& line : world.ErrorLines()) {
        // The quotes belong to the search, so looking for "Coins" does not also pick up a line
        // about "CoinsInGame".
        if (line.find("\"" + key + "\"") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

void ClearTheWave(GameController& game) {
    // Counted once before the loop, because the last death moves the game on to the next wave and
    // CurrentWave would then describe another one.
    const int all = game.WaveController()->CurrentWave().AllZombieCount();
    for (int i = 0; i < all; ++i) {
        game.SetZombieDeath(ZombieType::Simple, 1, 1, nullptr);
    }
}

TEST(ProfileDomainScenario, ANegativeLevelRecordCostsOneAnalyticsLinePerLevelPlayed) {
    // Counting up from the record with one event per level would send 100001 events for -100000
    // and over two billion for the other. One event for the level just played is what has to come
    // out.
    for (const char* record : {"[-2147483648,0,0,0,0]", "[-100000,0,0,0,0]"}) {
        World world(Veteran({{"MaxLevelsAnalyticsString", std::string(record)}}));
        world.LoadMain();
        GameController& game = world.Game();
        game.StartGame();
        ClearTheWave(game);
        ASSERT_EQ(game.WaveController()->GameWaveIndex(), 2) << record;
        const auto events = world.AnalyticsEvents();
        EXPECT_EQ(
            std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.find("_max_level_") != std::string::npos; }),
            1)
            << record;
        EXPECT_NE(std::find(events.begin(), events.end(), "Difficulty_1_max_level_1"), events.end())
            << record;
        // The damaged entry is replaced by level 1, and the other four difficulties keep their 0.
        EXPECT_EQ(world.Store().GetString("MaxLevelsAnalyticsString", ""), "[1,0,0,0,0]") << record;
        EXPECT_EQ(LinesNaming(world, "MaxLevelsAnalyticsString").size(), 1u) << record;
        game.EndGame();
        game.Menu();
        EXPECT_EQ(game.GameState(), GameState::Menu);
    }
}

TEST(ProfileDomainScenario, WalletAmountsNearTheLimitStayAtItInsteadOfTurningNegative) {
    // The purse has room for 1 more coin and 2 more caps, and the bank for 10 more coins, so every
    // gain in this case goes past the limit.
    World world(InTheMiddleOfARun(
        {{"CoinsInGame", kMax - 1},
         {"CapsInGame", kMax - 2},
         {"Coins", kMax - 10},
         {"AchivesProgressCountString", std::string("[0,0,2147483000,0,0,0,0,0,0,0,0,0]")}}));
    ResumeTheRun(world);
    GameController& game = world.Game();
    MoneyController& money = *game.MoneyController();
    ASSERT_EQ(money.CoinsInGameCount(), kMax - 1);
    // Both amounts are larger than the room left, whichever of the two counters they go to.
    game.SetZombieDeath(ZombieType::Simple, 5, 3, nullptr);
    EXPECT_EQ(money.CoinsInGameCount(), kMax);
    EXPECT_EQ(money.CapsCount(), kMax);
    // Banking the run, then the one-and-a-half bonus on it, leaves the bank at the limit.
    game.EndGame();
    EXPECT_EQ(world.Store().GetInt("Coins", 0), kMax);
    money.SetX1_5();
    EXPECT_EQ(world.Store().GetInt("Coins", 0), kMax);
    // Spending all of it counts towards the spending achievement, which stops at the limit too.
    money.SetCoinsInMenu(-kMax, false);
    EXPECT_EQ(world.Store().GetInt("Coins", -1), 0);
    // The stored progress of 2147483000 leaves room for 647, so adding the whole bank has to stop
    // at 2147483647.
    EXPECT_EQ(game.AchievementsController()->Progress(AchievementType::Spend_N_Gold), kMax);
    game.Menu();
    EXPECT_EQ(game.UIController()->GetWidgets().coinsMenuText->Value(), "0");
}

TEST(ProfileDomainScenario, LevelStartCountersAtTheLimitStayThere) {
    // Starting a level adds one to both counters, which here would wrap to a negative number. The
    // event names carry the counters, so a wrap would show there as well as in the store.
    World world(Veteran({{"GameAttempt", kMax}, {"AttemptsString", std::string("[2147483647,0,0,0,0]")}}));
    world.LoadMain();
    world.Game().StartGame();
    EXPECT_EQ(world.AnalyticsEvents(),
              (std::vector<std::string>{"Attempt_2147483647", "Difficulty_1_Attempt_2147483647"}));
    EXPECT_EQ(world.Store().GetInt("GameAttempt", 0), kMax);
    EXPECT_EQ(world.Store().GetString("AttemptsString", ""), "[2147483647,0,0,0,0]");
}

TEST(ProfileDomainScenario, TextUnderAnIntegerKeyIsReportedOnceAndPlaysAsTheDefault) {
    World world(Veteran({{"Coins", std::string("a lot")}}));
    world.LoadMain();
    GameController& game = world.Game();
    EXPECT_EQ(game.UIController()->GetWidgets().coinsMenuText->Value(), "0");
    game.StartGame();
    game.MoneyController()->SetCoinsInGame(40, MoneyTextAnimation::Simple);
    game.EndGame();
    game.Menu();
    // Asked for after a full run and the return to the menu, so that later reads of the same key
    // would show up as extra lines.
    const auto lines = LinesNaming(world, "Coins");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("a lot"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("using its default 0"), std::string::npos) << lines[0];
    // The game's own write replaces the text.
    EXPECT_EQ(world.Store().GetInt("Coins", -1), 40);
    EXPECT_EQ(game.UIController()->GetWidgets().coinsMenuText->Value(), "40");
}

TEST(ProfileDomainScenario, AResumedRunAtAnImpossibleDifficultyPlaysAtTheNearestOne) {
    struct Case {
        int stored;
        int used;
        int multy;
    };
    // Levels run from 1 to 5: 9 comes down to 5 with its multiplier of 100, while 0 and the
    // smallest int come up to 1.
    for (const Case c : {Case{9, 5, 100}, Case{0, 1, 1}, Case{kMin, 1, 1}}) {
        World world(InTheMiddleOfARun({{"GameDifficulty", c.stored}}));
        ResumeTheRun(world);
        DifficultyManager& difficulty = *world.Game().DifficultyManager();
        EXPECT_EQ(difficulty.DifficultyLevel(), c.used) << c.stored;
        EXPECT_EQ(difficulty.GetDifficultyMulty(), c.multy) << c.stored;
        const auto lines = LinesNaming(world, "GameDifficulty");
        ASSERT_EQ(lines.size(), 1u) << c.stored;
        // The line has to give both numbers, the one found and the one used in its place.
        EXPECT_NE(lines[0].find(std::to_string(c.stored)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("using " + std::to_string(c.used)), std::string::npos) << lines[0];
        // The next save writes the level actually played.
        ClearTheWave(world.Game());
        // Finishing a wave saves the run, and the corrected level is what must reach the store.
        EXPECT_EQ(world.Store().GetInt("GameDifficulty", 0), c.used) << c.stored;
    }
}

TEST(ProfileDomainScenario, OneBadCardEntryKeepsEveryOtherCard) {
    // NONE is the one member that names no card. It stands in the middle of the map, so a reader
    // that stopped there would lose the cards after it.
    World world(Veteran(
        {{"CardLevelString",
          std::string(R"({"Attack":2,"Health":0,"NONE":1,"AttackSpeed":-1,"AttackRange":-1,)"
                      R"("Regeneration":-1,"Caps":3,"CriticalAttackChance":-1,"SlowDown":-1,)"
                      R"("Paralysis":-1,"EnemiesMoveBack":-1,"ChanceToRevive":-1,"InstantKill":1})")}}));
    world.LoadMain();
    // The collection read the map at start; only the bad member is lost.
    const CardsController& cards = *world.Game().CardsController();
    EXPECT_EQ(cards.CardLevel(CardsType::Attack), 2);
    // Level 0 must survive as 0 and not turn into -1, which is a different stored level.
    EXPECT_EQ(cards.CardLevel(CardsType::Health), 0);
    EXPECT_EQ(cards.CardLevel(CardsType::AttackSpeed), -1);
    EXPECT_EQ(cards.CardLevel(CardsType::Caps), 3);
    EXPECT_EQ(cards.CardLevel(CardsType::InstantKill), 1);
    const auto lines = LinesNaming(world, "CardLevelString");
    // The -1 levels are ordinary values here, so they must not add lines of their own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NONE"), std::string::npos) << lines[0];
}

} // namespace
} // namespace Game
