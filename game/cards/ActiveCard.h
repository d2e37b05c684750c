#pragma once

#include "game/cards/Card.h"
#include "game/flow/enums/Enums.h"

namespace Game {

class CardInCollection;
class CardsData;

// One of the five active slots on the cards screen: the empty face, the buy face with its price, or the
// card face of the card it holds. ActiveCardsController switches it; a locked slot is hidden whole.
class ActiveCard : public Card {
public:
    struct Parts {
        Card::Widgets face;
        Engine::GameObject* newPlaceForCard = nullptr; // the buy face
        Engine::GameObject* emptyPlace = nullptr;
        Engine::Text* cellPriceText = nullptr; // written by the builder from the price table
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    // `card` is read only for Active.
    void SetCard(CellStateForActiveCards cellStateForActiveCards, const CardInCollection* card);
    void UpdateCardName() override;

private:
    Parts _parts;
    const Game::CardsData* _tempCardsData = nullptr;
};

} // namespace Game
