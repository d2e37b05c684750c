/*
 * Drives an outline's colour from a real-time tween. PlayBlink advances elapsedTime, each update
 * turns that into a blink rate and a colour mix, and completion hides the outline and restores its
 * colour. Start must run before the first blink, since it captures the colour to restore.
 */
#include "game/ui/BlinkColor.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

void BlinkColor::SetOutline(Engine::MeshOutline* outline) {
    Engine::RequireLinks("BlinkColor", {{"outline", outline}});
    _outline = outline;
}

void BlinkColor::Start() {
    Engine::RequireLinks("BlinkColor", {{"outline", _outline}});
    originalColor = _outline->GetColor();
}

void BlinkColor::PlayBlink() {
    _outline->SetEnabled(true);
    // From where the last run stopped: a second run starts at the full rate.
    _blinkTween = GetScene()
                      .GetTweens()
                      .Float(elapsedTime, duration, duration, [this](float value) { elapsedTime = value; })
                      .SetEase(Engine::Ease::Linear)
                      .SetRealTime()
                      .OnUpdate([this] { UpdateBlink(); })
                      .OnComplete([this] { ResetColor(); });
}

void BlinkColor::UpdateBlink() {
    // A duration of zero or less counts as full progress, which also avoids dividing by zero.
    const float t = duration > 0 ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    const double f = static_cast<double>(maxBlinkFrequency) * t;
    // Real time, so a stopped or sped-up game clock neither freezes nor hurries the blink.
    const double x = GetTime().UnscaledTimeSinceStart() * f;
    // Folds x into a triangle wave with period 2: x = 2.5 gives r = 0.5 and p = 0.5, x = 3 gives p
    // = 1 and x = 4 gives p = 0. At a rate of 20 that makes 10 full blinks a second.
    const double r = x - 2 * std::floor(x / 2);
    const float p = std::clamp(static_cast<float>(1 - std::fabs(r - 1)), 0.0f, 1.0f);
    const Engine::Color& a = originalColor;
    const Engine::Color& b = blinkColor;
    _outline->SetColor(
        {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p});
    _outline->Refresh();
}

void BlinkColor::ResetColor() {
    _outline->SetEnabled(false);
    _outline->SetColor(originalColor);
    _outline->Refresh();
}

void BlinkColor::KillBlink() {
    if (!_blinkTween.IsActive()) {
        return;
    }
    _blinkTween.Complete();
    // The next PlayBlink then tweens from duration to duration, keeping t at 1. Without an active
    // run the early return leaves the progress alone.
    elapsedTime = duration;
}

void BlinkColor::PauseTween() {
    _blinkTween->Pause();
}

void BlinkColor::ResumeTween() {
    _blinkTween->Play();
}

} // namespace Game
