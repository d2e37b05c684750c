/*
 * Moves one 3D camera between a menu pose, a battle pose and a boss close-up. SetParts must come
 * before the moves, and Start before the close-up, which reads the game speed. The menu pose is
 * set at once, while the other two moves build a tween sequence kept in _sec. Each move first
 * completes the sequence before it, so two of them never drive the camera together.
 */
#include "game/ui/CameraController.h"

#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

// The links are checked before a field is written, so a failed call leaves the earlier wiring as
// it was.
void CameraController::SetParts(const Parts& parts) {
    Engine::RequireLinks("CameraController", {
                                                 {"camera3D", parts.camera3D},
                                                 {"posForMenu", parts.posForMenu},
                                                 {"posForGame", parts.posForGame},
                                             });
    _3DCamera = parts.camera3D;
    _posForMenu = parts.posForMenu;
    _posForGame = parts.posForGame;
    _cameraTransform = &_3DCamera->GetTransform();
}

void CameraController::Start() {
    _gameSpeedController = GameController::Require().GameSpeedController();
}

void CameraController::FinishSequence() {
    _sec.Complete();
}

void CameraController::SetMenuPos() {
    // A glide left running would overwrite the pose set below on its next step.
    FinishSequence();
    _cameraTransform->SetPosition(_posForMenu->Position());
    _cameraTransform->SetEulerAngles(_posForMenu->EulerAngles());
}

void CameraController::SetGamePos() {
    FinishSequence();
    Engine::Tweens& tweens = GetScene().GetTweens();
    Engine::TweenHandle sequence = tweens.Sequence();
    sequence.Append(
        tweens.Move(*_cameraTransform, _posForGame->Position(), GlideSeconds).SetEase(Engine::Ease::Linear));
    // Joined, not appended: the turn runs alongside the move and both end after 1.5 seconds.
    sequence.Join(tweens.RotateQuaternion(*_cameraTransform, _posForGame->Rotation(), GlideSeconds)
                      .SetEase(Engine::Ease::Linear));
    _sec = sequence;
}

void CameraController::FocusOnBossZombie(Engine::Transform* boss) {
    FinishSequence();
    // The zoom takes as many seconds of game time as the speed multiplies it by, so it lasts one second
    // on the clock at every speed; the turns and the hold do not stretch.
    const auto zoomSeconds = static_cast<float>(_gameSpeedController->CurrentGameSpeed());
    Engine::Tweens& tweens = GetScene().GetTweens();
    Engine::Camera& camera = *_3DCamera;
    const auto setFieldOfView = [&camera](float fov) { camera.SetFieldOfView(fov); };
    Engine::TweenHandle sequence = tweens.Sequence();
    // Starts from the constant 60, not from the lens's current value; FinishSequence has already
    // let an earlier zoom end there. At speed 2 each zoom takes 2 game seconds and the hold 1, so
    // the whole runs 5 game seconds, or 2.5 on the clock.
    sequence.Append(tweens.Float(RestFieldOfView, BossFieldOfView, zoomSeconds, setFieldOfView)
                        .SetEase(Engine::Ease::Linear));
    // A kill that names no boss (none is passed for the other kinds) zooms without turning.
    if (boss != nullptr) {
        sequence.Join(
            tweens.LookAt(*_cameraTransform, boss->Position(), TurnSeconds).SetEase(Engine::Ease::Linear));
    }
    sequence.AppendInterval(HoldSeconds);
    sequence.Append(tweens.Float(BossFieldOfView, RestFieldOfView, zoomSeconds, setFieldOfView)
                        .SetEase(Engine::Ease::Linear));
    // Undoes the turn towards the boss while the lens widens.
    sequence.Join(tweens.RotateQuaternion(*_cameraTransform, _posForGame->Rotation(), TurnSeconds)
                      .SetEase(Engine::Ease::Linear));
    _sec = sequence;
}

Engine::Transform* CameraController::CameraTransform() const {
    return _cameraTransform;
}

} // namespace Game
