#pragma once

#include "game/battle/Zombie.h"

namespace Game {

class Grenade;

// The thrower: stops at the edge of the survivor's firing range (as it was when it spawned) and
// throws a grenade every 5.2 s instead of punching.
class DistanceZombie : public Zombie {
public:
    DistanceZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling);
    // Required: the battle builder gives every thrower its grenade.
    void SetGrenade(Grenade* grenade);
    Grenade* GetGrenade() const { return _grenade; }

    void MoveToMainCharacter() override;
    void DistanceAttack();
    // The throwing loop on arrival in range, held back while the zombie is pushed back.
    void StartThrowing();

protected:
    void OnDeactivated() override;
    void OnDestroy() override;

private:
    Grenade* _grenade = nullptr;
    // The throwing loop's steps, ended with the life.
    Engine::OwnedTween _delay1{_life};
    Engine::OwnedTween _delay2{_life};
};

} // namespace Game
