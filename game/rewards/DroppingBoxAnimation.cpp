#include "game/rewards/DroppingBoxAnimation.h"

#include "game/flow/GameController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/ui/AudioController.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Game {

void DroppingBoxAnimation::Start() {
    GameController& game = GameController::Require();
    _airDropRewardController = game.AirDropRewardController();
    _audioController = game.AudioController();
}

void DroppingBoxAnimation::DropBox(Engine::Transform* startPos) {
    Engine::Transform& box = GetTransform();
    const Engine::Vector3 point = startPos->Position();
    box.SetPosition({point.x, dropHeight, point.z});
    Engine::Tweens& tweens = GetScene().GetTweens();
    const Engine::Vector3 ground{point.x, 0, point.z};
    const Engine::Vector3 top{point.x, bounceHeight, point.z};
    _dropTween = tweens.Sequence()
                     .Append(tweens.Move(box, ground, dropDuration).SetEase(Engine::Ease::InQuad))
                     .AppendCallback([this] { _audioController->PlayAudioClip(AudioClipTypes::AirDrop_1); })
                     .Append(tweens.Move(box, top, bounceDuration).SetEase(Engine::Ease::OutQuad))
                     .Append(tweens.Move(box, ground, bounceDuration * 0.5f).SetEase(Engine::Ease::InQuad))
                     .AppendCallback([this] { _audioController->PlayAudioClip(AudioClipTypes::AirDrop_2); });
}

void DroppingBoxAnimation::OnTap() {
    _airDropRewardController->OpenAirDropPanel();
}

} // namespace Game
