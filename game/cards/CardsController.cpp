#include "game/cards/CardsController.h"

namespace Game {

// No card sits in an active slot until the collection is built, so battle code sees "no card".
bool CardsController::HasActiveCard(CardsType /*cardsType*/) const {
    return false;
}

float CardsController::GetCardVelue(CardsType /*cardsType*/) const {
    return 0;
}

void CardsController::OpenBox(BoxType /*boxType*/) {}

std::string CardsController::CardIcon(CardsType cardsType) const {
    return "Card" + std::string(ToString(cardsType));
}

} // namespace Game
