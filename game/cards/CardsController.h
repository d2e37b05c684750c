#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The card collection as battle code asks it: whether a card is in an active slot and its value.
// Until the collection exists no card is active and every value is 0.
class CardsController : public Engine::Component {
public:
    bool HasActiveCard(CardsType cardsType) const;
    float GetCardVelue(CardsType cardsType) const;
    // The icon shown when the card acts.
    std::string CardIcon(CardsType cardsType) const;
    // Draws the cards of an opened box onto the box panel.
    void OpenBox(BoxType boxType);
};

} // namespace Game
