#include "game/rewards/LootSearchingController.h"

namespace Game {

void LootSearchingController::SetLoot() {}

void LootSearchingController::ResetLoot() {}

} // namespace Game
