#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// Today's three daily quests: whether a kind is among them, its progress, and the coin rewards that
// depend on progress.
class DailyQuestController : public Engine::Component {
public:
    bool HasDailyQuestType(DailyQuestType dailyQuestType) const;
    // Adds count, or with needToEqualize replaces the progress when count is higher.
    void SetProgressDailyQuest(DailyQuestType dailyQuestType, int count, bool needToEqualize);
    void SetRewardCoins();
    // Today's quests and their progress, in slot order.
    const std::vector<DailyQuestType>& TodayQuests() const { return _todayQuests; }
    const std::vector<int32_t>& Progress() const { return _progress; }
    void SetTodayQuests(std::vector<DailyQuestType> quests);

private:
    std::vector<DailyQuestType> _todayQuests;
    std::vector<int32_t> _progress;
};

} // namespace Game
