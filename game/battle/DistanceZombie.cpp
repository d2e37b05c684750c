#include "game/battle/DistanceZombie.h"

#include "game/battle/Grenade.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The throwing rhythm, in game seconds: a pause on arrival, the wind-up, then the rest of the cycle.
constexpr float ArrivalPause = 0.5f;
constexpr float WindUp = 0.7f;
constexpr float ThrowRest = 4.5f;
} // namespace

DistanceZombie::DistanceZombie(float speed, float attackSpeed, int32_t capsForKilling,
                               int32_t coinsForKilling)
    : Zombie(ZombieType::Distance, speed, attackSpeed, capsForKilling, coinsForKilling) {}

void DistanceZombie::MoveToMainCharacter() {
    Zombie::MoveToMainCharacter();
    const float distance =
        Engine::Vector3::Distance(GetTransform().Position(), _characterTransform->Position());
    if (distance <= _radiusOfViewCharacter && _canMove) {
        _canMove = false;
        // One throwing loop at a time, also after a knock-back brings it back into range.
        _delay2.Reset();
        _delay1 = GetScene().GetTweens().DelayedCall(ArrivalPause, [this] { StartThrowing(); });
    }
}

void DistanceZombie::StartThrowing() {
    if (!_isAlive || !IsPlaying()) {
        return;
    }
    // Still pushed back (the loop it had was cancelled on its way back into range): the throws start
    // once it may act again.
    if (_zombieOff) {
        _delay1 = GetScene().GetTweens().DelayedCall(ArrivalPause, [this] { StartThrowing(); });
        return;
    }
    DistanceAttack();
}

void DistanceZombie::DistanceAttack() {
    if (_zombieOff || !IsPlaying()) {
        return;
    }
    Animate(static_cast<int32_t>(ZombieAnimationType::ThrowGrenade));
    _delay1 = GetScene().GetTweens().DelayedCall(WindUp, [this] {
        if (!_zombieOff) {
            _grenade->ThrowGrenade();
        }
        _delay2 = GetScene().GetTweens().DelayedCall(ThrowRest, [this] {
            if (!_zombieOff) {
                DistanceAttack();
            }
        });
    });
}

void DistanceZombie::OnDeactivated() {
    Zombie::OnDeactivated();
    _grenade->ResetGrenade();
}

void DistanceZombie::OnDestroy() {
    _grenade->ResetGrenade();
}

void DistanceZombie::SetGrenade(Grenade* grenade) {
    Engine::RequireLinks("DistanceZombie", {{"grenade", grenade}});
    _grenade = grenade;
}

} // namespace Game
