#pragma once

#include "game/cards/Card.h"
#include "game/cards/CardsData.h"

namespace Game {

// One entry of the collection grid: the card's face, a lock while the card is locked, and the progress
// of copies towards the next level. CardsController fills it; the box panel and the slots read it.
class CardInCollection : public Card {
public:
    struct Parts {
        Card::Widgets face;
        Engine::GameObject* lock = nullptr;
        Engine::Text* cardsCollectionText = nullptr;
        Engine::Image* fill = nullptr;
    };
    // Every part required; the data is the card this entry shows.
    void SetParts(Parts parts, Game::CardsData data);

    const Game::CardsData& CardsData() const { return _cardsData; }
    int MaxCard() const { return _maxCard; }
    int CardsCount() const { return _cardsCount; }
    bool HasMaxLevel() const { return _hasMaxLevel; }
    const Parts& GetParts() const { return _parts; }

    // The static visuals of the card's data.
    void SetCard();
    void OpenCard();
    void AddNewCardInCollection(int countOfCards, int maxCards, int countOfStars);
    void UpdateCardName() override;

protected:
    void Start() override;

private:
    Parts _parts;
    Game::CardsData _cardsData;
    int _maxCard = 0;
    int _cardsCount = 0;
    bool _hasMaxLevel = false;
};

} // namespace Game
