/*
 * Drives the cards screen: it writes the counter of used slots and opens and closes a card's info
 * pop-up. The content comes from the cards controller, the panel itself is switched by the UI
 * controller, and this class only joins the two. SetParts has to run before the other calls, and
 * Start before a card can be tapped.
 */
#include "game/cards/CardsUIController.h"

#include <algorithm>
#include <string>

#include "game/cards/CardsController.h"
#include "game/cards/CardsData.h"
#include "game/cards/InfoCard.h"
#include "game/flow/GameController.h"
#include "game/ui/AudioController.h"
#include "game/ui/UIController.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void CardsUIController::SetParts(Parts parts) {
    // RequireLinks takes single pointers, so the whole list is reduced to one: `this` stands for a
    // complete list, and five lines or one null entry give nullptr.
    const bool lines = parts.cardLevelMultypliers.size() == CardsData::LevelCount &&
                       std::none_of(parts.cardLevelMultypliers.begin(), parts.cardLevelMultypliers.end(),
                                    [](Engine::Text* t) { return t == nullptr; });
    Engine::RequireLinks("CardsUIController", {{"cardsCount", parts.cardsCount},
                                               {"cardInfoText", parts.cardInfoText},
                                               {"cardLevelMultypliers", lines ? this : nullptr},
                                               {"infoCard", parts.infoCard}});
    _parts = std::move(parts);
}

void CardsUIController::Start() {
    _gameController = &GameController::Require();
    _uIController = _gameController->UIController();
    _cardsController = _gameController->CardsController();
    _audioController = _gameController->AudioController();
}

// The total is fixed in the text: 3 gives "3/5".
void CardsUIController::SetCardsCount(int cards) {
    _parts.cardsCount->SetText(std::to_string(cards) + "/5");
}

void CardsUIController::CardInfo(int cardType) {
    // The collection is a menu screen; a tap that arrives once a run has begun opens nothing over it.
    if (_gameController->GameState() != GameState::Menu) {
        return;
    }
    _audioController->UIClick();
    // The pop-up is filled before it is shown, so it doesn't open with the previous card's text.
    _cardsController->SetInfoCard(cardType, _parts.cardLevelMultypliers, _parts.cardInfoText,
                                  *_parts.infoCard);
    _uIController->SetActiveInteractivePanel(InteractivePanels::CardInfoPopUp, true, true);
}

void CardsUIController::CloseCardInfo() {
    _uIController->SetActiveInteractivePanel(InteractivePanels::CardInfoPopUp, false, true);
}

} // namespace Game
