#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class ParticleEffect;
class Transform;
} // namespace Engine

namespace Game {

class Boolet;
class GameController;
class ImproveController;
class ObjectPoolingController;
class Zombie;

// The survivor's gun: fires one pooled bullet at the target the survivor chose, then reloads for the
// base reload time divided by the run's attack speed. Every frame it keeps the arm rig's aim point on
// its last target while that target lives. It never spends the bullet currency.
class Gun : public Engine::Component {
public:
    // Set once by the battle builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Engine::Transform* pointForBoolet = nullptr;
        Engine::Transform* pointForAim = nullptr;
        Engine::ParticleEffect* shot = nullptr;
        Engine::ParticleEffect* shell = nullptr;
    };
    Gun();
    void SetParts(const Parts& parts);
    void SetBaseReloadTime(float seconds) { _baseReloadTime = seconds; }

    void LounchBoolet(Zombie& zombie);
    void ReloadVeapon();

    bool CanFire() const { return _canFire; }
    void SetCanFire(bool canFire) { _canFire = canFire; }
    float BaseReloadTime() const { return _baseReloadTime; }
    Zombie* AttackingZombie() const { return _attackingZombie; }
    Boolet* LastBoolet() const { return _boolet; }
    int ShotCount() const { return _shotCount; }

protected:
    void Start() override;
    void Update() override;

private:
    Parts _parts;
    float _baseReloadTime = 0.15f;
    bool _canFire = true;
    Boolet* _boolet = nullptr;
    Zombie* _attackingZombie = nullptr;
    int _shotCount = 0;
    Engine::OwnedTween _reloadTween;

    GameController* _gameController = nullptr;
    ImproveController* _improveController = nullptr;
    ObjectPoolingController* _poolingController = nullptr;
};

} // namespace Game
