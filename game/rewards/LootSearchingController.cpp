#include "game/rewards/LootSearchingController.h"

namespace Game {

void LootSearchingController::SetLoot() {}

void LootSearchingController::ResetLoot() {}

void LootSearchingController::GotLoot(int /*index*/) {}

} // namespace Game
