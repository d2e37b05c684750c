#pragma once

#include <vector>

#include "platform/Component.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Game {

class AudioController;
class CardsController;
class GameController;
class InfoCard;
class UIController;

// The cards screen: the counter of used slots and the info pop-up of a card, opened by a tap on its
// collection entry with the clock stopped.
class CardsUIController : public Engine::Component {
public:
    struct Parts {
        Engine::Text* cardsCount = nullptr;
        Engine::Text* cardInfoText = nullptr;            // the pop-up's description
        std::vector<Engine::Text*> cardLevelMultypliers; // one line per level, six
        InfoCard* infoCard = nullptr;
    };
    // Every part required.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    void SetCardsCount(int cards);
    void CardInfo(int cardType);
    void CloseCardInfo();

protected:
    void Start() override;

private:
    Parts _parts;
    GameController* _gameController = nullptr;
    UIController* _uIController = nullptr;
    CardsController* _cardsController = nullptr;
    AudioController* _audioController = nullptr;
};

} // namespace Game
