#include "game/battle/Gun.h"

#include "game/battle/Boolet.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/Zombie.h"
#include "game/economy/ImproveController.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

Gun::Gun() {
    WantUpdate();
}

void Gun::Start() {
    _gameController = &GameController::Require();
    _improveController = _gameController->ImproveController();
    _poolingController = _gameController->ObjectPoolingController();
}

void Gun::SetParts(const Parts& parts) {
    Engine::RequireLinks("Gun", {
                                    {"pointForBoolet", parts.pointForBoolet},
                                    {"pointForAim", parts.pointForAim},
                                    {"shot", parts.shot},
                                    {"shell", parts.shell},
                                });
    _parts = parts;
}

void Gun::Update() {
    // The arms follow the target between shots.
    if (_attackingZombie != nullptr && _attackingZombie->IsAlive()) {
        _parts.pointForAim->SetPosition(_attackingZombie->TransformForAiming().Position());
    }
}

void Gun::LounchBoolet(Zombie& zombie) {
    _boolet = _poolingController->GetPooledBoolet();
    // An exhausted pool yields nothing (it logs the error): the gun only reloads.
    if (_boolet != nullptr) {
        _parts.shot->Play();
        _parts.shell->Play();
        _boolet->GetTransform().SetPosition(_parts.pointForBoolet->Position());
        _boolet->Owner().SetActive(true);
        _boolet->SetBoolet(zombie, *_parts.pointForBoolet);
        zombie.AddBooletWichAim(_boolet->Owner());
        ++_shotCount;
    }
    _attackingZombie = &zombie;
    // Reload also after an empty pool, or the gun would never fire again.
    ReloadVeapon();
}

void Gun::ReloadVeapon() {
    float attackSpeed = 1;
    const auto& values = _improveController->AttackImprovesInGame();
    const auto index = static_cast<size_t>(ImproveAttack::AttackSpeed);
    if (index < values.size()) {
        attackSpeed = values[index].ToFloat();
    }
    // A zero or negative speed would stop the gun for ever; such a value falls back to the base time.
    const float reload = attackSpeed > 0 ? _baseReloadTime / attackSpeed : _baseReloadTime;
    _reloadTween = GetScene().GetTweens().DelayedCall(reload, [this] { _canFire = true; });
}

} // namespace Game
