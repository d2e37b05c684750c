#include "game/ui/CameraController.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Game {

void CameraController::SetMenuPos() {
    _atGamePos = false;
}

void CameraController::SetGamePos() {
    _atGamePos = true;
}

void CameraController::FocusOnBossZombie(Engine::Transform* /*boss*/) {}

Engine::Transform* CameraController::CameraTransform() const {
    return &GetTransform();
}

} // namespace Game
