/*
 * Swaps the chapter scenery by destroying the old instance and building the next from its resource
 * path, and switches single towers on or off by index.
 */
#include "game/battle/EnvironmentManager.h"

#include "platform/GameObject.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace Game {

std::string EnvironmentManager::EnvironmentPath(int env) {
    return "Environments/Environment" + std::to_string(env + 1);
}

void EnvironmentManager::SetEnv(int env) {
    if (_env != nullptr) {
        GetScene().Destroy(*_env);
        _env = nullptr;
    }
    _envIndex = env;
    _env = GetPlatform().GetResources().Instantiate(EnvironmentPath(env), GetScene());
}

// An index outside the list is ignored; the sign is tested first because a negative value cast to
// size_t would become huge.
void EnvironmentManager::SetTower(int chaapterIndex, bool IsActive) {
    if (chaapterIndex >= 0 && static_cast<size_t>(chaapterIndex) < _towers.size()) {
        _towers[static_cast<size_t>(chaapterIndex)]->SetActive(IsActive);
    }
}

} // namespace Game
