/*
 * Shows a slot's content by switching scene objects on and off: the card face, the sale face or
 * the empty place. SetParts must run first, since SetCard uses the wired pointers unchecked. The
 * card last shown is remembered so that its name can be rewritten when the language changes.
 */
#include "game/cards/ActiveCard.h"

#include "game/cards/CardInCollection.h"
#include "platform/GameObject.h"
#include "platform/Wiring.h"

namespace Game {

void ActiveCard::SetParts(Parts parts) {
    SetCardWidgets(parts.face, "ActiveCard");
    Engine::RequireLinks("ActiveCard", {{"newPlaceForCard", parts.newPlaceForCard},
                                        {"emptyPlace", parts.emptyPlace},
                                        {"cellPriceText", parts.cellPriceText}});
    _parts = std::move(parts);
}

void ActiveCard::SetCard(CellStateForActiveCards cellStateForActiveCards, const CardInCollection* card) {
    switch (cellStateForActiveCards) {
    case CellStateForActiveCards::Active:
        _parts.emptyPlace->SetActive(false);
        _w.card->SetActive(true);
        _parts.newPlaceForCard->SetActive(false);
        // This points into the collection entry's own data, so the entry must outlive the slot.
        // Emptying the slot doesn't clear it.
        _tempCardsData = &card->CardsData();
        ShowFace(*_tempCardsData);
        ShowStars(card->CountOfActiveStars(), true);
        break;
    case CellStateForActiveCards::RedyForBy:
        _parts.newPlaceForCard->SetActive(true);
        break;
    case CellStateForActiveCards::Empty:
        _parts.newPlaceForCard->SetActive(false);
        _w.card->SetActive(false);
        _parts.emptyPlace->SetActive(true);
        break;
    case CellStateForActiveCards::Locked:
        break; // the controller hides the whole slot
    }
}

void ActiveCard::UpdateCardName() {
    if (_tempCardsData != nullptr) { // no card shown yet
        ShowName(*_tempCardsData);
    }
}

} // namespace Game
