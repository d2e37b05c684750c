#include "game/battle/Grenade.h"

#include <algorithm>

#include "game/battle/CharacterController.h"
#include "game/battle/Zombie.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"

namespace Game {

namespace {
constexpr Engine::Vector3 Spin{200, 200, 200}; // degrees turned over one flight
constexpr float ResetDelay = 0.5f;             // the explosion shows before the grenade is back in hand
constexpr float FlameSoundDelay = 0.15f;
// The throw's height scales with the distance, within these bounds.
constexpr float MinHeightScale = 0.5f;
constexpr float MaxHeightScale = 1.0f;
} // namespace

void Grenade::Created() {
    if (GameController* game = GameController::Instance()) {
        _audioController = game->AudioController();
    }
}

void Grenade::SetTrajectory(int32_t pointsCount, float duration) {
    _grenadeTragectoryPointsCount = std::max(2, pointsCount);
    _duration = duration;
    _path.reserve(static_cast<size_t>(_grenadeTragectoryPointsCount));
}

void Grenade::ThrowGrenade() {
    GameController* game = GameController::Instance();
    if (game == nullptr || game->CharacterController() == nullptr) {
        return;
    }
    const int32_t n = _grenadeTragectoryPointsCount;
    const Engine::Vector3 target = game->CharacterController()->GetTransform().Position();
    const Engine::Vector3 from = GetTransform().Position();
    const float heightScale =
        std::clamp(Engine::Vector3::Distance(from, target), MinHeightScale, MaxHeightScale);
    _path.clear();
    float t = 0;
    const float step = 1.0f / static_cast<float>(n - 1);
    for (int32_t i = 0; i < n; ++i) {
        const float clamped = std::clamp(t, 0.0f, 1.0f);
        Engine::Vector3 point = Engine::Vector3::Lerp(from, target, clamped);
        point.y += _animationCurve.Evaluate(clamped) * heightScale;
        _path.push_back(point);
        t += step;
    }
    Throw(_path);
}

void Grenade::Throw(const std::vector<Engine::Vector3>& path) {
    Engine::Tweens& tweens = GetScene().GetTweens();
    GetTransform().SetParent(nullptr, true);
    _inFlight = true;
    _throw.Reset();
    _rotateTween =
        tweens.Rotate(GetTransform(), Spin, _duration).SetRelative(true).SetEase(Engine::Ease::Linear);
    _moveTween = tweens.Path(GetTransform(), path, _duration, Engine::PathType::CatmullRom)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([this] {
                         Explosion();
                         _resetTween =
                             GetScene().GetTweens().DelayedCall(ResetDelay, [this] { ResetGrenade(); });
                     });
}

void Grenade::Explosion() {
    _inFlight = false;
    if (_audioController != nullptr) {
        _audioController->PlayAudioClip(AudioClipTypes::DistanceZombieGranadeBreack);
        _flameSoundTween = GetScene().GetTweens().DelayedCall(FlameSoundDelay, [this] {
            _audioController->PlayAudioClip(AudioClipTypes::DistanceZombieGranadeFlame);
        });
    }
    if (_parts.flame != nullptr) {
        _parts.flame->Stop();
    }
    if (_parts.explosion != nullptr) {
        _parts.explosion->Play();
    }
    if (_parts.sphereCollider != nullptr) {
        _parts.sphereCollider->SetEnabled(false);
    }
    if (_parts.grenadeModel != nullptr) {
        _parts.grenadeModel->SetActive(false);
    }
    // The thrower's force, wherever the grenade landed and whether or not the thrower still lives.
    if (_parts.zombie != nullptr) {
        _parts.zombie->CharacterHit();
    }
}

void Grenade::ResetGrenade() {
    _throw.Reset();
    _inFlight = false;
    if (_parts.handTr != nullptr) {
        GetTransform().SetParent(_parts.handTr, false);
    }
    if (_parts.pointForGrenade != nullptr) {
        GetTransform().SetLocalPosition(_parts.pointForGrenade->LocalPosition());
        GetTransform().SetLocalRotation(_parts.pointForGrenade->LocalRotation());
    }
    if (_parts.explosion != nullptr) {
        _parts.explosion->Stop();
    }
    if (_parts.flame != nullptr) {
        _parts.flame->Play();
    }
    if (_parts.sphereCollider != nullptr) {
        _parts.sphereCollider->SetEnabled(true);
    }
    if (_parts.grenadeModel != nullptr) {
        _parts.grenadeModel->SetActive(true);
    }
}

} // namespace Game
