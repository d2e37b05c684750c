/*
 * Turns a zombie's kind and requested action into animator parameters and triggers. A request
 * first splits on kind: Distance has its own set of actions, while the other kinds share one set
 * in which only the run variant depends on kind. SetAnimator must succeed before any other call,
 * since the animator is used without a null check.
 */
#include "game/battle/ZombieAnimController.h"

#include "game/flow/enums/Enums.h"
#include "platform/Animation.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// Run variants of the common zombie set; variant 0 stands for a random 0 or 1.
int32_t RunVariant(ZombieType type) {
    switch (type) {
    case ZombieType::Speede:
        return 2;
    case ZombieType::Tank:
    case ZombieType::Boss:
        return 3;
    default:
        return 0;
    }
}
} // namespace

void ZombieAnimController::SetAnimator(Engine::Animator* animator) {
    // Checked before the store, so a throw leaves the previous animator in place.
    Engine::RequireLinks("ZombieAnimController", {{"animator", animator}});
    _animator = animator;
}

void ZombieAnimController::ZombieAnimation(ZombieType zombieType, ZombieAnimationType zombieAnimation) {
    Engine::Random& random = GetScene().GetRandom();
    if (zombieType == ZombieType::Distance) {
        switch (zombieAnimation) {
        case ZombieAnimationType::Run:
            _animator->SetTrigger("Run");
            break;
        case ZombieAnimationType::Death:
            _animator->SetInteger("DeathType", random.Range(0, 2));
            _animator->SetTrigger("Death");
            break;
        case ZombieAnimationType::ThrowGrenade:
            // Flipped before use, so throws alternate: the first sends true, the second false.
            // Nothing here resets it between lives.
            _distanceBool = !_distanceBool;
            _animator->SetBool("ThrowType", _distanceBool);
            _animator->SetTrigger("Throw");
            break;
        // Punch and Biting end here for this kind, leaving the animator untouched.
        default:
            break;
        }
        return;
    }
    switch (zombieAnimation) {
    case ZombieAnimationType::Run: {
        int32_t variant = RunVariant(zombieType);
        if (variant == 0) {
            // The upper bound is exclusive. Tank skips this draw and keeps 3, using no randomness.
            variant = random.Range(0, 2);
        }
        _animator->SetInteger("RunType", variant);
        _animator->SetTrigger("Run");
        break;
    }
    case ZombieAnimationType::Punch:
        _animator->SetTrigger("Punch");
        break;
    case ZombieAnimationType::Biting:
        _animator->SetTrigger("Biting");
        break;
    case ZombieAnimationType::Death:
        // Set ahead of the trigger so the Death transition sees this draw, not the last one.
        _animator->SetInteger("DeathType", random.Range(0, 2));
        _animator->SetTrigger("Death");
        break;
    default:
        break;
    }
}

void ZombieAnimController::ChangeAnimationSpeed(int32_t speed) {
    if (_animator->Speed() != static_cast<float>(speed)) {
        _animator->SetSpeed(static_cast<float>(speed));
    }
}

} // namespace Game
