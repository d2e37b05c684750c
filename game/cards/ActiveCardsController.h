#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

class ActiveCard;
class AnalyticsManager;
class AudioController;
class CardInCollection;
class CardsController;
class CardsData;
class CardsUIController;
class GameController;
class ImproveController;
class MoneyController;
class NotEnoughBulletsUIAnimation;
class PrefsController;

// The five active card slots: which are bought, which card each holds, the bullets a slot costs, and the
// upgrade boosts of the cards in them. The slots' controls and CardsController::AddCardToActiveCard call
// it; battle code asks it through CardsController::HasActiveCard.
class ActiveCardsController : public Engine::Component {
public:
    static constexpr size_t SlotsCount = 5;
    // The bullets each slot costs; slot 0 is free from the start.
    static constexpr std::array<int32_t, SlotsCount> CellPriceForUnlock{0, 60, 120, 235, 450};

    // Wiring (scene builder): the cards screen and the five slot views in slot order; all required.
    void SetLinks(CardsUIController* cardsUIController, std::vector<ActiveCard*> activeCards);

    void SetActiveCards();
    void SetUpActiveCards();
    void SetUpActiveCard(CellStateForActiveCards cellStateForActiveCards, int index);
    void UnlockCell(int cellIndex);
    void AddCard(const CardInCollection& card);
    void RemoveCard(int index);
    void UpdateActiveCard(CardsType cardsType, const CardInCollection& cardInCollection);
    void ActivateCardBonusOrOff(const CardInCollection& cardInCollection, bool isActivate);
    bool HasCurrentType(CardsType cardsType) const;
    void SaveLists();
    void UpdateCardsName();

    const std::vector<CellStateForActiveCards>& CellStates() const { return _cellStatesForActiveCards; }
    const std::vector<CardsType>& ActiveCardsType() const { return _activeCardsType; }
    int CardsCount() const { return _cardsCount; }

protected:
    void Start() override;
    // After the collection's levels and the upgrades' values are loaded, which the boosts need.
    int StartOrder() const override { return 500; }

private:
    bool InMenu() const;

    std::vector<ActiveCard*> _activeCards;
    std::vector<CellStateForActiveCards> _cellStatesForActiveCards;
    std::vector<CardsType> _activeCardsType;
    int _cardsCount = 0;
    const CardsData* _tempCardsData = nullptr;
    CardsUIController* _cardsUIController = nullptr;
    GameController* _gameController = nullptr;
    MoneyController* _moneyController = nullptr;
    CardsController* _cardsController = nullptr;
    ImproveController* _improveController = nullptr;
    AudioController* _audioController = nullptr;
    NotEnoughBulletsUIAnimation* _notEnoughBulletsUIAnimation = nullptr;
    PrefsController* _prefsController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
};

} // namespace Game
