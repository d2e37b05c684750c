#include "game/rewards/RewardController.h"

namespace Game {

void RewardController::OpenBox(BoxType /*boxType*/) {}

void RewardController::SetReward(RewardType rewardType, int count) {
    _lastType = rewardType;
    _lastCount = count;
}

} // namespace Game
