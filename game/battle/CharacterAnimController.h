#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace Engine {
class Animator;
class Transform;
} // namespace Engine

namespace Game {

enum class CharacterAnimationType : int32_t;
class CharacterIKController;

// Plays the survivor's idle, shooting and falling animations, moves the rifle between its two poses and
// has CharacterIKController blend the aiming rig in while shooting. The survivor calls it.
class CharacterAnimController : public Engine::Component {
public:
    // Set once by the battle builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Engine::Animator* animator = nullptr;
        CharacterIKController* characterIKController = nullptr;
        Engine::Transform* wepon = nullptr;
        Engine::Transform* weaponStateIdle = nullptr;
        Engine::Transform* weaponStateShoot = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetCharacterAnimation(CharacterAnimationType characterAnimationType);
    void SetWeaponState(Engine::Transform& newState, CharacterAnimationType newCharacterAnimationType);
    void SetRigWeight(bool isOn);
    CharacterAnimationType Current() const { return _currentCharacterAnimationType; }
    const Parts& GetParts() const { return _parts; }

private:
    Parts _parts;
    bool _isFirstAnim = true;
    CharacterAnimationType _currentCharacterAnimationType{4};
};

} // namespace Game
