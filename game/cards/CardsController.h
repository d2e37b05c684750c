#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/cards/CardsData.h"
#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Game {

class AchievementsController;
class ActiveCardsController;
class AnalyticsManager;
class CardInCollection;
class GameController;
class InfoCard;
class PrefsController;
class RewardController;

// The card collection: each card's level and copies (kept in the profile), the box draws that hand out
// copies onto the box panel, the info pop-up's content, and what battle code asks of the active cards.
// The store's boxes reach it through RewardController::OpenBox; the cards screen's controls call it.
class CardsController : public Engine::Component {
public:
    // The copies a card needs at each level to reach the next; level 5 is the last.
    static constexpr std::array<int32_t, 6> NeedCardsForUpgrade{3, 5, 8, 12, 18, 21};
    static constexpr int32_t MaxLevel = 5;
    static constexpr int32_t Locked = -1;

    // Wiring (scene builder): the twelve entries in CardsType order and the slots; all required.
    void SetLinks(std::vector<CardInCollection*> cardsInCollection,
                  ActiveCardsController* activeCardsController);

    // Battle code: whether a card is in an active slot, its value at its level and its icon.
    bool HasActiveCard(CardsType cardsType) const;
    float GetCardVelue(CardsType cardsType) const;
    std::string CardIcon(CardsType cardsType) const;
    CardInCollection& GetCardInCollection(CardsType cardsType) const;

    // Box draws: one random number for the whole box, drawn from the scene's random.
    void OpenBox(BoxType boxType);
    void OpenBoxWith(BoxType boxType, float randomIndexForBox);
    // What a box draws: a card of each rarity whose chance the box's random number is at most, in this
    // order, then (legendary box) the first locked card at its chance. The box info pop-up shows them.
    struct BoxDraw {
        Rarity rarity;
        float chance;
    };
    static std::span<const BoxDraw> BoxDraws(BoxType boxType);
    static float NewCardChance(BoxType boxType);
    void OpenNewCard(Rarity rarity);
    bool HasCardForOpen(Rarity rarity) const;
    void AddOrUnlockCard(CardsType cardType);
    void CheckForNewCard();

    // The cards screen.
    void AddCardToActiveCard(int cardType);
    void SetInfoCard(int cardIndex, std::span<Engine::Text* const> levels, Engine::Text* cardInfo,
                     InfoCard& infoCard);
    void UpdateCardsName();

    // The profile's two maps.
    void SetDictionaries();
    void SaveCardsDictionary();
    int32_t CardLevel(CardsType cardsType) const;
    int32_t CurrentCardsCountInLevel(CardsType cardsType) const;
    float RandomIndexForBox() const { return _randomIndexForBox; }
    CardsType NewCard() const { return _newCard; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static size_t Slot(CardsType cardsType) { return static_cast<size_t>(cardsType); }
    static bool IsCard(CardsType cardsType);
    int32_t Need(int32_t level) const;
    void RefreshEntry(CardsType cardsType);

    std::vector<CardInCollection*> _cardsInCollection;
    ActiveCardsController* _activeCardsController = nullptr;
    GameController* _gameController = nullptr;
    RewardController* _rewardController = nullptr;
    AchievementsController* _achievementsController = nullptr;
    PrefsController* _prefsController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    float _randomIndexForBox = 0;
    CardsType _newCard = CardsType::NONE;
    std::vector<CardsType> _cardsWithTheSameRarity;
    std::array<int32_t, CardsCount> _cardLevel{};
    std::array<int32_t, CardsCount> _currentCardsCountInLevel{};
    int _languageListener = 0;
};

} // namespace Game
