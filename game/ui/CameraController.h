#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class Transform;
}

namespace Game {

// The camera's menu and battle positions and the boss close-up.
class CameraController : public Engine::Component {
public:
    void SetMenuPos();
    void SetGamePos();
    void FocusOnBossZombie(Engine::Transform* boss);
    Engine::Transform* CameraTransform() const;
    bool AtGamePos() const { return _atGamePos; }

private:
    bool _atGamePos = false;
};

} // namespace Game
