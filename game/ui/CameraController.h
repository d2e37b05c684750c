#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Game {

class GameSpeedController;

// The one 3D camera: it stands at the menu pose in the menu, glides to the battle pose when a level
// starts and zooms in on a boss that dies. The game controller calls the three moves; the floating
// damage and income texts turn to face CameraTransform. Every move runs on game time.
class CameraController : public Engine::Component {
public:
    // Set once by the scene builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Engine::Camera* camera3D = nullptr;
        Engine::Transform* posForMenu = nullptr;
        Engine::Transform* posForGame = nullptr;
    };
    void SetParts(const Parts& parts);

    void SetMenuPos();
    void SetGamePos();
    void FocusOnBossZombie(Engine::Transform* boss);
    Engine::Transform* CameraTransform() const;

    // The field of view at rest and at the height of the boss close-up.
    static constexpr float RestFieldOfView = 60;
    static constexpr float BossFieldOfView = 30;
    static constexpr float GlideSeconds = 1.5f;
    static constexpr float TurnSeconds = 1;
    static constexpr float HoldSeconds = 1;

protected:
    void Start() override;

private:
    // The running sequence ends where it was going, so no move leaves the lens half zoomed.
    void FinishSequence();

    Engine::Camera* _3DCamera = nullptr;
    Engine::Transform* _posForMenu = nullptr;
    Engine::Transform* _posForGame = nullptr;
    Engine::Transform* _cameraTransform = nullptr;
    GameSpeedController* _gameSpeedController = nullptr;
    Engine::OwnedTween _sec;
};

} // namespace Game
