/*
 * Turns the two quest data files into one QuestsData, checking each record as it is read.
 * LoadQuestsData fills the daily catalogue first, then hands the same object to
 * LoadAchievementsData. That one stores the shared rewards table before it reads the ladders,
 * because each ladder's length is checked against the table. A bad value ends in a Fail call that
 * names the field.
 */
#include "game/quests/QuestsData.h"

#include <algorithm>
#include <string_view>

#include "game/scene/DataReader.h"
#include "platform/Localization.h"

namespace Game {

namespace {

constexpr int32_t kMaxTarget = 1000000;
constexpr int32_t kMaxReward = 100000;
// A catalogue of fewer records could never fill three different slots.
constexpr size_t kMinQuests = 3;

std::string Picture(const DataReader::Record& record, std::string_view field) {
    std::string icon = record.String(field);
    if (icon.empty()) {
        record.Fail(field, "no picture named");
    }
    return icon;
}

std::string Term(const DataReader::Record& record, std::string_view field) {
    std::string term = record.String(field);
    if (term.empty()) {
        record.Fail(field, "no localization term");
    }
    return term;
}

} // namespace

// Both terms are looked up on each call and nothing is kept, so a change of language shows the
// next time the name is asked for.
std::string DailtyQuestData::QuestName(const Engine::Localization& loc) const {
    return loc.Get(_questNameLoc1) + " " + std::to_string(_count) + " " + loc.Get(_questNameLoc2);
}

std::vector<DailtyQuestData> LoadDailyQuestsData(const DataReader& file) {
    std::vector<DailtyQuestData> quests;
    for (const DataReader::Record& record : file.Records("quests")) {
        DailtyQuestData q;
        q._dailyQuestTypel = record.Enum<DailyQuestType>(
            "type", [](std::string_view text, DailyQuestType& value) { return TryParse(text, value); });
        q._icon = Picture(record, "icon");
        q._count = record.Int("count", 1, kMaxTarget);
        q._questNameLoc1 = Term(record, "nameLoc1");
        q._questNameLoc2 = Term(record, "nameLoc2");
        quests.push_back(std::move(q));
    }
    if (quests.size() < kMinQuests) {
        // The 3 is spelled out in the message, so it has to change together with kMinQuests.
        file.Fail("quests", "count", "needs at least 3 records, has " + std::to_string(quests.size()));
    }
    return quests;
}

void LoadAchievementsData(const DataReader& file, QuestsData& data) {
    const DataReader::Record root = file.Root();
    // A reward of 0 is accepted here, while thresholds and daily targets start at 1.
    data.rewards = root.IntArray("rewards", 0, kMaxReward);
    const std::vector<DataReader::Record> records = file.Records("achievements");
    if (records.size() != kAchievementsCount) {
        file.Fail("achievements", "count",
                  "needs one record per achievement (12), has " + std::to_string(records.size()));
    }
    for (size_t i = 0; i < records.size(); ++i) {
        const DataReader::Record& record = records[i];
        AchievementData a;
        a.type = record.Enum<AchievementType>(
            "type", [](std::string_view text, AchievementType& value) { return TryParse(text, value); });
        // Row i must hold the type whose number is i. With the count already checked, this also
        // rules out a duplicate or a left-out type.
        if (static_cast<size_t>(a.type) != i) {
            record.Fail("type", "records must follow the achievements' order; expected " +
                                    std::string(ToString(static_cast<AchievementType>(i))));
        }
        a._achievementsCount = record.IntArray("thresholds", 1, kMaxTarget);
        if (a._achievementsCount.empty()) {
            record.Fail("thresholds", "no tier");
        }
        // Thresholds must rise strictly: 10, 20, 20 fails at t = 2, and the message counts tiers
        // from 0. The first tier has nothing before it, so the loop starts at 1.
        for (size_t t = 1; t < a._achievementsCount.size(); ++t) {
            if (a._achievementsCount[t] <= a._achievementsCount[t - 1]) {
                record.Fail("thresholds", "tier " + std::to_string(t) + " is not above the tier before it");
            }
        }
        // The table is read one past the last tier once that tier is claimed.
        if (data.rewards.size() <= a._achievementsCount.size()) {
            // Three tiers with three rewards fail here, since index 3 is read after the third
            // claim; four rewards pass.
            record.Fail("thresholds", std::to_string(a._achievementsCount.size()) +
                                          " tiers need a rewards table of " +
                                          std::to_string(a._achievementsCount.size() + 1) + " entries");
        }
        a._needToResetAchieve = record.Bool("needToResetAchieve");
        a._iconSprite = Picture(record, "icon");
        a._startAchievementNameLoc = Term(record, "startLoc");
        a._endAchievementNameNameLoc = Term(record, "endLoc");
        // The slot index equals the type's number, so the array can be indexed by AchievementType.
        data.achievements[i] = std::move(a);
    }
}

QuestsData LoadQuestsData(const DataReader& quests, const DataReader& achievements) {
    QuestsData data;
    data.dailyQuests = LoadDailyQuestsData(quests);
    LoadAchievementsData(achievements, data);
    return data;
}

} // namespace Game
