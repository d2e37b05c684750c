/*
 * Drives the aiming rig's weight towards 1 or 0 with a single linear tween and remembers which end
 * was last asked for. The rig must be set and Start must have run before the first real change,
 * since a blend reads both the rig and the game speed.
 */
#include "game/battle/CharacterIKController.h"

#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace Game {

void CharacterIKController::SetMainRig(Engine::AimRig* mainRig) {
    Engine::RequireLinks("CharacterIKController", {{"mainRig", mainRig}});
    _mainRig = mainRig;
}

void CharacterIKController::Start() {
    _gameSpeedController = GameController::Require().GameSpeedController();
}

void CharacterIKController::SetRigWeight(bool isOn) {
    if (isOn == _isOn) {
        return;
    }
    // Holds the requested end, not the finished blend, so repeated requests during a blend don't
    // restart it.
    _isOn = isOn;
    // Game time runs CurrentGameSpeed times faster, so the blend takes the same 0.2 s on the clock.
    const float seconds = static_cast<float>(_gameSpeedController->CurrentGameSpeed()) * BlendSeconds;
    Engine::AimRig& rig = *_mainRig;
    _blend = GetScene()
                 .GetTweens()
                 .Float(rig.Weight(), isOn ? 1.0f : 0.0f, seconds, [&rig](float w) { rig.SetWeight(w); })
                 .SetEase(Engine::Ease::Linear);
}

} // namespace Game
