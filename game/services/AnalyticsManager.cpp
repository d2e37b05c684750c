/*
 * Builds an event name from each milestone's values and hands it to the platform's analytics
 * through Send, the one place that reaches LogEvent. Numbers and enum names become part of the
 * name itself, so each distinct value gives a distinct event.
 */
#include "game/services/AnalyticsManager.h"

#include "platform/Analytics.h"
#include "platform/Platform.h"

namespace Game {

void AnalyticsManager::Send(const std::string& name) {
    GetPlatform().GetAnalytics().LogEvent(name);
}

void AnalyticsManager::GameAttempt(int attempt) {
    Send("Attempt_" + std::to_string(attempt));
}

// The arguments run in the opposite order to the name: attempt 3 at difficulty 2 gives
// "Difficulty_2_Attempt_3".
void AnalyticsManager::GameAttempt(int attempt, int difficult) {
    Send("Difficulty_" + std::to_string(difficult) + "_Attempt_" + std::to_string(attempt));
}

void AnalyticsManager::MaxLevel(int maxLevel, int difficult) {
    Send("Difficulty_" + std::to_string(difficult) + "_max_level_" + std::to_string(maxLevel));
}

void AnalyticsManager::Turorial(TutorialType tutorialType, bool isSkiped) {
    // Unless isSkiped is set, one event goes out, for tutorialType itself. With it set, the loop
    // starts one past tutorialType and includes GoodLuck, so passing GoodLuck sends nothing.
    if (!isSkiped) {
        Send("Tutorial_" + std::string(ToString(tutorialType)));
        return;
    }
    // A completed tutorial reports every step it passed over, up to the last.
    for (int step = static_cast<int>(tutorialType) + 1; step <= static_cast<int>(TutorialType::GoodLuck);
         ++step) {
        Send("Tutorial_" + std::string(ToString(static_cast<TutorialType>(step))));
    }
}

void AnalyticsManager::VideoTypesWatched(std::string_view videoRewardType) {
    // Copied into a std::string because a literal and a string_view cannot be joined with +.
    Send("video_type_" + std::string(videoRewardType));
}

void AnalyticsManager::AllVideoCounts() {
    Send("all_video_count");
}

void AnalyticsManager::UnlockedCardsCells(int index) {
    Send("unlocked_card_cell_" + std::to_string(index));
}

void AnalyticsManager::BoughtBoxes(BoxType boxType, int boxUnlockedCount) {
    Send("box_" + std::string(ToString(boxType)) + "_" + std::to_string(boxUnlockedCount));
}

void AnalyticsManager::EarnVirtualCurrency(RewardType rewardType, int itemCount) {
    Send("store_" + std::string(ToString(rewardType)) + "_" + std::to_string(itemCount));
}

} // namespace Game
