#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class AimRig;
}

namespace Game {

class GameSpeedController;

// Blends the survivor's aiming rig in while shooting and out otherwise, so the arms follow the gun's
// aim. CharacterAnimController asks for the blend; the renderer reads the rig's weight.
class CharacterIKController : public Engine::Component {
public:
    // Required: a missing rig throws Engine::WiringError.
    void SetMainRig(Engine::AimRig* mainRig);
    // Tweens the weight to 1 or 0 over 0.2 s of real time at every game speed; asking for the state the
    // rig is already in changes nothing.
    void SetRigWeight(bool isOn);
    bool IsOn() const { return _isOn; }
    Engine::AimRig* MainRig() const { return _mainRig; }

    // Seconds of game time per unit of game speed that a blend takes.
    static constexpr float BlendSeconds = 0.2f;

protected:
    void Start() override;

private:
    Engine::AimRig* _mainRig = nullptr;
    GameSpeedController* _gameSpeedController = nullptr;
    bool _isOn = false;
    Engine::OwnedTween _blend;
};

} // namespace Game
