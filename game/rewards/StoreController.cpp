#include "game/rewards/StoreController.h"

namespace Game {

void StoreController::CheckCoinsPack() {}

} // namespace Game
