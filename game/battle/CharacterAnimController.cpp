/*
 * Switches the survivor between falling, shooting and idling, keeping animator, rifle pose and
 * aiming rig in step. Each request picks its animator call and rig weight, then is remembered as
 * the current type, which the next request is compared with to decide whether the rifle has to
 * move.
 */
#include "game/battle/CharacterAnimController.h"

#include "game/battle/CharacterIKController.h"
#include "game/flow/enums/Enums.h"
#include "platform/Animation.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

void CharacterAnimController::SetParts(const Parts& parts) {
    Engine::RequireLinks("CharacterAnimController",
                         {
                             {"animator", parts.animator},
                             {"characterIKController", parts.characterIKController},
                             {"wepon", parts.wepon},
                             {"weaponStateIdle", parts.weaponStateIdle},
                             {"weaponStateShoot", parts.weaponStateShoot},
                         });
    _parts = parts;
}

void CharacterAnimController::SetCharacterAnimation(CharacterAnimationType characterAnimationType) {
    switch (characterAnimationType) {
    case CharacterAnimationType::Fall:
        _parts.animator->SetTrigger("Falling");
        SetRigWeight(false);
        break;
    case CharacterAnimationType::Shoot:
        SetWeaponState(*_parts.weaponStateShoot, characterAnimationType);
        SetRigWeight(true);
        _parts.animator->SetTrigger("Shoot");
        // Successive shots alternate between two clips: ShootType is 0 for the first, 1 for the
        // second, then 0 again.
        _parts.animator->SetInteger("ShootType", _isFirstAnim ? 0 : 1);
        _isFirstAnim = !_isFirstAnim;
        break;
    case CharacterAnimationType::Idle:
        _parts.animator->Play("Rifle Idle");
        SetRigWeight(false);
        SetWeaponState(*_parts.weaponStateIdle, characterAnimationType);
        break;
    default:
        break;
    }
    // Stored last, because SetWeaponState compares the request with the previous type. Falling
    // leaves the rifle where it is but is stored too, so the next idle or shot places it again.
    _currentCharacterAnimationType = characterAnimationType;
}

void CharacterAnimController::SetWeaponState(Engine::Transform& newState,
                                             CharacterAnimationType newCharacterAnimationType) {
    if (newCharacterAnimationType == _currentCharacterAnimationType) {
        return;
    }
    _parts.wepon->SetPosition(newState.Position());
    _parts.wepon->SetEulerAngles(newState.EulerAngles());
}

void CharacterAnimController::SetRigWeight(bool isOn) {
    _parts.characterIKController->SetRigWeight(isOn);
}

} // namespace Game
