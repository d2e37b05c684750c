/*
 * Drops the box's own transform from a height onto a point, hides the parachute at first contact
 * and bounces the box once. Start checks the parachute and fetches the controllers, so it has to
 * run before DropBox, whose landing callbacks play clips, and before a tap, which opens the air
 * drop panel.
 */
#include "game/rewards/DroppingBoxAnimation.h"

#include "game/flow/GameController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

void DroppingBoxAnimation::SetParachute(Engine::GameObject* parachute) {
    Engine::RequireLinks("DroppingBoxAnimation", {{"parachute", parachute}});
    _parachute = parachute;
}

void DroppingBoxAnimation::Start() {
    // The builder hands the parachute over after the box is made; a box without one is a builder's slip.
    Engine::RequireLinks("DroppingBoxAnimation", {{"parachute", _parachute}});
    GameController& game = GameController::Require();
    _airDropRewardController = game.AirDropRewardController();
    _audioController = game.AudioController();
}

void DroppingBoxAnimation::DropBox(Engine::Transform* startPos) {
    Engine::Transform& box = GetTransform();
    // Only x and z come from the start point; its height is ignored, as the fall begins at
    // dropHeight and ends at y = 0.
    const Engine::Vector3 point = startPos->Position();
    box.SetPosition({point.x, dropHeight, point.z});
    _parachute->SetActive(true);
    Engine::Tweens& tweens = GetScene().GetTweens();
    const Engine::Vector3 ground{point.x, 0, point.z};
    const Engine::Vector3 top{point.x, bounceHeight, point.z};
    // The steps run in order: with the defaults the fall takes 1 second, the rise 0.5 and the
    // second fall 0.25, so the box rests after 1.75 seconds.
    _dropTween = tweens.Sequence()
                     .Append(tweens.Move(box, ground, dropDuration).SetEase(Engine::Ease::InQuad))
                     .AppendCallback([this] {
                         _parachute->SetActive(false);
                         _audioController->PlayAudioClip(AudioClipTypes::AirDrop_1);
                     })
                     .Append(tweens.Move(box, top, bounceDuration).SetEase(Engine::Ease::OutQuad))
                     .Append(tweens.Move(box, ground, bounceDuration * 0.5f).SetEase(Engine::Ease::InQuad))
                     .AppendCallback([this] { _audioController->PlayAudioClip(AudioClipTypes::AirDrop_2); });
}

void DroppingBoxAnimation::OnTap() {
    _airDropRewardController->OpenAirDropPanel();
}

} // namespace Game
