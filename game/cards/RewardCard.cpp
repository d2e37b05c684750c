/*
 * Shows a card won as a reward, either as a still view through SetCard or with a moving progress
 * bar through SetProgressCard. The animation is a chain in which each step starts the next: a
 * pause, the bar's run, then ProgressShown, which picks the ending for a level-up or the last
 * level. The steps share _tween1, so it holds the one now running, and resetting it ends the
 * chain.
 */
#include "game/cards/RewardCard.h"

#include <string>

#include "game/cards/CardInCollection.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The pause before the bar moves, and the bar's run, in seconds of game time.
constexpr float kProgressDelay = 0.3f;
constexpr float kProgressRun = 0.5f;
} // namespace

void RewardCard::SetParts(Parts parts) {
    SetCardWidgets(parts.face, "RewardCard");
    Engine::RequireLinks(
        "RewardCard",
        {{"isNewText", parts.isNewText}, {"cardsCount", parts.cardsCount}, {"fill", parts.fill}});
    _parts = std::move(parts);
}

void RewardCard::ShowProgress(int current, int max) {
    _parts.cardsCount->SetText(std::to_string(current) + "/" + std::to_string(max));
}

void RewardCard::SetCard(const CardInCollection& card, bool isNew) {
    // A view filled again drops the animation of the card it showed before.
    _tween1.Reset();
    // The delayed steps read the card through this pointer, so the entry has to live until the
    // animation is over.
    _tempCard = &card;
    ShowFace(card.CardsData());
    _parts.fill->SetColor(card.CardsData().ColorOfFill());
    _parts.isNewText->SetActive(isNew);
    ShowProgress(card.CardsCount(), card.MaxCard());
    _parts.fill->SetFill(
        card.MaxCard() > 0 ? static_cast<float>(card.CardsCount()) / static_cast<float>(card.MaxCard()) : 0);
    ShowStars(card.CountOfActiveStars(), true);
}

// The numbers from SetCurrentAndMax are read when the pause ends, not here, so they must be set by
// then.
void RewardCard::SetProgressCard(const CardInCollection& card) {
    SetCard(card, false);
    _tween1 = GetScene().GetTweens().DelayedCall(kProgressDelay, [this] {
        ShowProgress(_forAnimationCurrent, _forAnimationMax);
        // A target of 0 copies runs the bar to full.
        const float to = _forAnimationMax > 0
                             ? static_cast<float>(_forAnimationCurrent) / static_cast<float>(_forAnimationMax)
                             : 1;
        _tween1 = GetScene().GetTweens().Fill(*_parts.fill, to, kProgressRun);
        _tween1->SetEase(Engine::Ease::Linear).OnComplete([this] { ProgressShown(); });
    });
}

void RewardCard::ProgressShown() {
    const CardInCollection& card = *_tempCard;
    // The stored numbers tell whether the bar was filled, the card tells its present level. With 2
    // of 5 below the last level neither branch applies and the bar stays at 0.4.
    if (_forAnimationCurrent == _forAnimationMax && !card.HasMaxLevel()) {
        // A level-up: the bar starts the new level from the copies left over.
        _tween1 = GetScene().GetTweens().DelayedCall(kProgressDelay, [this] {
            const CardInCollection& levelled = *_tempCard;
            ShowProgress(levelled.CardsCount(), levelled.MaxCard());
            ShowStars(levelled.CountOfActiveStars(), true);
            _tween1 = GetScene().GetTweens().Fill(*_parts.fill, 0, kProgressRun);
            _tween1->SetEase(Engine::Ease::Linear);
        });
    } else if (card.HasMaxLevel()) {
        _parts.cardsCount->SetText("MAX");
        _parts.fill->SetFill(1);
        ShowStars(StarsCount, true);
    }
}

// Stores the goal of the next run only; nothing on screen changes until SetProgressCard's pause
// has passed.
void RewardCard::SetCurrentAndMax(int current, int max) {
    _forAnimationCurrent = current;
    _forAnimationMax = max;
}

} // namespace Game
