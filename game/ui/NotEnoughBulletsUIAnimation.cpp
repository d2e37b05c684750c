/*
 * Answers a shortage with a rotation punch, a timed colour sequence and a sound, all begun in one
 * call. A flag closes the method to further calls until the sequence's last callback opens it
 * again. SetCounters and Start must both have run first, since the call uses the counters and the
 * audio controller without checking them.
 */
#include "game/ui/NotEnoughBulletsUIAnimation.h"

#include "game/flow/GameController.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kPunchDuration = 0.2f;
constexpr int kPunchVibrato = 20;
constexpr float kPunchElasticity = 1;
// Each flash of the number lasts this long, in real time: the menu's clock may be stopped by a pop-up.
constexpr float kFlashStep = 0.25f;
} // namespace

void NotEnoughBulletsUIAnimation::SetCounters(Engine::Text* bulletText, Engine::Text* gasolineText) {
    Engine::RequireLinks("NotEnoughBulletsUIAnimation",
                         {{"bulletText", bulletText}, {"gasolineText", gasolineText}});
    _bulletText = bulletText;
    _gasolineText = gasolineText;
    _bullets = &bulletText->GetTransform();
    _gasoline = &gasolineText->GetTransform();
}

void NotEnoughBulletsUIAnimation::Start() {
    _audioController = GameController::Require().AudioController();
}

void NotEnoughBulletsUIAnimation::NotEnoughAnimation(bool isBullets) {
    if (!_canShake) {
        return;
    }
    _canShake = false;
    // Counted after the gate, so ignored calls don't add to it.
    ++_count;
    Engine::Transform& counter = isBullets ? *_bullets : *_gasoline;
    Engine::Text& text = isBullets ? *_bulletText : *_gasolineText;
    Engine::Tweens& tweens = GetScene().GetTweens();
    _punch = tweens.PunchRotation(counter, _forShake, kPunchDuration, kPunchVibrato, kPunchElasticity);
    _punch->SetEase(Engine::Ease::Linear);
    text.SetColor(_col);
    const Engine::Color white{1, 1, 1, 1};
    // The warning colour set above shows at once, then white at 0.25 s, warning at 0.5 s, and
    // white with the gate reopened at 0.75 s.
    _flash = tweens.Sequence();
    // The captured reference names the widget itself, so the callbacks can run after this method
    // returns.
    _flash->AppendInterval(kFlashStep)
        .AppendCallback([&text, white] { text.SetColor(white); })
        .AppendInterval(kFlashStep)
        .AppendCallback([this, &text] { text.SetColor(_col); })
        .AppendInterval(kFlashStep)
        .AppendCallback([this, &text, white] {
            text.SetColor(white);
            _canShake = true;
        })
        .SetRealTime(true);
    _audioController->PlayAudioClip(AudioClipTypes::NotEnoughBullets);
}

} // namespace Game
