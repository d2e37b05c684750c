#include "game/battle/Boolet.h"

#include <algorithm>

#include "game/battle/CharacterController.h"
#include "game/battle/Zombie.h"
#include "game/economy/ImproveController.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/profile/PrefsController.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float MinDirection = 1e-5f;
// Room for rounding around a target's bounding sphere, in parts of its radius and in metres.
constexpr float ReachSlack = 1e-3f;
// The permanent attack tier from which each effect of a shot applies.
constexpr int32_t DistanceDamageStage = 1;
constexpr int32_t CriticalStage = 2;
constexpr int32_t SlowStage = 3;
constexpr int32_t KnockbackStage = 4;
const Engine::Decimal Hundred{100};
} // namespace

Boolet::Boolet() {
    WantUpdate();
}

void Boolet::Created() {
    _gameController = &GameController::Require();
    _improveController = _gameController->ImproveController();
    _characterController = _gameController->CharacterController();
    _prefsController = _gameController->PrefsController();
}

void Boolet::SetParts(const Parts& parts) {
    Engine::RequireLinks("Boolet", {
                                       {"rb", parts.rb},
                                       {"bulletModel", parts.bulletModel},
                                       {"trailRenderer", parts.trailRenderer},
                                   });
    _parts = parts;
}

int32_t Boolet::AttackIndex() const {
    return _characterController->ImproveAttackIndex();
}

static Engine::Decimal AttackValue(ImproveController& improve, ImproveAttack attack) {
    const auto& values = improve.AttackImprovesInGame();
    const auto index = static_cast<size_t>(attack);
    return index < values.size() ? values[index] : Engine::Decimal(0);
}

void Boolet::SetBoolet(Zombie& zombie, Engine::Transform& pointForGun) {
    const Engine::Vector3 from = pointForGun.Position();
    const Engine::Vector3 toAim = zombie.TransformForAiming().Position() - from;
    const float length = toAim.Magnitude();
    _diractionToTheEnemy = length > MinDirection ? toAim / length : Engine::Vector3::Zero();
    if (length > MinDirection) {
        _parts.bulletModel->LookAt(_parts.bulletModel->Position() + _diractionToTheEnemy);
    }
    _parts.trailRenderer->Clear();
    _damagePerDistance = DamagePerDistance(zombie.GetTransform(), pointForGun);
    const Engine::Decimal damage = AttackValue(*_improveController, ImproveAttack::Damage);
    const Engine::Decimal critical = CheckAndSetCriticalDamage();
    // Below the distance tier and on a plain hit both factors are a whole 1 (zero bonus, no ratio): the
    // product is the damage itself, scale included.
    const bool plain = AttackIndex() < DistanceDamageStage && !_isCritical;
    _attackPower = plain ? damage : damage * (Engine::Decimal(1) + _damagePerDistance) * critical;
    CheckAndSetSlowStrike();
    CheckAndSetKnockbackStrike();
    _parts.rb->SetVelocity(_diractionToTheEnemy * _booletSpeed);
    _target = &zombie;
    _origin = GetTransform().Position();
    // However far the gun reaches, a shot flies at least twice as far as its aim before it gives up.
    _flightLimit = std::max(_maxFlight, 2 * length);
}

Engine::Decimal Boolet::DamagePerDistance(Engine::Transform& zombie, Engine::Transform& pointForGun) {
    if (AttackIndex() < DistanceDamageStage) {
        return Engine::Decimal(0);
    }
    _damagePersent = AttackValue(*_improveController, ImproveAttack::DistanceDamageIncrease);
    const float distance = Engine::Vector3::Distance(pointForGun.Position(), zombie.Position());
    _percentOfDistance = Engine::Decimal::FromFloat(distance / _characterController->MaxDistance());
    return _damagePersent * _percentOfDistance / Hundred;
}

Engine::Decimal Boolet::CheckAndSetCriticalDamage() {
    _criticalCoeficient = Engine::Decimal(1);
    _isCritical = false;
    if (AttackIndex() < CriticalStage) {
        return _criticalCoeficient;
    }
    _randTempValue = GetScene().GetRandom().Value();
    _chanceTemp = AttackValue(*_improveController, ImproveAttack::ChanceCriticalAttack).ToFloat() / 100.0f;
    if (_randTempValue <= _chanceTemp) {
        _isCritical = true;
        _criticalCoeficient = AttackValue(*_improveController, ImproveAttack::CriticalAttackRatio);
    }
    return _criticalCoeficient;
}

void Boolet::CheckAndSetSlowStrike() {
    _slowStrike = 0;
    if (AttackIndex() < SlowStage) {
        return;
    }
    _randTempValue = GetScene().GetRandom().Value();
    if (_randTempValue <= AttackValue(*_improveController, ImproveAttack::SlowChance).ToFloat() / 100.0f) {
        _slowStrike = (AttackValue(*_improveController, ImproveAttack::SlowPower) / Hundred).ToFloat();
    }
}

void Boolet::CheckAndSetKnockbackStrike() {
    _knockbackForce = 0;
    if (AttackIndex() < KnockbackStage) {
        return;
    }
    _randTempValue = GetScene().GetRandom().Value();
    if (_randTempValue <=
        AttackValue(*_improveController, ImproveAttack::KnockbackChance).ToFloat() / 100.0f) {
        _knockbackForce = AttackValue(*_improveController, ImproveAttack::KnockbackForce).ToFloat();
    }
}

void Boolet::Update() {
    if (_target == nullptr) {
        return;
    }
    const Engine::Vector3 position = GetTransform().Position();
    // A shot that met nothing (its target moved or fell) must not stay out of the pool for ever.
    if ((position - _origin).SqrMagnitude() > _flightLimit * _flightLimit) {
        Owner().SetActive(false);
        return;
    }
    // Fast shots at a high game speed can pass a zombie between two physics steps: look along this
    // frame's flight for the target itself and hand the contact over at once.
    Engine::Collider* body = _target->GetParts().coll;
    if (!body->Enabled() || !_target->IsAlive()) {
        return;
    }
    const Engine::Vector3 step = _parts.rb->Velocity() * GetTime().DeltaTime();
    const float stepLength = step.SqrMagnitude();
    auto nearestOfFlight = [&](Engine::Vector3 to) {
        if (stepLength <= 0) {
            return position;
        }
        const float t = Engine::Mathf::Clamp01(Engine::Vector3::Dot(to - position, step) / stepLength);
        return position + step * t;
    };
    // A point well beyond the sphere that holds the zombie's collider is outside it: this spares the exact
    // test on most frames of a flight. The collider's centre lies within a known distance of the zombie's
    // position, which is cheaper to find: a flight far from that position is far from the collider too.
    const float reach = _target->ContactReach() * (1 + ReachSlack) + ReachSlack;
    const Engine::Vector3 pivot = _target->GetTransform().Position();
    const float pivotReach = reach + _target->ContactOffset() * (1 + ReachSlack);
    if ((nearestOfFlight(pivot) - pivot).SqrMagnitude() > pivotReach * pivotReach) {
        return;
    }
    const Engine::Vector3 center = body->WorldCenter();
    const Engine::Vector3 closest = nearestOfFlight(center);
    if ((closest - center).SqrMagnitude() > reach * reach) {
        return;
    }
    if (body->DistanceTo(closest) <= 0) {
        Zombie* target = _target;
        _target = nullptr;
        target->HitZombie(*this);
    }
}

void Boolet::OnDisable() {
    _target = nullptr;
    _parts.rb->SetVelocity({});
}

} // namespace Game
