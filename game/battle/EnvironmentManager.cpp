#include "game/battle/EnvironmentManager.h"

#include "platform/GameObject.h"

namespace Game {

void EnvironmentManager::SetEnv(int env) {
    _env = env;
}

void EnvironmentManager::SetTower(int chaapterIndex, bool IsActive) {
    if (chaapterIndex >= 0 && static_cast<size_t>(chaapterIndex) < _towers.size() && _towers[chaapterIndex]) {
        _towers[static_cast<size_t>(chaapterIndex)]->SetActive(IsActive);
    }
}

} // namespace Game
