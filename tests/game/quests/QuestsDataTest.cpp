/*
 * Checks the loading of the daily quests, the achievements and their rewards. The first test loads
 * the shipped files through LoadGameData and compares them with a table kept in the code, so a
 * change of a quest's target in the data has to be made here too. The second gives LoadQuestsData
 * a broken fixture beside a shipped file and expects a DataError that names the file, the record
 * and the field.
 */
#include "game/quests/QuestsData.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"

namespace Game {
namespace {

TEST(QuestsData, TheShippedCataloguesHoldEveryQuestKindAndTwelveLadders) {
    const QuestsData data = LoadGameData(DefaultDataDir()).quests;
    // Each kind once, with the target its name carries.
    const std::pair<DailyQuestType, int> targets[] = {
        {DailyQuestType::Kill_100_Enemies, 100},
        {DailyQuestType::Kill_50_Enemies, 50},
        {DailyQuestType::Kill_25_Enemies, 25},
        {DailyQuestType::Survive_5_Levels, 5},
        {DailyQuestType::Survive_3_Levels, 3},
        {DailyQuestType::Kill_2_Bosses, 2},
        {DailyQuestType::Kill_1_Boss, 1},
        {DailyQuestType::Upgrade_3_Skills, 3},
        {DailyQuestType::Upgrade_1_Skill, 1},
        {DailyQuestType::Play_2_Games, 2},
        {DailyQuestType::Play_1_Game, 1},
        {DailyQuestType::Kill_20_Speede_Zombies, 20},
        {DailyQuestType::Kill_10_Speede_Zombies, 10},
        {DailyQuestType::Spend_250_Coins, 250},
        {DailyQuestType::Spend_150_Coins, 150},
    };
    // Equal sizes here and exactly one match per kind below together rule out missing, repeated
    // and extra quests.
    ASSERT_EQ(data.dailyQuests.size(), std::size(targets));
    for (const auto& [type, target] : targets) {
        int found = 0;
        for (const DailtyQuestData& q : data.dailyQuests) {
            if (q.GetDailyQuestType() == type) {
                ++found;
                EXPECT_EQ(q.Count(), target) << ToString(type);
                EXPECT_FALSE(q.Icon().empty()) << ToString(type);
            }
        }
        EXPECT_EQ(found, 1) << ToString(type);
    }
    size_t longest = 0;
    for (size_t i = 0; i < kAchievementsCount; ++i) {
        // Entry i must hold the kind numbered i, so the array can be indexed by the achievement's
        // type.
        EXPECT_EQ(static_cast<size_t>(data.achievements[i].type), i);
        longest = std::max(longest, data.achievements[i]._achievementsCount.size());
    }
    // Strictly more rewards than the longest ladder has thresholds: a ladder of n steps needs at
    // least n + 1 entries in the table.
    EXPECT_GT(data.rewards.size(), longest);
}

TEST(QuestsData, BrokenFilesNameTheirFileRecordAndField) {
    const std::string sound = DefaultDataDir();
    // The record and field are those the loader blames. A reward table that is too short is
    // reported against the thresholds of an achievement whose ladder outgrows it, not against the
    // rewards.
    const struct {
        const char* what;
        std::string quests, achievements, file, record, field;
    } cases[] = {
        {"a catalogue of two", "quests/quests_two_records.json", "", "quests_two_records.json", "quests",
         "count"},
        {"a target of zero", "quests/quests_zero_target.json", "", "quests_zero_target.json",
         "Kill_25_Enemies", "count"},
        {"thresholds out of order", "", "quests/achievements_thresholds_out_of_order.json",
         "achievements_thresholds_out_of_order.json", "Complete_N_Level", "thresholds"},
        {"a reward table shorter than the tiers", "", "quests/achievements_short_rewards.json",
         "achievements_short_rewards.json", "Kill_N_Enemies", "thresholds"},
    };
    for (const auto& c : cases) {
        try {
            // A file name left out of a case falls back to the shipped file, so that a case can
            // break one input and keep the other sound.
            LoadQuestsData(c.quests.empty() ? DataReader(sound, "quests/quests.json")
                                            : DataReader(HOLDOUT_TEST_FIXTURES, c.quests),
                           c.achievements.empty() ? DataReader(sound, "quests/achievements.json")
                                                  : DataReader(HOLDOUT_TEST_FIXTURES, c.achievements));
            // Not fatal, so the cases after an accepted one are still tried.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            for (const std::string& part : {c.file, c.record, c.field}) {
                EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
            }
        }
    }
}

} // namespace
} // namespace Game
