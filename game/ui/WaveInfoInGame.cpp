/*
 * Fades two texts in together, holds them and fades them out, with _canShow closed from the
 * accepted request until the last fade ends; SetTexts must come before ShowInfo.
 */
#include "game/ui/WaveInfoInGame.h"

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kFade = 0.5f;
// How long the texts stay, in real time, so reading them does not depend on the game speed.
constexpr float kShown = 2.5f;

void SetAlpha(Engine::Text& text, float alpha) {
    Engine::Color color = text.GetColor();
    color.a = alpha;
    text.SetColor(color);
}
} // namespace

void WaveInfoInGame::SetTexts(Engine::Text* text1, Engine::Text* text2) {
    Engine::RequireLinks("WaveInfoInGame", {{"text1", text1}, {"text2", text2}});
    _text1 = text1;
    _text2 = text2;
    SetAlpha(*_text1, 0);
    SetAlpha(*_text2, 0);
}

void WaveInfoInGame::ShowInfo() {
    if (!_canShow) {
        return;
    }
    _canShow = false;
    Engine::Tweens& tweens = GetScene().GetTweens();
    _fadeIn1 = tweens.Fade(*_text1, 1, kFade);
    _fadeIn1->SetEase(Engine::Ease::Linear);
    _fadeIn2 = tweens.Fade(*_text2, 1, kFade);
    _fadeIn2->SetEase(Engine::Ease::Linear);
    // The wait starts together with the fade-in, not after it: at normal speed the texts take 0.5
    // s to appear, stay full for about 2 s and begin to fade at 2.5 s.
    _hideCall = tweens.DelayedCall(
        kShown,
        [this] {
            Engine::Tweens& t = GetScene().GetTweens();
            _fadeOut1 = t.Fade(*_text1, 0, kFade);
            _fadeOut1->SetEase(Engine::Ease::Linear);
            _fadeOut2 = t.Fade(*_text2, 0, kFade);
            // Both fade-outs have the same length, so finishing the second one is enough to accept
            // requests again.
            _fadeOut2->SetEase(Engine::Ease::Linear).OnComplete([this] { _canShow = true; });
        },
        true);
}

} // namespace Game
