/*
 * Checks the air drop's reward tables and the draw made from them. The loading tests compare the
 * shipped tables with expected rewards and require broken ones to be refused by record and field.
 * The selector tests pass a level and a number r from 0 to 1: the level picks the table and scales
 * the coins, and r picks the entry by walking the weights. Passing r directly makes the results
 * repeatable; one check draws through Engine::Random instead.
 */
#include "game/rewards/AirDropRewardSelector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/rewards/AirDropRewardData.h"
#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"
#include "platform/Random.h"

namespace Game {
namespace {

AirDropRewardData ShippedTables() {
    return LoadAirDropRewardData(DataReader(DefaultDataDir(), "rewards/airdrop.json"));
}

TEST(AirDropRewardData, ShippedTablesHoldTheRewardsInOrder) {
    const AirDropRewardData data = ShippedTables();
    const struct {
        const char* table;
        // A reference into data, which is declared before the cases and outlives them.
        const std::vector<AirDropReward>& rewards;
        std::vector<RewardType> types;
        std::vector<int32_t> counts;
    } cases[] = {
        {"before level 20",
         data.rewardsBeforeLevel20,
         {RewardType::Coins, RewardType::Bullets, RewardType::SimpleBoxSilverKey,
          RewardType::GoldenBoxGoldKey, RewardType::LegendaryBoxPinkKey},
         {300, 15, 1, 1, 1}},
        {"from level 20",
         data.rewardsAfterLevel20,
         {RewardType::Coins, RewardType::Bullets, RewardType::Gasoline, RewardType::SimpleBoxSilverKey,
          RewardType::GoldenBoxGoldKey, RewardType::LegendaryBoxPinkKey},
         {300, 15, 2, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Asserted before the loop, which uses one index for the rewards and for the expected
        // lists.
        ASSERT_EQ(c.rewards.size(), c.types.size());
        float sum = 0;
        for (size_t i = 0; i < c.rewards.size(); ++i) {
            EXPECT_EQ(c.rewards[i].Type(), c.types[i]) << i;
            EXPECT_EQ(c.rewards[i].Count(), c.counts[i]) << i;
            sum += c.rewards[i].Probability();
        }
        // Compared with a float tolerance, since adding the weights one by one may round.
        EXPECT_FLOAT_EQ(sum, 1.0f);
    }
}

TEST(AirDropRewardData, BrokenTablesNameTheirRecordAndField) {
    // The character after the record's name is part of the check: a space follows the index of a
    // single entry, while a colon straight after the table's name marks a fault of the table as a
    // whole.
    const struct {
        const char* file;
        std::string record;
        std::string field;
    } cases[] = {
        {"airdrop_unknown_type.json", "rewardsBeforeLevel20[1] ", "'type'"},
        {"airdrop_negative_count.json", "rewardsBeforeLevel20[1] ", "'count'"},
        {"airdrop_negative_weight.json", "rewardsAfterLevel20[2] ", "'probability'"},
        {"airdrop_weights_nothing.json", "rewardsBeforeLevel20:", "nothing"},
        {"airdrop_weights_not_one.json", "rewardsAfterLevel20:", "not 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            LoadAirDropRewardData(DataReader(HOLDOUT_TEST_FIXTURES, std::string("rewards/") + c.file));
            ADD_FAILURE() << "the table was accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find("record " + c.record), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
    // A table with no entry at all has no weight either.
    EXPECT_THROW(
        LoadAirDropRewardData(DataReader::FromText(
            R"({"rewardsBeforeLevel20":[],"rewardsAfterLevel20":[{"type":"Coins","count":1,"probability":1}]})",
            "x.json")),
        DataError);
}

TEST(AirDropRewardSelector, TheDrawWalksTheTableOfTheBestLevel) {
    const AirDropRewardSelector selector(ShippedTables());
    // The pairs of close draws pin the ends of the weights: up to level 19 the coins end between
    // 0.67 and 0.68, from level 20 between 0.52 and 0.53. Coins grow with the level, from 300 at
    // level 19 to 600 at 20 and 900 at 35, while bullets stay at 15 and gasoline at 2. A draw of
    // exactly 1 must still give the last entry.
    const struct {
        int level;
        float r;
        RewardType type;
        int32_t count;
    } cases[] = {
        {1, 0.0f, RewardType::Coins, 300},
        {19, 0.67f, RewardType::Coins, 300},
        {19, 0.68f, RewardType::Bullets, 15},
        {19, 0.88f, RewardType::SimpleBoxSilverKey, 1},
        {19, 0.95f, RewardType::GoldenBoxGoldKey, 1},
        {19, 1.0f, RewardType::LegendaryBoxPinkKey, 1},
        {20, 0.52f, RewardType::Coins, 600},
        {20, 0.53f, RewardType::Bullets, 15},
        {20, 0.8f, RewardType::Gasoline, 2},
        {20, 0.9f, RewardType::SimpleBoxSilverKey, 1},
        {35, 0.1f, RewardType::Coins, 900},
        {35, 1.0f, RewardType::LegendaryBoxPinkKey, 1},
    };
    for (const auto& c : cases) {
        const AirDropReward reward = selector.SelectReward(c.level, c.r);
        EXPECT_EQ(reward.Type(), c.type) << "level " << c.level << ", r " << c.r;
        EXPECT_EQ(reward.Count(), c.count) << "level " << c.level << ", r " << c.r;
    }
}

TEST(AirDropRewardSelector, GasolineComesOnlyFromLevel20) {
    const AirDropRewardSelector selector(ShippedTables());
    // Levels 19 and 20 sit on either side of the switch between the tables; 0 and 40 lie well away
    // from it.
    for (const int level : {0, 19, 20, 40}) {
        int gasoline = 0;
        // The 1001 evenly spaced draws turn a weight into a count: 0.15 of the range covers about
        // 150 steps.
        for (int step = 0; step <= 1000; ++step) {
            const float r = static_cast<float>(step) / 1000.0f;
            gasoline += selector.SelectReward(level, r).Type() == RewardType::Gasoline ? 1 : 0;
        }
        if (level < AirDropRewardSelector::SecondTableLevel) {
            EXPECT_EQ(gasoline, 0) << "level " << level;
        } else {
            // Its weight of 0.15 of the draws, give or take the step.
            EXPECT_NEAR(gasoline, 150, 2) << "level " << level;
        }
    }
    // The scene's own draws reach it too.
    Engine::Random random(7);
    bool drawn = false;
    // The seed is fixed, so the draws repeat from run to run. With a weight of 0.15, a miss in all
    // 200 would have a chance of about 0.85 to the power of 200.
    for (int i = 0; i < 200 && !drawn; ++i) {
        drawn = selector.SelectReward(20, random).Type() == RewardType::Gasoline;
    }
    EXPECT_TRUE(drawn);
}

TEST(AirDropRewardSelector, ADrawPastTheRoundedSumFallsToTheLastEntryScaled) {
    // Weights that miss 1 by rounding, and one that can never be drawn.
    AirDropRewardData data;
    // The weights add up to 0.99995, so a draw of 1 lies past their sum. The entry with weight 0
    // stands first, where a draw of 0 would take it if the walk accepted an empty share.
    data.rewardsBeforeLevel20 = {AirDropReward(RewardType::Gasoline, 2, 0),
                                 AirDropReward(RewardType::Bullets, 15, 0.5f),
                                 AirDropReward(RewardType::Coins, 300, 0.49995f)};
    // Both tables are alike, so levels 5 and 35 differ only in the scaling of the coins.
    data.rewardsAfterLevel20 = data.rewardsBeforeLevel20;
    const AirDropRewardSelector selector(std::move(data));
    EXPECT_EQ(selector.SelectReward(5, 0.0f).Type(), RewardType::Bullets) << "a weight of 0 is never drawn";
    const AirDropReward last = selector.SelectReward(35, 1.0f);
    EXPECT_EQ(last.Type(), RewardType::Coins);
    // The fallback entry is scaled like a regular draw: 300 coins become 900 at level 35.
    EXPECT_EQ(last.Count(), 900);
}

} // namespace
} // namespace Game
