/*
 * Keeps two parallel lists, slot states and card types, and makes the slot views, the card count,
 * the upgrade boosts and the profile follow them. Start loads and repairs the lists, draws the
 * slots and switches on the boosts. After that a press goes through UnlockCell, AddCard or
 * RemoveCard, each of which checks the state first, changes the lists, updates the view and saves.
 * A slot that isn't Active holds CardsType::NONE, so the type list alone tells whether a card is
 * in use.
 */
#include "game/cards/ActiveCardsController.h"

#include <algorithm>
#include <string>

#include "game/cards/ActiveCard.h"
#include "game/cards/CardInCollection.h"
#include "game/cards/CardsController.h"
#include "game/cards/CardsUIController.h"
#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "platform/Log.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// A bought slot stays bought whether or not a card stands in it, so both states count.
bool IsBought(CellStateForActiveCards state) {
    return state == CellStateForActiveCards::Empty || state == CellStateForActiveCards::Active;
}

// A list as the profile stores it.
template <typename E> std::string AsText(const std::vector<E>& values) {
    std::vector<int32_t> numbers;
    for (const E value : values) {
        numbers.push_back(static_cast<int32_t>(value));
    }
    return Engine::WriteIntArray(numbers);
}

} // namespace

void ActiveCardsController::SetLinks(CardsUIController* cardsUIController,
                                     std::vector<ActiveCard*> activeCards) {
    // The views are indexed by slot number without further checks, so both a wrong count and a
    // null entry are refused here. `this` only serves as a non-null mark that the list passed.
    const bool slots =
        activeCards.size() == SlotsCount &&
        std::none_of(activeCards.begin(), activeCards.end(), [](ActiveCard* c) { return c == nullptr; });
    Engine::RequireLinks("ActiveCardsController",
                         {{"cardsUIController", cardsUIController}, {"activeCards", slots ? this : nullptr}});
    _cardsUIController = cardsUIController;
    _activeCards = std::move(activeCards);
}

void ActiveCardsController::Start() {
    _gameController = &GameController::Require();
    _moneyController = _gameController->MoneyController();
    _cardsController = _gameController->CardsController();
    _improveController = _gameController->ImproveController();
    _audioController = _gameController->AudioController();
    _notEnoughBulletsUIAnimation = _gameController->NotEnoughBulletsUIAnimation();
    _prefsController = _gameController->PrefsController();
    _analyticsManager = _gameController->AnalyticsManager();
    // The collection and the upgrades start before this, so the boosts can be switched on at once and a
    // run started in the first frame already has them.
    SetUpActiveCards();
}

void ActiveCardsController::SetActiveCards() {
    const std::vector<int32_t> states =
        _prefsController->ReadIntList(PrefsKeys::CellStatesForActiveCardsString);
    const std::vector<int32_t> types = _prefsController->ReadIntList(PrefsKeys::ActiveCardsTypeString);
    // Starting from NONE lets the duplicate search below see only the cards already accepted in
    // this pass, so the first slot naming a card keeps it.
    _cellStatesForActiveCards.assign(SlotsCount, CellStateForActiveCards::Locked);
    _activeCardsType.assign(SlotsCount, CardsType::NONE);
    bool repaired = states.size() < SlotsCount || types.size() < SlotsCount;
    // The slots read as a run of bought ones, the one on sale, then locked ones; a damaged list is brought
    // back to that shape, never to more bought slots than it shows.
    bool buying = true;
    // For example, Active, Empty, Locked, Active, Locked becomes Active, Empty, RedyForBy, Locked,
    // Locked: the third slot goes on sale, and the fourth is locked again and loses its card.
    for (size_t i = 0; i < SlotsCount; ++i) {
        const auto stored = i < states.size() ? static_cast<CellStateForActiveCards>(states[i])
                                              : CellStateForActiveCards::Locked;
        CellStateForActiveCards state = stored;
        if (i == 0 && !IsBought(state)) {
            // `buying` stays true here, so an all-locked list gives Empty, RedyForBy and three
            // Locked slots.
            state = CellStateForActiveCards::Empty; // the first slot is free from the start
        } else if (buying && !IsBought(state)) {
            state = CellStateForActiveCards::RedyForBy;
            buying = false;
        } else if (!buying) {
            state = CellStateForActiveCards::Locked;
        }
        if (state == CellStateForActiveCards::Active) {
            const auto type = i < types.size() ? static_cast<CardsType>(types[i]) : CardsType::NONE;
            const bool held =
                std::find(_activeCardsType.begin(), _activeCardsType.end(), type) != _activeCardsType.end();
            // A slot holds one unlocked card, and a card stands in one slot.
            if (type == CardsType::NONE || held || _cardsController->CardLevel(type) < 0) {
                state = CellStateForActiveCards::Empty;
            } else {
                _activeCardsType[i] = type;
            }
        }
        const auto storedType = i < types.size() ? static_cast<CardsType>(types[i]) : CardsType::NONE;
        // A leftover type on a slot that isn't Active counts as damage too, even when the states
        // are fine.
        repaired = repaired || state != stored || storedType != _activeCardsType[i];
        _cellStatesForActiveCards[i] = state;
    }
    // The repair is reported but not written here; the profile gets the repaired lists at the next
    // SaveLists.
    if (repaired) {
        Engine::Log::Current().Errorf(
            "Profile keys \"{}\" and \"{}\" hold slots that cannot be; using {} and {}",
            PrefsKeys::CellStatesForActiveCardsString, PrefsKeys::ActiveCardsTypeString,
            AsText(_cellStatesForActiveCards), AsText(_activeCardsType));
    }
}

void ActiveCardsController::SetUpActiveCards() {
    SetActiveCards();
    // SetUpActiveCard adds one for each Active slot, so the count has to start from zero.
    _cardsCount = 0;
    for (size_t i = 0; i < SlotsCount; ++i) {
        SetUpActiveCard(_cellStatesForActiveCards[i], static_cast<int>(i));
        if (_cellStatesForActiveCards[i] == CellStateForActiveCards::Active) {
            ActivateCardBonusOrOff(_cardsController->GetCardInCollection(_activeCardsType[i]), true);
        }
    }
}

// Draws one slot from a state the caller has already stored. The Active case also counts the card,
// so calling it again for the same slot would count it twice; AddCard, which does its own
// counting, goes straight to the view's SetCard.
void ActiveCardsController::SetUpActiveCard(CellStateForActiveCards cellStateForActiveCards, int index) {
    ActiveCard& slot = *_activeCards[static_cast<size_t>(index)];
    switch (cellStateForActiveCards) {
    case CellStateForActiveCards::Empty:
    case CellStateForActiveCards::RedyForBy:
        slot.Owner().SetActive(true);
        slot.SetCard(cellStateForActiveCards, nullptr);
        break;
    case CellStateForActiveCards::Locked:
        slot.Owner().SetActive(false);
        break;
    case CellStateForActiveCards::Active:
        slot.Owner().SetActive(true);
        slot.SetCard(cellStateForActiveCards,
                     &_cardsController->GetCardInCollection(_activeCardsType[static_cast<size_t>(index)]));
        _cardsCount += 1;
        break;
    }
    _cardsUIController->SetCardsCount(_cardsCount);
}

bool ActiveCardsController::InMenu() const {
    // The slots are a menu screen: a press that lands once a run has begun changes nothing of it.
    return _gameController->GameState() == GameState::Menu;
}

void ActiveCardsController::UnlockCell(int cellIndex) {
    // Only the slot on sale is sold: a second press on a bought slot must not charge again.
    if (!InMenu() || cellIndex < 0 || static_cast<size_t>(cellIndex) >= SlotsCount ||
        _cellStatesForActiveCards[static_cast<size_t>(cellIndex)] != CellStateForActiveCards::RedyForBy) {
        return;
    }
    const int32_t price = CellPriceForUnlock[static_cast<size_t>(cellIndex)];
    if (_moneyController->GetBullets() < price) {
        _notEnoughBulletsUIAnimation->NotEnoughAnimation(true);
        return;
    }
    // Buying slot 1 takes 60 bullets and puts slot 2 on sale for 120; after slot 4 the next index
    // is 5, so nothing further goes on sale.
    const auto next = static_cast<size_t>(cellIndex) + 1;
    // The bullets and the bought slot are one write: a crash cannot take the one without the other.
    GetPlatform().Store().Atomically([&] {
        // The price goes in as a negative change, not as a new balance.
        _moneyController->SetBullets(-price);
        _cellStatesForActiveCards[static_cast<size_t>(cellIndex)] = CellStateForActiveCards::Empty;
        if (next < SlotsCount) {
            _cellStatesForActiveCards[next] = CellStateForActiveCards::RedyForBy;
        }
        SaveLists();
    });
    _analyticsManager->UnlockedCardsCells(cellIndex);
    // The views change only after the write. Neither state touches the card count.
    SetUpActiveCard(CellStateForActiveCards::Empty, cellIndex);
    _audioController->PlayAudioClip(AudioClipTypes::Coins);
    if (next < SlotsCount) {
        SetUpActiveCard(CellStateForActiveCards::RedyForBy, static_cast<int>(next));
    }
}

void ActiveCardsController::AddCard(const CardInCollection& card) {
    const CardsType type = card.CardsData().CardsType();
    if (!InMenu() || HasCurrentType(type)) {
        return;
    }
    // The card goes to the lowest-numbered empty slot: with Active, Empty, Empty it lands in slot
    // 1.
    const auto slot = std::find(_cellStatesForActiveCards.begin(), _cellStatesForActiveCards.end(),
                                CellStateForActiveCards::Empty);
    if (slot == _cellStatesForActiveCards.end()) {
        return; // every bought slot holds a card
    }
    const auto i = static_cast<size_t>(slot - _cellStatesForActiveCards.begin());
    *slot = CellStateForActiveCards::Active;
    _audioController->PlayAudioClip(AudioClipTypes::Cards);
    _activeCardsType[i] = type;
    // The slot object is already visible, since an Empty slot is shown, so only its face has to
    // change.
    _activeCards[i]->SetCard(CellStateForActiveCards::Active, &card);
    _cardsCount += 1;
    _cardsUIController->SetCardsCount(_cardsCount);
    ActivateCardBonusOrOff(card, true);
    SaveLists();
}

void ActiveCardsController::RemoveCard(int index) {
    // A press on a slot that holds nothing (a late second press) changes nothing.
    if (!InMenu() || index < 0 || static_cast<size_t>(index) >= SlotsCount ||
        _cellStatesForActiveCards[static_cast<size_t>(index)] != CellStateForActiveCards::Active) {
        return;
    }
    const auto i = static_cast<size_t>(index);
    _cellStatesForActiveCards[i] = CellStateForActiveCards::Empty;
    _audioController->PlayAudioClip(AudioClipTypes::Cards);
    // The type is the key to the card, so the boost must go off before the type is set to NONE
    // below.
    ActivateCardBonusOrOff(_cardsController->GetCardInCollection(_activeCardsType[i]), false);
    _activeCardsType[i] = CardsType::NONE;
    // This call still publishes the old count; the lines after it lower the count and publish it
    // again.
    SetUpActiveCard(CellStateForActiveCards::Empty, index);
    _cardsCount -= 1;
    _cardsUIController->SetCardsCount(_cardsCount);
    SaveLists();
}

// CardsController calls this after a card in the collection gains a copy. If the card stands in a
// slot, its stars are redrawn and its boost is sent again with the value of the level it now has;
// otherwise nothing happens.
void ActiveCardsController::UpdateActiveCard(CardsType cardsType, const CardInCollection& cardInCollection) {
    const auto slot = std::find(_activeCardsType.begin(), _activeCardsType.end(), cardsType);
    // Empty slots store NONE, so a search for NONE would find one of them and must be refused.
    if (cardsType == CardsType::NONE || slot == _activeCardsType.end()) {
        return;
    }
    const auto i = static_cast<size_t>(slot - _activeCardsType.begin());
    _activeCards[i]->SetCard(CellStateForActiveCards::Active, &cardInCollection);
    const CardsData& data = cardInCollection.CardsData();
    _improveController->UpdateImproveAfterActiveCard(data.ImproveType(), data.IndexForBonusFromCard(),
                                                     _cardsController->GetCardVelue(cardsType), true);
}

void ActiveCardsController::ActivateCardBonusOrOff(const CardInCollection& cardInCollection,
                                                   bool isActivate) {
    _tempCardsData = &cardInCollection.CardsData();
    // A card without an upgrade to raise still takes a slot; HasCurrentType is how its presence is
    // found out.
    if (_tempCardsData->ImproveType() != ImproveType::NONE) {
        _improveController->UpdateImproveAfterActiveCard(
            _tempCardsData->ImproveType(), _tempCardsData->IndexForBonusFromCard(),
            _cardsController->GetCardVelue(_tempCardsData->CardsType()), isActivate);
    }
}

bool ActiveCardsController::HasCurrentType(CardsType cardsType) const {
    // NONE marks slots without a card, so it is never reported as held.
    return cardsType != CardsType::NONE &&
           std::find(_activeCardsType.begin(), _activeCardsType.end(), cardsType) != _activeCardsType.end();
}

// Unlocking calls this inside the store's atomic write; adding and removing call it last, when
// both lists are settled.
void ActiveCardsController::SaveLists() {
    // Both lists always together, so the two never disagree in the profile.
    _prefsController->SetCellStatesForActiveCardsString(AsText(_cellStatesForActiveCards));
    _prefsController->SetActiveCardsTypeString(AsText(_activeCardsType));
}

void ActiveCardsController::UpdateCardsName() {
    for (ActiveCard* card : _activeCards) {
        card->UpdateCardName();
    }
}

} // namespace Game
