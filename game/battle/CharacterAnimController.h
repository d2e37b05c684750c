#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace Engine {
class AimRig;
class Animator;
class Transform;
} // namespace Engine

namespace Game {

enum class CharacterAnimationType : int32_t;

// Plays the survivor's idle, shooting and falling animations, moves the rifle between its two poses and
// blends the aiming rig in while shooting.
class CharacterAnimController : public Engine::Component {
public:
    // Set once by the battle builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Engine::Animator* animator = nullptr;
        Engine::AimRig* mainRig = nullptr;
        Engine::Transform* wepon = nullptr;
        Engine::Transform* weaponStateIdle = nullptr;
        Engine::Transform* weaponStateShoot = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetCharacterAnimation(CharacterAnimationType characterAnimationType);
    void SetWeaponState(Engine::Transform& newState, CharacterAnimationType newCharacterAnimationType);
    void SetRigWeight(bool isOn);
    CharacterAnimationType Current() const { return _currentCharacterAnimationType; }

private:
    Parts _parts;
    bool _isFirstAnim = true;
    bool _isOn = false;
    CharacterAnimationType _currentCharacterAnimationType{4};
};

} // namespace Game
