/*
 * Carries a grenade through one throw: it samples an arc from the grenade to the survivor's
 * position, detaches from the hand and follows the arc while spinning. Landing triggers the
 * explosion and the hit, and a delayed reset then puts the grenade back in the hand. The tweens
 * and delayed calls of a throw share one owner, so a new throw or a reset ends whatever the last
 * one left pending.
 */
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
#include "platform/Wiring.h"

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
    GameController& game = GameController::Require();
    _audioController = game.AudioController();
    _characterController = game.CharacterController();
}

void Grenade::SetParts(const Parts& parts) {
    Engine::RequireLinks("Grenade", {
                                        {"flame", parts.flame},
                                        {"explosion", parts.explosion},
                                        {"grenadeModel", parts.grenadeModel},
                                        {"sphereCollider", parts.sphereCollider},
                                        {"rb", parts.rb},
                                        {"handTr", parts.handTr},
                                        {"pointForGrenade", parts.pointForGrenade},
                                        {"zombie", parts.zombie},
                                    });
    _parts = parts;
}

void Grenade::SetTrajectory(int32_t pointsCount, float duration) {
    // At least two points, because ThrowGrenade divides by the count minus one.
    _grenadeTragectoryPointsCount = std::max(2, pointsCount);
    _duration = duration;
    _path.reserve(static_cast<size_t>(_grenadeTragectoryPointsCount));
}

void Grenade::ThrowGrenade() {
    const int32_t n = _grenadeTragectoryPointsCount;
    const Engine::Vector3 target = _characterController->GetTransform().Position();
    const Engine::Vector3 from = GetTransform().Position();
    // The raw distance serves as the height factor: 0.3 units gives 0.5, 0.8 stays 0.8, and 1 or
    // more gives 1.0.
    const float heightScale =
        std::clamp(Engine::Vector3::Distance(from, target), MinHeightScale, MaxHeightScale);
    _path.clear();
    float t = 0;
    // With 10 points the step is 1/9, so the first point lies at the start and the last at the
    // target.
    const float step = 1.0f / static_cast<float>(n - 1);
    for (int32_t i = 0; i < n; ++i) {
        // Repeated float additions can carry t slightly past 1, so it is clamped before sampling.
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
    // Ends the previous throw's calls first; a reset still pending from it would pull this grenade
    // back to the hand in mid-flight.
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
    _audioController->PlayAudioClip(AudioClipTypes::DistanceZombieGranadeBreack);
    _flameSoundTween = GetScene().GetTweens().DelayedCall(FlameSoundDelay, [this] {
        _audioController->PlayAudioClip(AudioClipTypes::DistanceZombieGranadeFlame);
    });
    _parts.flame->Stop();
    _parts.explosion->Play();
    _parts.sphereCollider->SetEnabled(false);
    // Only the model is hidden, as the explosion effect still has to show until the reset.
    _parts.grenadeModel->SetActive(false);
    // The thrower's force, wherever the grenade landed and whether or not the thrower still lives.
    _parts.zombie->CharacterHit();
}

// Works at any stage of a throw. Called before landing, it ends the move tween, so that flight
// brings no explosion and no hit.
void Grenade::ResetGrenade() {
    _throw.Reset();
    _inFlight = false;
    // The parent is set before the local position and rotation, which are relative to the hand.
    GetTransform().SetParent(_parts.handTr, false);
    GetTransform().SetLocalPosition(_parts.pointForGrenade->LocalPosition());
    GetTransform().SetLocalRotation(_parts.pointForGrenade->LocalRotation());
    _parts.explosion->Stop();
    _parts.flame->Play();
    _parts.sphereCollider->SetEnabled(true);
    _parts.grenadeModel->SetActive(true);
}

} // namespace Game
