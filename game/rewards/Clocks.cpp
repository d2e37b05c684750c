/*
 * Runs a countdown ring: PlayClock shows the icon and the outline and drains the image's fill to
 * zero on real time, and the tween's completion calls ResetClock, which hides both and refills the
 * ring. SetParts has to come first, since the methods use its three pointers unchecked.
 */
#include "game/rewards/Clocks.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

void Clocks::SetParts(Engine::MeshOutline* outline, Engine::GameObject* iconClock,
                      Engine::Image* fillAmount) {
    Engine::RequireLinks("Clocks",
                         {{"outline", outline}, {"iconClock", iconClock}, {"fillAmount", fillAmount}});
    _outline = outline;
    _iconClock = iconClock;
    _fillAmount = fillAmount;
}

void Clocks::PlayClock() {
    _outline->SetEnabled(true);
    _iconClock->SetActive(true);
    // Linear easing keeps the fill in step with the time left: from a full ring and the default
    // 13.5 seconds, half remains after 6.75.
    _clockTween = GetScene()
                      .GetTweens()
                      .Fill(*_fillAmount, 0, _duration)
                      .SetEase(Engine::Ease::Linear)
                      .SetRealTime()
                      .OnComplete([this] { ResetClock(); });
}

void Clocks::ResetClock() {
    _iconClock->SetActive(false);
    _outline->SetEnabled(false);
    _fillAmount->SetFill(1);
}

void Clocks::KillClock() {
    _clockTween.Complete();
    // A ring that never started is put at rest all the same.
    ResetClock();
}

void Clocks::PauseTween() {
    _clockTween->Pause();
}

void Clocks::ResumeTween() {
    _clockTween->Play();
}

} // namespace Game
