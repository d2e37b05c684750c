/*
 * Checks that the shipped store data loads with sensible values and that broken store files are
 * refused with a message that leads to the fault. The broken texts come from one helper that
 * writes a sound store and swaps or drops a single member, so a refusal can be put down to that
 * member. The sound text is loaded as well, which shows that the helper's base is accepted.
 */
#include "game/rewards/StoreData.h"

#include <string>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"

namespace Game {
namespace {

// A sound store file with one member replaced, so each broken case differs from it in one place.
std::string StoreText(const std::string& field, const std::string& value) {
    // The values are raw JSON and are pasted in unchanged, so a replacement has to bring its own
    // quotes, brackets or braces.
    const std::pair<std::string, std::string> members[] = {
        {"boxPrices", R"({"SilverBox": 20, "GoldenBox": 60, "LegendaryBox": 150})"},
        {"coinPacks", R"([{"price": 10, "coins": 1000}])"},
        {"gasolinePacks", R"([{"price": 5, "gasoline": 1}])"},
        {"gasolineWindowHours", "4"},
        {"freeLootHours", "6"},
        {"freeLoot", R"([{"reward": "Coins", "count": 75}, {"reward": "Bullets", "count": 7},
                        {"reward": "Coins", "count": 300}, {"reward": "Bullets", "count": 15},
                        {"reward": "SimpleBoxSilverKey", "count": 1}])"},
    };
    std::string text = "{";
    for (const auto& [name, sound] : members) {
        // An empty value leaves the member out altogether, which is how the case of a missing
        // window is made.
        if (name == field && value.empty()) {
            continue;
        }
        // The text starts as a lone brace, so a size above 1 means a member is already written and
        // a comma is due. This stays right when the first member is the one left out.
        text += (text.size() > 1 ? "," : "") + ("\"" + name + "\":") + (name == field ? value : sound);
    }
    return text + "}";
}

TEST(StoreData, TheShippedStoreLoadsWithEveryBoxPricedAndFiveSlots) {
    const StoreData data = LoadGameData(DefaultDataDir()).store;
    for (int32_t price : data.boxPrices) {
        EXPECT_GT(price, 0);
    }
    // Dearer boxes hold more: the prices rise from silver to legendary.
    EXPECT_LT(data.boxPrices[0], data.boxPrices[1]);
    EXPECT_LT(data.boxPrices[1], data.boxPrices[2]);
    EXPECT_FALSE(data.coinPacks.empty());
    EXPECT_FALSE(data.gasolinePacks.empty());
    EXPECT_EQ(data.lootSlots[0].rewardType, RewardType::Coins);
    EXPECT_EQ(data.lootSlots[0].count, 75);
    EXPECT_EQ(data.lootSlots[4].rewardType, RewardType::SimpleBoxSilverKey);
    EXPECT_EQ(data.lootSlots[4].count, 1);
    // An empty field name matches no member, so this is the sound text without any change.
    const StoreData same = LoadStoreData(DataReader::FromText(StoreText("", ""), "store.json"));
    // Index 2 is the legendary box: the array runs silver, golden, legendary, whatever the names
    // in the file.
    EXPECT_EQ(same.boxPrices[2], 150);
    EXPECT_EQ(same.gasolineWindowHours, 4);
    EXPECT_EQ(same.freeLootHours, 6);
}

TEST(StoreData, BrokenFilesNameTheirRecordAndField) {
    try {
        LoadStoreData(DataReader(HOLDOUT_TEST_FIXTURES, "rewards/store_negative_price.json"));
        // FAIL leaves the test at once, which suits a single file; the loop below uses ADD_FAILURE
        // so that the remaining cases still run.
        FAIL() << "a negative price was accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // The index counts from zero, so the message has to point to the second coin pack.
        EXPECT_NE(message.find("coinPacks[1]"), std::string::npos) << message;
        EXPECT_NE(message.find("price"), std::string::npos) << message;
    }
    // The last member is the piece of text the message must contain: a field, a box, a reward name
    // or an indexed record. An unknown reward is named by its own word, while a known reward that
    // loot cannot pay is found by its slot, freeLoot[1].
    const struct {
        const char* what;
        std::string field, value, named;
    } cases[] = {
        {"a missing box price", "boxPrices", R"({"SilverBox": 20, "GoldenBox": 60})", "LegendaryBox"},
        {"a box for nothing", "boxPrices", R"({"SilverBox": 0, "GoldenBox": 60, "LegendaryBox": 150})",
         "SilverBox"},
        {"no coin packs", "coinPacks", "[]", "coinPacks"},
        {"no gasoline packs", "gasolinePacks", "[]", "gasolinePacks"},
        {"a pack without its amount", "gasolinePacks", R"([{"price": 5}])", "gasoline"},
        {"a missing window", "gasolineWindowHours", "", "gasolineWindowHours"},
        {"a wait of no time", "freeLootHours", "0", "freeLootHours"},
        {"four loot slots", "freeLoot",
         R"([{"reward": "Coins", "count": 75}, {"reward": "Bullets", "count": 7},
             {"reward": "Coins", "count": 300}, {"reward": "Bullets", "count": 15}])",
         "freeLoot"},
        {"a slot of an unknown reward", "freeLoot",
         R"([{"reward": "Gems", "count": 75}, {"reward": "Bullets", "count": 7},
             {"reward": "Coins", "count": 300}, {"reward": "Bullets", "count": 15},
             {"reward": "SimpleBoxSilverKey", "count": 1}])",
         "Gems"},
        {"a slot the loot cannot pay", "freeLoot",
         R"([{"reward": "Coins", "count": 75}, {"reward": "Gasoline", "count": 7},
             {"reward": "Coins", "count": 300}, {"reward": "Bullets", "count": 15},
             {"reward": "SimpleBoxSilverKey", "count": 1}])",
         "freeLoot[1]"},
    };
    for (const auto& c : cases) {
        try {
            LoadStoreData(DataReader::FromText(StoreText(c.field, c.value), "store.json"));
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
            // The file name is the one passed to FromText, so a message must carry it even when
            // the text never came from disk.
            EXPECT_NE(message.find("store.json"), std::string::npos) << c.what << ": " << message;
        }
    }
}

} // namespace
} // namespace Game
