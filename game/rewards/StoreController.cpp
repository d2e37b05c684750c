#include "game/rewards/StoreController.h"

namespace Game {

void StoreController::GetGasolineForVideo() {}

void StoreController::CheckCoinsPack() {}

} // namespace Game
