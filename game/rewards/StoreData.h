#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/enums/Enums.h"

namespace Game {

class DataReader;

// A pack of the store: its price in bullets and what it holds (base coins before the level multiplier,
// or gasoline units).
struct StorePack {
    int32_t price = 0;
    int32_t amount = 0;
};

// One free-loot slot: the reward it pays and how much (coins before the level multiplier).
struct LootSlot {
    RewardType rewardType = RewardType::Coins;
    int32_t count = 0;
};

// The store and the free loot (rewards/store.json): the box prices by BoxType, the coin and gasoline
// packs, the length of the video-gasoline window and of the free-loot wait, and the five loot slots.
struct StoreData {
    static constexpr size_t kBoxes = 3;
    static constexpr size_t kLootSlots = 5;

    std::array<int32_t, kBoxes> boxPrices{};
    std::vector<StorePack> coinPacks;
    std::vector<StorePack> gasolinePacks;
    int32_t gasolineWindowHours = 0;
    int32_t freeLootHours = 0;
    std::array<LootSlot, kLootSlots> lootSlots{};
};

// Validates as it reads and throws DataError naming file, record and field.
StoreData LoadStoreData(const DataReader& file);

} // namespace Game
