#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Math.h"

namespace Game {

class DataReader;

// One card's record (cards/cards.json): its rarity, the localization terms of its name, description and
// unit, the rarity label, the colour of its progress bar, its effect value at each of the six levels, and
// for a card that boosts a permanent upgrade the upgrade group and kind it multiplies. The pictures
// follow from the type and the rarity.
class CardsData {
public:
    static constexpr size_t LevelCount = 6;

    CardsData() = default;
    CardsData(Game::CardsType cardsType, Rarity rarity, std::string cardNameLoc, std::string cardInfoLoc,
              std::string cardRareText, std::array<float, LevelCount> levelValues,
              Game::ImproveType improveType, int32_t indexForBonusFromCard, std::string cardInfoDescribeEnd,
              Engine::Color colorOfFill);

    Game::CardsType CardsType() const { return _cardsType; }
    Rarity CardRarity() const { return _rarity; }
    // Localization terms; the views translate them into the current language.
    const std::string& CardNameLoc() const { return _cardNameLoc; }
    const std::string& CardInfoLoc() const { return _cardInfoLoc; }
    const std::string& CardInfoDescribeEnd() const { return _cardInfoDescribeEnd; }
    // Shown as written: the same letter in every language.
    const std::string& CardRareText() const { return _cardRareText; }
    std::string CardIcon() const;
    std::string Baground() const;
    std::string RareIcon() const;
    Engine::Color ColorOfFill() const { return _colorOfFill; }
    const std::array<float, LevelCount>& CardsLevelValues() const { return _cardsLevelValues; }
    Game::ImproveType ImproveType() const { return _improveType; }
    int32_t IndexForBonusFromCard() const { return _indexForBonusFromCard; }

private:
    Game::CardsType _cardsType = Game::CardsType::NONE;
    Rarity _rarity = Rarity::C;
    std::string _cardNameLoc;
    std::string _cardInfoLoc;
    std::string _cardRareText;
    std::array<float, LevelCount> _cardsLevelValues{};
    Game::ImproveType _improveType = Game::ImproveType::NONE;
    int32_t _indexForBonusFromCard = 0;
    std::string _cardInfoDescribeEnd;
    Engine::Color _colorOfFill{1, 1, 1, 1};
};

inline constexpr size_t CardsCount = 12; // "Attack" to "InstantKill"
inline constexpr size_t BoxTypesCount = 3;

// A box's draw of coins or bullets: from `first` (included) up to `second` (never reached).
using BoxRange = std::pair<float, float>;

// The twelve cards in CardsType order, and what the boxes hold besides cards.
struct CardsCatalogue {
    std::array<CardsData, CardsCount> cards;
    std::array<BoxRange, BoxTypesCount> coinsInBox{}; // by BoxType
    BoxRange bulletsInLegendaryBox{};
};

// Validates as it reads; throws DataError naming file, record and field.
CardsCatalogue LoadCardsData(const DataReader& file);

} // namespace Game
