#pragma once

#include <string>
#include <string_view>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// Turns the game's milestones into bare analytics event names with the values written into the name.
// Keeps no state; events go out whether or not the SDK's dependency check has finished.
class AnalyticsManager : public Engine::Component {
public:
    void GameAttempt(int attempt);
    void GameAttempt(int attempt, int difficult);
    void MaxLevel(int maxLevel, int difficult);
    void Turorial(TutorialType tutorialType, bool isSkiped);
    void VideoTypesWatched(std::string_view videoRewardType);
    void AllVideoCounts();
    void UnlockedCardsCells(int index);
    void BoughtBoxes(BoxType boxType, int boxUnlockedCount);
    void EarnVirtualCurrency(RewardType rewardType, int itemCount);

private:
    void Send(const std::string& name);
};

} // namespace Game
