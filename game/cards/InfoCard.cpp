/*
 * Fills the big card of the info pop-up from a collection entry and remembers its data, so that
 * the name can be written again later without a new SetCard.
 */
#include "game/cards/InfoCard.h"

#include <string>

#include "game/cards/CardInCollection.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void InfoCard::SetParts(Parts parts) {
    SetCardWidgets(parts.face, "InfoCard");
    Engine::RequireLinks("InfoCard", {{"cardsCount", parts.cardsCount}, {"fill", parts.fill}});
    _parts = std::move(parts);
}

void InfoCard::SetCard(const CardInCollection& card, bool /*isNew*/) {
    // Only a pointer is kept, so the entry's data must outlive this view.
    _tempCardsData = &card.CardsData();
    ShowFace(card.CardsData());
    _parts.fill->SetColor(card.CardsData().ColorOfFill());
    if (card.HasMaxLevel()) {
        _parts.cardsCount->SetText("MAX");
        _parts.fill->SetFill(1);
    } else {
        _parts.cardsCount->SetText(std::to_string(card.CardsCount()) + "/" + std::to_string(card.MaxCard()));
        // Three copies of five fill 0.6 of the bar; the casts avoid integer division, and a need
        // of 0 gives an empty bar instead of a division by zero.
        _parts.fill->SetFill(card.MaxCard() > 0
                                 ? static_cast<float>(card.CardsCount()) / static_cast<float>(card.MaxCard())
                                 : 0);
    }
    ShowStars(card.CountOfActiveStars(), true);
}

void InfoCard::UpdateCardName() {
    if (_tempCardsData != nullptr) { // nothing shown yet
        ShowName(*_tempCardsData);
    }
}

} // namespace Game
