#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

class AudioController;
class BoxRewardOpenAmimation;
class CardInCollection;
class CardsController;
class GameController;
class MoneyController;
class RewardCard;
class UIController;

// The reward panels: the box panel of an opened box (its coins, the legendary box's bullets and the cards
// drawn, one card view each) and the simple reward panel of one amount of a currency or key. The store
// opens boxes here, the card collection fills the card views, and the wallet's reward operations show
// every single reward through SetReward.
class RewardController : public Engine::Component {
public:
    // The box panel needs a view for every card one box can give: C, B, A, S and a new one.
    static constexpr size_t MinRewardCards = 5;

    // What the scene builder wires; every field required, at least MinRewardCards card views.
    struct Widgets {
        Engine::Text* coinsBoxReward = nullptr;
        Engine::Text* bulletsBoxReward = nullptr;
        Engine::GameObject* bulletsContainer = nullptr;
        std::vector<RewardCard*> boxRewardCards;
        Engine::Image* boxImage = nullptr;
        BoxRewardOpenAmimation* boxRewardOpenAmimation = nullptr;
        Engine::Image* simpleRewardImage = nullptr;
        Engine::Text* simpleRewardName = nullptr;
        Engine::Text* simpleRewardCount = nullptr;
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }
    // The designer's ranges (cards/cards.json): coins by BoxType, the legendary box's bullets; each from
    // its first amount up to its second, never reached.
    void SetBoxRanges(std::array<std::pair<float, float>, 3> coinsInBox,
                      std::pair<float, float> bulletsInLegendaryBox);

    void OpenBox(BoxType boxType);
    void CloseRewardBox();
    void SetRewardCard(const CardInCollection& cardInCollection, bool isNew);
    void SetRewardCardAnimation(const CardInCollection& cardInCollection);
    void SetCardsCurrentMaxForAnimation(int current, int max);
    void OpenRewardCard();
    void SetReward(RewardType rewardType, int count);
    // The close controls of the two panels; closing the simple one during a run lets the game run again.
    void CloseBoxPanel();
    void CloseSimpleReward();

    int CardsInRewardCount() const { return _cardsInRewardCount; }
    // The last reward shown, for the panel's view.
    RewardType LastRewardType() const { return _lastType; }
    int32_t LastRewardCount() const { return _lastCount; }

protected:
    void Start() override;

private:
    // The view the next card fills, or null when the box gave more cards than the panel has views.
    RewardCard* CurrentCard() const;

    Widgets _w;
    std::array<std::pair<float, float>, 3> _coinsInBox{};
    std::pair<float, float> _bulletsInLegendaryBox{};
    // The reward names by RewardType: localization terms.
    std::array<std::string, 6> _simpleRewardTexts{"Coins",      "Bullets",    "Gasoline",
                                                  "Silver Key", "Golden Key", "Epic Key"};
    int _cardsInRewardCount = 0;
    GameController* _gameController = nullptr;
    MoneyController* _moneyController = nullptr;
    UIController* _uIController = nullptr;
    CardsController* _cardsController = nullptr;
    AudioController* _audioController = nullptr;
    RewardType _lastType = RewardType::Coins;
    int32_t _lastCount = 0;
};

} // namespace Game
