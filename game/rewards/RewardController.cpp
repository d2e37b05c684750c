/*
 * Fills and shows two panels, one for an opened box and one for a single reward. OpenBox clears
 * the old contents, has the money controller set the coins and, for the legendary box, the
 * bullets, then passes on to the cards controller. The card setters write to the view that
 * _cardsInRewardCount points at, and OpenRewardCard shows that view and moves the count on, so it
 * comes last for each card. SetReward works apart from this, on the simple panel. Widgets and
 * Start have to come before all of these.
 */
#include "game/rewards/RewardController.h"

#include <algorithm>

#include "game/cards/CardsController.h"
#include "game/cards/RewardCard.h"
#include "game/economy/Abbreviate.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/rewards/BoxRewardOpenAmimation.h"
#include "game/ui/AudioController.h"
#include "game/ui/Sprites.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// The colour of each reward's icon, so the kind reads at a glance also as a plain panel.
Engine::Color RewardColor(RewardType rewardType) {
    switch (rewardType) {
    case RewardType::Coins:
        return {1, 0.8f, 0.2f, 1};
    case RewardType::Bullets:
        return {0.8f, 0.8f, 0.85f, 1};
    case RewardType::Gasoline:
        return {0.9f, 0.3f, 0.2f, 1};
    case RewardType::SimpleBoxSilverKey:
        return {0.75f, 0.78f, 0.82f, 1};
    case RewardType::GoldenBoxGoldKey:
        return {0.95f, 0.75f, 0.2f, 1};
    case RewardType::LegendaryBoxPinkKey:
        return {0.95f, 0.4f, 0.75f, 1};
    }
    return {1, 1, 1, 1};
}

} // namespace

void RewardController::SetWidgets(Widgets widgets) {
    // The list of views is checked as one link: too few views or a null among them gives a null
    // entry, while a good list passes this, used merely as a pointer that is not null.
    const bool cards = widgets.boxRewardCards.size() >= MinRewardCards &&
                       std::none_of(widgets.boxRewardCards.begin(), widgets.boxRewardCards.end(),
                                    [](RewardCard* c) { return c == nullptr; });
    Engine::RequireLinks("RewardController", {{"coinsBoxReward", widgets.coinsBoxReward},
                                              {"bulletsBoxReward", widgets.bulletsBoxReward},
                                              {"bulletsContainer", widgets.bulletsContainer},
                                              {"boxRewardCards", cards ? this : nullptr},
                                              {"boxImage", widgets.boxImage},
                                              {"boxRewardOpenAmimation", widgets.boxRewardOpenAmimation},
                                              {"simpleRewardImage", widgets.simpleRewardImage},
                                              {"simpleRewardName", widgets.simpleRewardName},
                                              {"simpleRewardCount", widgets.simpleRewardCount}});
    _w = std::move(widgets);
}

void RewardController::SetBoxRanges(std::array<std::pair<float, float>, 3> coinsInBox,
                                    std::pair<float, float> bulletsInLegendaryBox) {
    // OpenBox indexes this array with the numeric value of BoxType, so the pairs have to follow
    // the order of that enum.
    _coinsInBox = coinsInBox;
    _bulletsInLegendaryBox = bulletsInLegendaryBox;
}

void RewardController::Start() {
    _gameController = &GameController::Require();
    _moneyController = _gameController->MoneyController();
    _uIController = _gameController->UIController();
    _cardsController = _gameController->CardsController();
    _audioController = _gameController->AudioController();
}

void RewardController::OpenBox(BoxType boxType) {
    // Card filling starts again at the first view. The count is not cleared on closing, so
    // CardsInRewardCount keeps the last box's number until the next opening.
    _cardsInRewardCount = 0;
    // Without this, views left from a box with more cards would still show, and so would the
    // legendary box's bullets in a box that has none.
    CloseRewardBox();
    _w.boxImage->SetSprite(Sprites::BoxSprite(boxType));
    _uIController->SetActiveRewardPanel(RewardPanels::RewardBox, true);
    _w.boxRewardOpenAmimation->OpenBox();
    _moneyController->SetCoinsBox(_coinsInBox[static_cast<size_t>(boxType)], _w.coinsBoxReward);
    if (boxType == BoxType::LegendaryBox) {
        _moneyController->SetBulletsBox(_bulletsInLegendaryBox, _w.bulletsBoxReward);
        _w.bulletsContainer->SetActive(true);
    }
    // Runs last, so that cards set from here on find the count at 0 and the old views hidden.
    _cardsController->OpenBox(boxType);
}

void RewardController::CloseRewardBox() {
    for (RewardCard* card : _w.boxRewardCards) {
        if (card->Owner().ActiveSelf()) {
            card->Owner().SetActive(false);
        }
    }
    _w.bulletsContainer->SetActive(false);
}

// The count of cards shown doubles as the index of the next view: after two cards it is 2 and
// picks the third. Past the end the result is null, and each caller then skips its work.
RewardCard* RewardController::CurrentCard() const {
    const auto index = static_cast<size_t>(_cardsInRewardCount);
    if (index >= _w.boxRewardCards.size()) {
        Engine::Log::Current().Errorf("The box panel has no card view {}; the card is not shown", index);
        return nullptr;
    }
    return _w.boxRewardCards[index];
}

void RewardController::SetRewardCard(const CardInCollection& cardInCollection, bool isNew) {
    if (RewardCard* card = CurrentCard()) { // null past the last view, logged
        card->SetCard(cardInCollection, isNew);
    }
}

void RewardController::SetRewardCardAnimation(const CardInCollection& cardInCollection) {
    if (RewardCard* card = CurrentCard()) {
        card->SetProgressCard(cardInCollection);
    }
}

void RewardController::SetCardsCurrentMaxForAnimation(int current, int max) {
    if (RewardCard* card = CurrentCard()) {
        card->SetCurrentAndMax(current, max);
    }
}

void RewardController::OpenRewardCard() {
    if (RewardCard* card = CurrentCard()) {
        card->Owner().SetActive(true);
        // From here the setters address the next view, so a card's data has to be set before this
        // call. With no view left the count stays put and never exceeds the number of views.
        _cardsInRewardCount += 1;
    }
}

void RewardController::SetReward(RewardType rewardType, int count) {
    // A negative value would become a huge one in this cast, so the single comparison below turns
    // it away along with values of 6 and up.
    const auto kind = static_cast<size_t>(rewardType);
    // A reward of no known kind has no icon or name to show.
    if (kind >= _simpleRewardTexts.size()) {
        return;
    }
    _lastType = rewardType;
    _lastCount = count;
    _w.simpleRewardImage->SetSprite(Sprites::RewardSprite(rewardType));
    _w.simpleRewardImage->SetColor(RewardColor(rewardType));
    // The term is also the fallback text: without localization the panel shows it as it stands,
    // such as "Silver Key".
    const std::string& term = _simpleRewardTexts[kind];
    _w.simpleRewardName->SetText(GetPlatform().HasLocalization() ? GetPlatform().GetLocalization().Get(term)
                                                                 : term);
    _w.simpleRewardCount->SetText(rewardType == RewardType::Coins ? Abbreviate::AbbreviateNumber(count, false)
                                                                  : std::to_string(count));
    _uIController->SetActiveRewardPanel(RewardPanels::SimpleReward, true);
    _audioController->PlayAudioClip(AudioClipTypes::Reward);
}

void RewardController::CloseBoxPanel() {
    _uIController->SetActiveRewardPanel(RewardPanels::RewardBox, false);
}

void RewardController::CloseSimpleReward() {
    _uIController->SetActiveRewardPanel(RewardPanels::SimpleReward, false);
    // Only a run has its speed resumed; in other states closing the panel leaves the game speed
    // alone.
    if (_gameController->GameState() == GameState::Play) {
        _gameController->GameSpeedController()->ResumeGameSpeed();
    }
}

} // namespace Game
