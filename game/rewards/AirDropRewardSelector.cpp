#include "game/rewards/AirDropRewardSelector.h"

#include <utility>

#include "game/rewards/RewardLevel.h"
#include "platform/Random.h"

namespace Game {

AirDropRewardSelector::AirDropRewardSelector(AirDropRewardData tables)
    : _rewardsBeforeLevel20(std::move(tables.rewardsBeforeLevel20)),
      _rewardsAfterLevel20(std::move(tables.rewardsAfterLevel20)) {}

const std::vector<AirDropReward>& AirDropRewardSelector::TableFor(int level) const {
    return level < SecondTableLevel ? _rewardsBeforeLevel20 : _rewardsAfterLevel20;
}

AirDropReward AirDropRewardSelector::SelectReward(int level, Engine::Random& random) const {
    return SelectReward(level, random.Value());
}

AirDropReward AirDropRewardSelector::SelectReward(int level, float r) const {
    const std::vector<AirDropReward>& table = TableFor(level);
    // The weights add up to 1 only within the data's tolerance, so a draw past their sum falls to the
    // last entry that can be drawn, paid like any other, rather than to an unscaled first entry.
    const AirDropReward* chosen = &table.front();
    float sum = 0;
    for (const AirDropReward& reward : table) {
        if (reward.Probability() <= 0) {
            continue;
        }
        chosen = &reward;
        sum += reward.Probability();
        if (sum >= r) {
            break;
        }
    }
    AirDropReward result = *chosen;
    if (result.Type() == RewardType::Coins) {
        result.SetCount(RewardLevel::ForLevel(result.Count(), level));
    }
    return result;
}

} // namespace Game
