/*
 * Checks what a battle pays in caps and coins for kills and for new waves, and in which order
 * paying, starting a wave and saving happen. Income builds a quiet battle; a test then overwrites
 * the profit improvements with known amounts and reports kills or begins waves through the game
 * itself. Results are read from MoneyController, the on-screen texts and the store. The
 * improvements have to be set before the kill or wave that is meant to pay them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/ProfitController.h"
#include "game/economy/MoneyController.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"
#include "game/ui/CounterTextAnimation.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/Decimal.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;
using Testing::BattleOptions;
using Testing::WorldOptions;

// The stage goes into the profile before the battle is built from it. In these tests stage 0 earns
// no coin bonus, while stages 1 and 3 do.
WorldOptions ProfitStage(int stage) {
    WorldOptions options = BattleOptions();
    options.profile["ImproveProfitIndex"] = stage;
    return options;
}

struct Income {
    Battle b;

    explicit Income(WorldOptions options = BattleOptions()) : b(std::move(options)) { b.Quiet(); }

    // Hands out a reference into the running battle's improvements, so assigning to it changes
    // what the next bonus pays.
    Decimal& Profit(ImproveProfit value) {
        return b.Game().ImproveController()->ProfitImprovesInGame()[static_cast<size_t>(value)];
    }
    ProfitController& Profits() { return *b.Game().Owner().GetComponent<ProfitController>(); }
    MoneyController& Money() { return *b.Game().MoneyController(); }
    // A zombie's report of its death by the survivor's hand, paying nothing of its own.
    void Kill() { b.Game().SetZombieDeath(ZombieType::Simple, 0, 0, nullptr); }
    const Engine::Text& AddedCaps() { return b.Game().GameUI()->GetWidgets().capsCounter->Added(); }
    const Engine::Text& AddedCoins() { return *b.Game().UIController()->GetWidgets().addedCoinsText; }
};

TEST(Income, EveryTwentyFifthKillPaysTheKillBonusTimesTheCapsMultiplier) {
    Income in;
    // The fraction is dropped before the multiplier is applied: 3.7 becomes 3, and 3 times 2 pays
    // 6. Multiplying first would give 7.4 and pay 7.
    in.Profit(ImproveProfit::CapsPer25Enemies) = Decimal::FromFloat(3.7f);
    in.b.Game().SetCapsMulty(2);
    std::vector<int> paidAt;
    for (int kill = 1; kill <= 50; ++kill) {
        const int before = in.Money().CapsCount();
        in.Kill();
        const int paid = in.Money().CapsCount() - before;
        if (paid != 0) {
            EXPECT_EQ(paid, 6) << "kill " << kill;
            EXPECT_EQ(in.AddedCaps().Value(), "+6") << "kill " << kill;
            EXPECT_TRUE(in.AddedCaps().Owner().ActiveSelf()) << "kill " << kill;
            paidAt.push_back(kill);
        }
    }
    EXPECT_EQ(paidAt, (std::vector<int>{25, 50}));
    EXPECT_EQ(in.b.Game().GameUI()->GetWidgets().currentGameMoney->Value(), "12");
}

// The kill counts live as long as the scene: a run's last kills count towards the next run's bonus.
TEST(Income, KillsOfOneRunCountTowardsTheNextRunsFirstBonus) {
    Income in;
    for (int kill = 0; kill < 20; ++kill) {
        in.Kill();
    }
    in.b.Game().EndGame();
    in.b.Game().Menu();
    in.b.Game().StartGame();
    in.b.Quiet();
    // The 20 kills of the first run and the next four make 24, one short of the bonus; the fifth
    // is the 25th and pays these 4 caps.
    in.Profit(ImproveProfit::CapsPer25Enemies) = Decimal(4);
    ASSERT_EQ(in.Money().CapsCount(), 0);
    for (int kill = 0; kill < 4; ++kill) {
        in.Kill();
    }
    EXPECT_EQ(in.Money().CapsCount(), 0);
    in.Kill();
    EXPECT_EQ(in.Money().CapsCount(), 4);
}

TEST(Income, CoinBonusesNeedTheProfitPanelWhileCapsBonusesAlwaysPay) {
    const struct {
        int stage;
        int coinsAfter25;
        int coinCountAfter30;
    } cases[] = {{0, 0, 0}, {1, 5, 5}, {3, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        Income in(ProfitStage(c.stage));
        in.Profit(ImproveProfit::CapsPer25Enemies) = Decimal(2);
        in.Profit(ImproveProfit::CoinsPer25Enemies) = Decimal::FromFloat(5.99f);
        for (int kill = 0; kill < 25; ++kill) {
            in.Kill();
        }
        EXPECT_EQ(in.Money().CapsCount(), 2);
        EXPECT_EQ(in.Money().CoinsInGameCount(), c.coinsAfter25);
        for (int kill = 0; kill < 5; ++kill) {
            in.Kill();
        }
        // The 25th kill starts the count again, so 30 kills leave 5. At stage 0 the coin count
        // stays at 0, so kills made there are not saved up for later, while the ammo count runs at
        // each stage tested.
        EXPECT_EQ(in.Profits().KilledForCoins(), c.coinCountAfter30);
        EXPECT_EQ(in.Profits().KilledForAmmo(), 5);
    }
}

TEST(Income, EachNewWavePaysTheWholePartOfTheWaveIncomeWithoutTheMultiplier) {
    const struct {
        int stage;
        int caps;
        int coins;
    } cases[] = {{0, 12, 0}, {1, 12, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        Income in(ProfitStage(c.stage));
        in.Profit(ImproveProfit::CapsPerWave) = Decimal::FromFloat(12.9f);
        in.Profit(ImproveProfit::CoinsPerWave) = Decimal::FromFloat(3.5f);
        // The multiplier is set to show that wave income ignores it: 12.9 caps pay 12, not 36, and
        // 3.5 coins pay 3.
        in.b.Game().SetCapsMulty(3);
        // A run's first wave pays nothing: the run starts it again as its start does.
        in.b.Waves().SetIndexes(0);
        in.b.Game().SetNewWave(true, false);
        EXPECT_EQ(in.Money().CapsCount(), 0);
        EXPECT_EQ(in.Money().CoinsInGameCount(), 0);
        const int level = in.b.Waves().GameWaveIndex();
        in.b.Game().SetNewWave(false, false);
        ASSERT_EQ(in.b.Waves().GameWaveIndex(), level + 1);
        EXPECT_EQ(in.Money().CapsCount(), c.caps);
        EXPECT_EQ(in.Money().CoinsInGameCount(), c.coins);
        EXPECT_EQ(in.AddedCaps().Value(), "+12");
        if (c.coins > 0) {
            EXPECT_EQ(in.AddedCoins().Value(), "+3");
        }
    }
}

// A chapter's last level cleared pays its wave income only when the next chapter's first wave begins.
TEST(Income, TheFirstWaveAfterAChapterPassagePaysThePreviousWavesIncome) {
    // Read from the game data, so the test follows a change in the first chapter's length.
    const int chapterEnd = LoadGameData(DefaultDataDir()).chapters.needLevelsForNewChapter.front();
    Income in;
    in.Profit(ImproveProfit::CapsPerWave) = Decimal(7);
    in.b.Waves().SetIndexes(chapterEnd - 1);
    in.b.Game().SetNewWave(false, false);
    ASSERT_EQ(in.b.Waves().GameWaveIndex(), chapterEnd);
    // Read once the chapter's last wave has begun, so whatever that wave's start paid is already
    // in the baseline and the 7 at the end belongs to the passage alone.
    const int caps = in.Money().CapsCount();
    in.b.Game().SetNewWave(false, false); // the passage: no wave, no income yet
    EXPECT_EQ(in.Money().CapsCount(), caps);
    // The next chapter's first wave begins between 6 and 7 seconds after the passage starts.
    // Checking on both sides of that moment catches income paid early.
    in.b.world.Advance(6);
    EXPECT_EQ(in.Money().CapsCount(), caps);
    in.b.world.Advance(1);
    ASSERT_EQ(in.b.Waves().GameWaveIndex(), chapterEnd + 1);
    EXPECT_EQ(in.Money().CapsCount(), caps + 7);
}

// The wave's income is saved with the wave it opens; the kill that cleared the wave is paid after.
TEST(Income, TheWaveClearedByAKillIsPaidBeforeTheNewWaveIsSaved) {
    Income in;
    in.Profit(ImproveProfit::CapsPerWave) = Decimal(7);
    const int zombies = in.b.Waves().CurrentWave().AllZombieCount();
    for (int kill = 1; kill < zombies; ++kill) {
        in.Kill();
    }
    const int level = in.b.Waves().GameWaveIndex();
    // This last kill carries 2 caps of its own. The new wave pays 7 and is saved with 7, and only
    // then are the 2 added, which makes 9.
    in.b.Game().SetZombieDeath(ZombieType::Simple, 2, 0, nullptr);
    EXPECT_EQ(in.b.Waves().GameWaveIndex(), level + 1);
    EXPECT_EQ(in.b.world.Store().GetInt("CapsInGame", -1), 7);
    EXPECT_EQ(in.Money().CapsCount(), 9);
}

} // namespace
} // namespace Game
