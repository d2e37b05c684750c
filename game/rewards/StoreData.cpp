#include "game/rewards/StoreData.h"

#include <string>
#include <string_view>

#include "game/scene/DataReader.h"

namespace Game {

namespace {
// A price or an amount far above any balance, so sums in the wallet stay in range.
constexpr int32_t LargestAmount = 100000000;
// A wait longer than a month would look like a broken store.
constexpr int32_t LongestWaitHours = 24 * 31;

std::vector<StorePack> ReadPacks(const DataReader& file, std::string_view field, std::string_view amount) {
    std::vector<StorePack> packs;
    for (const DataReader::Record& record : file.Records(field)) {
        // A pack for nothing would be a free tap; a pack of nothing a lost price.
        packs.push_back({record.Int("price", 1, LargestAmount), record.Int(amount, 1, LargestAmount)});
    }
    if (packs.empty()) {
        file.Fail("(root)", field, "needs at least one pack");
    }
    return packs;
}
} // namespace

StoreData LoadStoreData(const DataReader& file) {
    StoreData data;
    const DataReader::Record root = file.Root();
    const DataReader::Record prices = root.Child("boxPrices");
    for (size_t box = 0; box < StoreData::kBoxes; ++box) {
        data.boxPrices[box] = prices.Int(ToString(static_cast<BoxType>(box)), 1, LargestAmount);
    }
    data.coinPacks = ReadPacks(file, "coinPacks", "coins");
    data.gasolinePacks = ReadPacks(file, "gasolinePacks", "gasoline");
    data.gasolineWindowHours = root.Int("gasolineWindowHours", 1, LongestWaitHours);
    data.freeLootHours = root.Int("freeLootHours", 1, LongestWaitHours);
    const std::vector<DataReader::Record> slots = file.Records("freeLoot");
    if (slots.size() != StoreData::kLootSlots) {
        file.Fail("(root)", "freeLoot",
                  "needs " + std::to_string(StoreData::kLootSlots) + " slots, has " +
                      std::to_string(slots.size()));
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto type = slots[i].Enum<RewardType>(
            "reward", [](std::string_view text, RewardType& value) { return TryParse(text, value); });
        // The free loot pays coins, bullets and silver keys; any other reward would be taken for nothing.
        if (type != RewardType::Coins && type != RewardType::Bullets &&
            type != RewardType::SimpleBoxSilverKey) {
            slots[i].Fail("reward", "free loot pays Coins, Bullets or SimpleBoxSilverKey");
        }
        data.lootSlots[i] = {type, slots[i].Int("count", 1, LargestAmount)};
    }
    return data;
}

} // namespace Game
