/*
 * Fills one collection entry in two parts: the fixed face from its card data at Start, and the
 * changing progress whenever AddNewCardInCollection is called. Opening the lock is a separate step
 * and touches neither.
 */
#include "game/cards/CardInCollection.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void CardInCollection::SetParts(Parts parts, Game::CardsData data) {
    SetCardWidgets(parts.face, "CardInCollection");
    Engine::RequireLinks(
        "CardInCollection",
        {{"lock", parts.lock}, {"cardsCollectionText", parts.cardsCollectionText}, {"fill", parts.fill}});
    _parts = std::move(parts);
    _cardsData = std::move(data);
}

void CardInCollection::Start() {
    SetCard();
}

void CardInCollection::SetCard() {
    ShowFace(_cardsData);
    _parts.fill->SetColor(_cardsData.ColorOfFill());
}

void CardInCollection::OpenCard() {
    _parts.lock->SetActive(false);
    _w.card->SetActive(true);
}

void CardInCollection::AddNewCardInCollection(int countOfCards, int maxCards, int countOfStars) {
    _maxCard = maxCards;
    _cardsCount = countOfCards;
    SetCountOfActiveStars(countOfStars);
    // The caller passes the level plus one as stars, so six stars mean level 5, the last one.
    _hasMaxLevel = countOfStars == StarsCount;
    if (_hasMaxLevel) {
        _parts.cardsCollectionText->SetText("MAX");
        _parts.fill->SetFill(1);
    } else {
        _parts.cardsCollectionText->SetText(std::to_string(countOfCards) + "/" + std::to_string(maxCards));
        // With 3 of 4 copies the bar stands at 0.75; a need of zero gives an empty bar instead of
        // a division by zero.
        _parts.fill->SetFill(maxCards > 0 ? static_cast<float>(countOfCards) / static_cast<float>(maxCards)
                                          : 0);
    }
    // A card's stars never go out, so only the lit ones are written.
    ShowStars(countOfStars, false);
}

void CardInCollection::UpdateCardName() {
    ShowName(_cardsData);
}

} // namespace Game
