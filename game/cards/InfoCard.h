#pragma once

#include "game/cards/Card.h"

namespace Game {

class CardInCollection;
class CardsData;

// The big card of the info pop-up: the entry's face, stars and progress.
class InfoCard : public Card {
public:
    struct Parts {
        Card::Widgets face;
        Engine::Text* cardsCount = nullptr;
        Engine::Image* fill = nullptr;
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    // `isNew` is not shown here.
    void SetCard(const CardInCollection& card, bool isNew);
    void UpdateCardName() override;

private:
    Parts _parts;
    const Game::CardsData* _tempCardsData = nullptr;
};

} // namespace Game
