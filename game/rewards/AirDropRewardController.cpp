#include "game/rewards/AirDropRewardController.h"

namespace Game {

void AirDropRewardController::CheckAirDrop() {
    ++_levelCounter;
}

void AirDropRewardController::ResetAirDrop() {
    _levelCounter = 0;
}

void AirDropRewardController::DeactivateBoxOnComplete() {}

void AirDropRewardController::GetAirDropReward() {}

} // namespace Game
