#pragma once

#include "platform/Component.h"
#include "platform/Decimal.h"
#include "platform/Math.h"

namespace Engine {
class Rigidbody;
class TrailRenderer;
class Transform;
} // namespace Engine

namespace Game {

class CharacterController;
class GameController;
class ImproveController;
class PrefsController;
class Zombie;

// A pooled bullet: works out its damage, critical hit, slowing and knock-back when fired, then flies
// straight at the zombie's aim point; the zombie applies it on contact (tag "Boolet").
class Boolet final : public Engine::Component {
public:
    Boolet();
    // Set once by the battle builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Engine::Rigidbody* rb = nullptr;
        Engine::Transform* bulletModel = nullptr;
        Engine::TrailRenderer* trailRenderer = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetBooletSpeed(float speed) { _booletSpeed = speed; }

    void SetBoolet(Zombie& zombie, Engine::Transform& pointForGun);
    Engine::Decimal DamagePerDistance(Engine::Transform& zombie, Engine::Transform& pointForGun);
    Engine::Decimal CheckAndSetCriticalDamage();
    void CheckAndSetSlowStrike();
    void CheckAndSetKnockbackStrike();

    Engine::Decimal AttackPower() const { return _attackPower; }
    void SetAttackPower(Engine::Decimal power) { _attackPower = power; }
    float SlowStrike() const { return _slowStrike; }
    void SetSlowStrike(float slow) { _slowStrike = slow; }
    float KnockbackForce() const { return _knockbackForce; }
    void SetKnockbackForce(float force) { _knockbackForce = force; }
    bool IsCritical() const { return _isCritical; }
    void SetIsCritical(bool critical) { _isCritical = critical; }
    Engine::Vector3 DiractionToTheEnemy() const { return _diractionToTheEnemy; }
    float BooletSpeed() const { return _booletSpeed; }
    // The zombie this shot was fired at (its death switches the shot off); null once it has hit.
    Zombie* Target() const { return _target; }
    // How far a shot that met nothing flies before it drops out, back to the pool.
    void SetMaxFlight(float distance) { _maxFlight = distance; }

protected:
    void Created() override;
    void Update() override;
    void OnDisable() override;

private:
    int32_t AttackIndex() const;

    Parts _parts;
    float _booletSpeed = 40;
    Engine::Decimal _attackPower;
    float _slowStrike = 0;
    float _knockbackForce = 0;
    bool _isCritical = false;
    Engine::Vector3 _diractionToTheEnemy{};
    Engine::Decimal _damagePerDistance{1};
    Engine::Decimal _criticalCoeficient{1};
    Engine::Decimal _damagePersent;
    Engine::Decimal _percentOfDistance;
    float _randTempValue = 0;
    float _chanceTemp = 0;
    Zombie* _target = nullptr;
    Engine::Vector3 _origin{};
    float _maxFlight = 100;
    float _flightLimit = 0; // this shot's: the longer of _maxFlight and twice its aim

    GameController* _gameController = nullptr;
    ImproveController* _improveController = nullptr;
    CharacterController* _characterController = nullptr;
    PrefsController* _prefsController = nullptr;
};

} // namespace Game
