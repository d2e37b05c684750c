#include "game/rewards/BoxRewardOpenAmimation.h"

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

void BoxRewardOpenAmimation::SetLid(Engine::Transform* lidTransform) {
    Engine::RequireLinks("BoxRewardOpenAmimation", {{"lid", lidTransform}});
    lid = lidTransform;
}

void BoxRewardOpenAmimation::OpenBox() {
    // Every box opens from shut, also one opened right after another.
    lid->SetLocalEulerAngles({lidShutAngle, 0, 0});
    _lidTween = GetScene().GetTweens().RotateLocal(*lid, {lidOpenAngle, 0, 0}, lidOpenDuration);
    _lidTween->SetEase(Engine::Ease::OutQuad);
}

} // namespace Game
