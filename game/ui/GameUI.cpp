#include "game/ui/GameUI.h"

#include <string>

#include "game/economy/Abbreviate.h"
#include "game/ui/CounterTextAnimation.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {

namespace {
void SetText(Engine::Text* text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}
} // namespace

void GameUI::SetWave(int wave, const Engine::Decimal& zombieAttack, const Engine::Decimal& zombieHealth) {
    SetText(_w.currentLevelCount, std::to_string(wave));
    SetText(_w.nextLevelCount, std::to_string(wave + 1));
    SetText(_w.zombieAttackValueText, Abbreviate::AbbreviateNumber(zombieAttack, true));
    SetText(_w.zombieHealthValueText, Abbreviate::AbbreviateNumber(zombieHealth, true));
    ChangeWaveFill(0);
}

void GameUI::ChangeWaveFill(float fill) {
    if (_w.waveFillAmount) {
        _w.waveFillAmount->SetFill(fill);
    }
}

void GameUI::ChangeHealthFill(const Engine::Decimal& fill, const Engine::Decimal& currentHealth,
                              const Engine::Decimal& maxHealth) {
    if (_w.healthFillAmount) {
        _w.healthFillAmount->SetFill(fill.ToFloat());
    }
    if (_w.healthCount != nullptr) {
        // Rewritten on every hit: composed in a kept buffer so long K/M/B texts do not allocate each time.
        _healthText.clear();
        _healthText += Abbreviate::AbbreviateNumber(currentHealth, false);
        _healthText += " / ";
        _healthText += Abbreviate::AbbreviateNumber(maxHealth, false);
        _w.healthCount->SetText(_healthText);
    }
}

void GameUI::SetCapsText(int caps, bool needShake) {
    if (needShake) {
        _w.capsCounter->SetValueWithShake(caps);
    } else {
        _w.capsCounter->SetValue(caps);
    }
}

void GameUI::SetCapsLiftingAnimationText(int caps, int addedCaps) {
    _w.capsCounter->SetValueWithLift(caps, addedCaps);
}

void GameUI::ChangeGameSpeedView(int gameSpeed) {
    SetText(_w.gameSpeed, "x" + std::to_string(gameSpeed));
}

void GameUI::SetCapsForRevive(int halfCaps, int fullCaps) {
    // What each revive pays, not what it costs: written as a gain.
    SetText(_w.halfCapsForReviwe, "+" + std::to_string(halfCaps));
    SetText(_w.fullCapsForReviwe, "+" + std::to_string(fullCaps));
}

void GameUI::SetEndGameWave(int wave, const std::string& chapterName) {
    SetText(_w.endGameWave, std::to_string(wave));
    SetText(_w.endGameChapter, GetPlatform().GetLocalization().Get("Chapter Name", {{"VALUE", chapterName}}));
}

void GameUI::ChapterCompleted(int chapter, const std::string& chapterName) {
    SetText(_w.chapterCompletedText,
            GetPlatform().GetLocalization().Get(
                "Chapter Completed", {{"CHAPTER_VALUE", std::to_string(chapter)}, {"VALUE", chapterName}}));
    ActiveCompletedChapter(true);
}

void GameUI::ActiveCompletedChapter(bool active) {
    if (_w.chapterCompleted) {
        _w.chapterCompleted->SetActive(active);
    }
}

void GameUI::ActiveSetting(bool active) {
    if (_w.settings && _w.settings->ActiveSelf() != active) {
        _w.settings->SetActive(active);
    }
}

} // namespace Game
