#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

// The chapters' scenery and towers.
class EnvironmentManager : public Engine::Component {
public:
    void SetEnv(int env);
    void SetTower(int chaapterIndex, bool IsActive);
    void SetTowers(std::vector<Engine::GameObject*> towers) { _towers = std::move(towers); }
    int32_t CurrentEnv() const { return _env; }

private:
    std::vector<Engine::GameObject*> _towers;
    int32_t _env = -1;
};

} // namespace Game
