#include "game/battle/CharacterAnimController.h"

#include "game/flow/enums/Enums.h"
#include "platform/Animation.h"
#include "platform/Transform.h"

namespace Game {

void CharacterAnimController::SetCharacterAnimation(CharacterAnimationType characterAnimationType) {
    switch (characterAnimationType) {
    case CharacterAnimationType::Fall:
        if (_parts.animator != nullptr) {
            _parts.animator->SetTrigger("Falling");
        }
        SetRigWeight(false);
        break;
    case CharacterAnimationType::Shoot:
        if (_parts.weaponStateShoot != nullptr) {
            SetWeaponState(*_parts.weaponStateShoot, characterAnimationType);
        }
        SetRigWeight(true);
        if (_parts.animator != nullptr) {
            _parts.animator->SetTrigger("Shoot");
            _parts.animator->SetInteger("ShootType", _isFirstAnim ? 0 : 1);
        }
        _isFirstAnim = !_isFirstAnim;
        break;
    case CharacterAnimationType::Idle:
        if (_parts.animator != nullptr) {
            _parts.animator->Play("Rifle Idle");
        }
        SetRigWeight(false);
        if (_parts.weaponStateIdle != nullptr) {
            SetWeaponState(*_parts.weaponStateIdle, characterAnimationType);
        }
        break;
    default:
        break;
    }
    _currentCharacterAnimationType = characterAnimationType;
}

void CharacterAnimController::SetWeaponState(Engine::Transform& newState,
                                             CharacterAnimationType newCharacterAnimationType) {
    if (_parts.wepon == nullptr || newCharacterAnimationType == _currentCharacterAnimationType) {
        return;
    }
    _parts.wepon->SetPosition(newState.Position());
    _parts.wepon->SetEulerAngles(newState.EulerAngles());
}

void CharacterAnimController::SetRigWeight(bool isOn) {
    if (isOn == _isOn) {
        return;
    }
    _isOn = isOn;
    // The blend itself is drawn by the front-end; the rig's weight is the state it reads.
    if (_parts.mainRig != nullptr) {
        _parts.mainRig->SetWeight(isOn ? 1.0f : 0.0f);
    }
}

} // namespace Game
