#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

// The chapters' scenery and towers. One scenery exists at a time, built from the resource
// "Environments/Environment<chapter + 1>"; every chapter's tower is in the scene and only the shown one is
// active. ChapterController calls it; the scene builder registers the sceneries and hands over the towers.
class EnvironmentManager : public Engine::Component {
public:
    static std::string EnvironmentPath(int env);

    void SetEnv(int env);
    void SetTower(int chaapterIndex, bool IsActive);
    void SetTowers(std::vector<Engine::GameObject*> towers) { _towers = std::move(towers); }
    const std::vector<Engine::GameObject*>& Towers() const { return _towers; }
    int32_t CurrentEnv() const { return _envIndex; }
    Engine::GameObject* Env() const { return _env; }

private:
    std::vector<Engine::GameObject*> _towers;
    Engine::GameObject* _env = nullptr;
    int32_t _envIndex = -1;
};

} // namespace Game
