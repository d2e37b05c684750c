/*
 * Scales a reward by the whole tens in the profile's best level.
 */
#include "game/rewards/RewardLevel.h"

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "platform/SaturatingMath.h"

namespace Game {

int32_t RewardLevel::GetCurrentReward(int32_t reward) {
    return ForLevel(reward, GameController::Require().PrefsController()->MaxLevel());
}

int32_t RewardLevel::ForLevel(int32_t reward, int32_t maxLevel) {
    if (maxLevel < 10) {
        return reward;
    }
    // The division drops the remainder: 50 at level 39 pays 150.
    return Engine::SaturatingMul(reward, maxLevel / 10);
}

} // namespace Game
