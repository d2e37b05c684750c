/*
 * Writes the battle screen's numbers, bars and banners from values its callers pass in. SetWidgets
 * must come first, and Start before SetWave, which plays sounds through the controller found
 * there. SetWave leads the start of a wave: it updates the labels, raises the banner, adds the
 * boss warning on boss waves and empties the wave bar. The two animations keep their tweens in
 * _levelTween and _bossTween, so a new one can end the one before it.
 */
#include "game/ui/GameUI.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/economy/Abbreviate.h"
#include "game/flow/GameController.h"
#include "game/ui/AudioController.h"
#include "game/ui/CounterTextAnimation.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// Every tenth level brings a boss.
constexpr int kBossEvery = 10;
// The new-wave banner rises this far, in real time, and drops back when hidden.
constexpr float kBannerRise = 40;
constexpr float kBannerDuration = 1.5f;
// The boss warning pulses between these alphas, each step this long, in real time.
constexpr float kBossDimAlpha = 0.7f;
constexpr float kBossStep = 0.5f;
// A pulse is one fade down and one back up, so the warning lasts 2 * 2 * 0.5 = 2 seconds.
constexpr int kBossPulses = 2;

// A label whose term carries parameters: the text follows the player's language afterwards.
void SetParameter(Engine::Text& text, std::string_view name, std::string value) {
    // The label's object must carry a LocalizedText, because the result is used without a test.
    text.Owner().GetComponent<Engine::LocalizedText>()->SetParameter(name, std::move(value));
}
} // namespace

// Checks the links before copying them, so a failed call leaves _w unchanged. The other methods
// rely on this and do not test the pointers again.
void GameUI::SetWidgets(const Widgets& widgets) {
    const Widgets& w = widgets;
    Engine::RequireLinks("GameUI", {
                                       {"waveFillAmount", w.waveFillAmount},
                                       {"healthFillAmount", w.healthFillAmount},
                                       {"healthCount", w.healthCount},
                                       {"currentLevelCount", w.currentLevelCount},
                                       {"nextLevelCount", w.nextLevelCount},
                                       {"zombieAttackValueText", w.zombieAttackValueText},
                                       {"zombieHealthValueText", w.zombieHealthValueText},
                                       {"currentGameMoney", w.currentGameMoney},
                                       {"capsCounter", w.capsCounter},
                                       {"addedCapsText", w.addedCapsText},
                                       {"capsTextForLiftingAnimationTr", w.capsTextForLiftingAnimationTr},
                                       {"endGameWave", w.endGameWave},
                                       {"endGameChapter", w.endGameChapter},
                                       {"gameSpeed", w.gameSpeed},
                                       {"halfCapsForReviwe", w.halfCapsForReviwe},
                                       {"fullCapsForReviwe", w.fullCapsForReviwe},
                                       {"settings", w.settings},
                                       {"chapterCompleted", w.chapterCompleted},
                                       {"chapterCompletedText", w.chapterCompletedText},
                                       {"levelText", w.levelText},
                                       {"bossImage", w.bossImage},
                                   });
    _w = widgets;
}

void GameUI::Start() {
    _audioController = GameController::Require().AudioController();
}

// Wave 10 shows 10 and 11 as the current and next level and, being a multiple of ten, also brings
// the boss warning and its sound on top of the new-wave sound.
void GameUI::SetWave(int wave, const Engine::Decimal& zombieAttack, const Engine::Decimal& zombieHealth) {
    _w.currentLevelCount->SetText(std::to_string(wave));
    _w.nextLevelCount->SetText(std::to_string(wave + 1));
    // Also hides the chapter-completed message, which would otherwise stay up into the new wave.
    NewLevelAnimation(wave);
    _audioController->PlayAudioClip(AudioClipTypes::NewWave);
    if (wave % kBossEvery == 0) {
        BossAnim();
        _audioController->PlayAudioClip(AudioClipTypes::BossZombieStart);
    }
    _w.zombieAttackValueText->SetText(Abbreviate::AbbreviateNumber(zombieAttack, true));
    _w.zombieHealthValueText->SetText(Abbreviate::AbbreviateNumber(zombieHealth, true));
    ChangeWaveFill(0);
}

void GameUI::ChangeWaveFill(float fill) {
    _w.waveFillAmount->SetFill(fill);
}

// Only the bar's fill is narrowed to float; the health values stay Decimal for the text.
void GameUI::ChangeHealthFill(const Engine::Decimal& fill, const Engine::Decimal& currentHealth,
                              const Engine::Decimal& maxHealth) {
    ChangeHealthFill(fill.ToFloat(), currentHealth, maxHealth);
}

void GameUI::ChangeHealthFill(float fill, const Engine::Decimal& currentHealth,
                              const Engine::Decimal& maxHealth) {
    // The fill is taken as passed, not worked out from the two health values, so the caller has to
    // keep them in step.
    _w.healthFillAmount->SetFill(fill);
    // The text follows the value and the scale alone.
    if (!_maxHealthTextKept || maxHealth != _maxHealthShown || maxHealth.Scale() != _maxHealthShown.Scale()) {
        _maxHealthText = Abbreviate::AbbreviateNumber(maxHealth, false);
        _maxHealthShown = maxHealth;
        _maxHealthTextKept = true;
    }
    // Rewritten on every hit: composed in a kept buffer so long K/M/B texts do not allocate each time.
    _healthText.clear();
    _healthText += Abbreviate::AbbreviateNumber(currentHealth, false);
    _healthText += " / ";
    _healthText += _maxHealthText;
    _w.healthCount->SetText(_healthText);
}

void GameUI::SetCapsText(int caps, bool needShake) {
    if (needShake) {
        _w.capsCounter->SetValueWithShake(caps);
    } else {
        _w.capsCounter->SetValue(caps);
    }
}

// The first argument is the new total, not a base to add to: with 120 and 20 the counter is set
// from 120 and the rising text reads "+20".
void GameUI::SetCapsLiftingAnimationText(int caps, int addedCaps) {
    _w.capsCounter->SetValueWithLift(caps, addedCaps);
}

void GameUI::ChangeGameSpeedView(int gameSpeed) {
    _w.gameSpeed->SetText("x" + std::to_string(gameSpeed));
}

void GameUI::SetCapsForRevive(int halfCaps, int fullCaps) {
    // What each revive pays, not what it costs: written as a gain.
    _w.halfCapsForReviwe->SetText("+" + std::to_string(halfCaps));
    _w.fullCapsForReviwe->SetText("+" + std::to_string(fullCaps));
}

// Both parameters can be called VALUE because they belong to different labels. ChapterCompleted
// puts two on one label and so needs two names.
void GameUI::SetEndGameWave(int wave, const std::string& chapterName) {
    SetParameter(*_w.endGameWave, "VALUE", std::to_string(wave));
    SetParameter(*_w.endGameChapter, "VALUE", chapterName);
}

// The text is filled in before the message is shown, so an earlier chapter's name does not appear.
// The message stays until ActiveCompletedChapter(false), which NewLevelAnimation calls for the
// next wave.
void GameUI::ChapterCompleted(int chapter, const std::string& chapterName) {
    SetParameter(*_w.chapterCompletedText, "CHAPTER_VALUE", std::to_string(chapter));
    SetParameter(*_w.chapterCompletedText, "VALUE", chapterName);
    ActiveCompletedChapter(true);
}

void GameUI::ActiveCompletedChapter(bool active) {
    _w.chapterCompleted->SetActive(active);
}

void GameUI::ActiveSetting(bool active) {
    // Repeated calls with the same state do nothing, so SetActive is reached only on a real
    // change.
    if (_w.settings->ActiveSelf() != active) {
        _w.settings->SetActive(active);
    }
}

// The resting place is not stored; it is recovered by subtracting the rise at the end. From y 100
// the banner goes to 140, hides and returns to 100. If a new rise began at 120 without completing
// the old one, it would drop back to 120 and the banner would creep upwards.
void GameUI::NewLevelAnimation(int wave) {
    ActiveCompletedChapter(false);
    Engine::RectTransform* rect = _w.levelText->Owner().GetComponent<Engine::RectTransform>();
    // A banner still rising jumps to its end first, so each one starts from its resting place; that end
    // hides it, so it is shown after.
    _levelTween.Complete();
    _w.levelText->Owner().SetActive(true);
    SetParameter(*_w.levelText, "LEVEL", std::to_string(wave));
    // The target is worked out from the current position, so this must stay after the Complete
    // call, which puts the banner back.
    _levelTween = GetScene().GetTweens().AnchorMove(
        *rect, rect->AnchoredPosition() + Engine::Vector2{0, kBannerRise}, kBannerDuration);
    _levelTween->SetRealTime(true).OnComplete([rect] {
        rect->Owner().SetActive(false);
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Engine::Vector2{0, kBannerRise});
    });
}

// Restarts the warning from a known state. The old pulse may have stopped at a partial alpha with
// the image still visible, so it is dropped, then alpha and visibility are set again here.
void GameUI::BossAnim() {
    Engine::Image& image = *_w.bossImage;
    Engine::Tweens& tweens = GetScene().GetTweens();
    _bossTween.Reset();
    // Changes the alpha alone and keeps the image's tint.
    Engine::Color color = image.GetColor();
    color.a = 1;
    image.SetColor(color);
    image.Owner().SetActive(true);
    _bossTween = tweens.Sequence();
    for (int pulse = 0; pulse < kBossPulses; ++pulse) {
        _bossTween->Append(tweens.Fade(image, kBossDimAlpha, kBossStep))
            .Append(tweens.Fade(image, 1, kBossStep));
    }
    // The last fade ends at full alpha, so the image disappears at once instead of fading out.
    _bossTween->SetRealTime(true).OnComplete([&image] { image.Owner().SetActive(false); });
}

} // namespace Game
