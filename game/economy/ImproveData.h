#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"

namespace Game {

class DataReader;

// The designer's numbers of one upgrade kind (economy/improves.json): its value before any purchase,
// the coin prices and value step of the menu, the caps prices and value step of a run, and the bound of
// the value (0 for none). Its kind is its position in its panel's list.
struct ImproveData {
    ImproveType improveType = ImproveType::NONE;
    float ImproveBase = 0;
    float ImproveCoinsInMenuDefault = 0;
    float CoinsStartInMenu = 0;
    float CoinsStepInMenu = 0;
    float ImproveCoefficientInMenu = 0;
    float ImprovesCapsInGame = 0;
    float ImproveCoefficientInGame = 0;
    float CapsCoefficientInGame = 0;
    float CapsStepsInGame = 0;
    float MaxValue = 0;
    // How the item writes the value.
    ImproveValueView view = ImproveValueView::NONE;
};

// A panel's tiers: what the unlock of each tier costs and is called, and how many kinds and rows each
// tier shows. The last tier is the one that shows every kind and offers no unlock.
struct ImproveTiers {
    std::vector<int32_t> unlockPrices;    // by tier below the last
    std::vector<std::string> unlockNames; // localization terms, by tier below the last
    std::vector<int32_t> kindsShown;      // by tier
    std::vector<int32_t> rowsShown;       // by tier
    int32_t LastTier() const { return static_cast<int32_t>(kindsShown.size()) - 1; }
};

// Every upgrade asset, by panel in kind order, and the three panels' tiers indexed by ImproveType.
struct ImproveCatalogue {
    std::vector<ImproveData> attack;
    std::vector<ImproveData> defence;
    std::vector<ImproveData> profit;
    std::array<ImproveTiers, 3> tiers;

    const std::vector<ImproveData>& Of(ImproveType type) const;
};

// Items of a panel sit two to a row, in the menu and in battle.
inline constexpr int32_t kImproveItemsPerRow = 2;

// Validates as it reads; throws DataError naming file, record and field.
ImproveCatalogue LoadImproveData(const DataReader& file);

} // namespace Game
