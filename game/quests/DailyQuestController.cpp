#include "game/quests/DailyQuestController.h"

#include <algorithm>

namespace Game {

void DailyQuestController::SetTodayQuests(std::vector<DailyQuestType> quests) {
    _todayQuests = std::move(quests);
    _progress.assign(_todayQuests.size(), 0);
}

bool DailyQuestController::HasDailyQuestType(DailyQuestType dailyQuestType) const {
    return std::find(_todayQuests.begin(), _todayQuests.end(), dailyQuestType) != _todayQuests.end();
}

void DailyQuestController::SetProgressDailyQuest(DailyQuestType dailyQuestType, int count,
                                                 bool needToEqualize) {
    for (size_t i = 0; i < _todayQuests.size(); ++i) {
        if (_todayQuests[i] != dailyQuestType || _progress[i] < 0) {
            continue;
        }
        if (needToEqualize) {
            _progress[i] = std::max(_progress[i], count);
        } else {
            _progress[i] += count;
        }
    }
}

void DailyQuestController::SetRewardCoins() {}

} // namespace Game
