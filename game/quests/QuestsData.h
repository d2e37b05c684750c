#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"

namespace Engine {
class Localization;
}

namespace Game {

class DataReader;

// One quest of the daily catalogue (quests/quests.json). Today's quests are stored as indexes into the
// catalogue, so the records' order is part of the profile's format.
struct DailtyQuestData {
    DailyQuestType _dailyQuestTypel = DailyQuestType::Kill_100_Enemies;
    std::string _icon;
    int32_t _count = 1;
    std::string _questNameLoc1;
    std::string _questNameLoc2;

    DailyQuestType GetDailyQuestType() const { return _dailyQuestTypel; }
    const std::string& Icon() const { return _icon; }
    int32_t Count() const { return _count; }
    // "Kill 25 enemies": the first term, the target, the second term, in the current language.
    std::string QuestName(const Engine::Localization& loc) const;
};

// One achievement's ladder (quests/achievements.json), row i belonging to AchievementType i.
struct AchievementData {
    AchievementType type = AchievementType::Kill_N_Enemies;
    std::vector<int32_t> _achievementsCount; // each tier's threshold, rising
    bool _needToResetAchieve = false;
    std::string _iconSprite;
    std::string _startAchievementNameLoc;
    std::string _endAchievementNameNameLoc;
};

inline constexpr size_t kAchievementsCount = 12;

struct QuestsData {
    std::vector<DailtyQuestData> dailyQuests;
    std::array<AchievementData, kAchievementsCount> achievements;
    // Bullets paid for claiming tier t, shared by all achievements; one entry past the longest ladder.
    std::vector<int32_t> rewards;
};

// The two loaders validate as they read and throw DataError naming file, record and field.
std::vector<DailtyQuestData> LoadDailyQuestsData(const DataReader& file);
void LoadAchievementsData(const DataReader& file, QuestsData& data);
QuestsData LoadQuestsData(const DataReader& quests, const DataReader& achievements);

} // namespace Game
