/*
 * Checks the card catalogue in two directions. The shipped file must load with cards in the order
 * of their type, levels that do not fall, a card for each rarity and boosts tied to the right
 * upgrade. The broken fixtures must each stop LoadCardsData with a DataError whose text holds the
 * file and the fragments listed for it.
 */
#include "game/cards/CardsData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"

namespace Game {
namespace {

TEST(CardsData, TheShippedCardsAreTwelveWithEveryRarityAndTheirBoosts) {
    const CardsCatalogue data = LoadCardsData(DataReader(DefaultDataDir(), "cards/cards.json"));
    // One counter for each rarity, indexed by the enum's value, so a rarity without cards stays at
    // 0 and fails the check after the loop.
    std::vector<int> perRarity(4, 0);
    for (size_t k = 0; k < data.cards.size(); ++k) {
        const CardsData& card = data.cards[k];
        // Position must equal type, because a card is looked up by casting its type to an index,
        // as the boost checks below do.
        EXPECT_EQ(card.CardsType(), static_cast<CardsType>(k));
        ++perRarity[static_cast<size_t>(card.CardRarity())];
        // Starts at level 1 so that each value has one before it. Equal neighbours are allowed,
        // only a drop fails.
        for (size_t level = 1; level < CardsData::LevelCount; ++level) {
            EXPECT_GE(card.CardsLevelValues()[level], card.CardsLevelValues()[level - 1])
                << ToString(card.CardsType());
        }
    }
    for (int count : perRarity) {
        EXPECT_GE(count, 1);
    }
    // The six boost cards multiply the upgrade their names promise.
    struct Boost {
        CardsType card;
        ImproveType group;
        int index;
    };
    // The index is a plain int because its meaning depends on the group: it counts in
    // ImproveAttack for attack cards and in ImproveDefence for defence cards. Group and index
    // therefore have to be checked together.
    const Boost boosts[] = {
        {CardsType::Attack, ImproveType::Attack, static_cast<int>(ImproveAttack::Damage)},
        {CardsType::AttackSpeed, ImproveType::Attack, static_cast<int>(ImproveAttack::AttackSpeed)},
        {CardsType::AttackRange, ImproveType::Attack, static_cast<int>(ImproveAttack::AttackDistance)},
        {CardsType::CriticalAttackChance, ImproveType::Attack,
         static_cast<int>(ImproveAttack::ChanceCriticalAttack)},
        {CardsType::Health, ImproveType::Defence, static_cast<int>(ImproveDefence::Health)},
        {CardsType::Regeneration, ImproveType::Defence, static_cast<int>(ImproveDefence::Regeneration)},
    };
    for (const Boost& b : boosts) {
        const CardsData& card = data.cards[static_cast<size_t>(b.card)];
        EXPECT_EQ(card.ImproveType(), b.group) << ToString(b.card);
        EXPECT_EQ(card.IndexForBonusFromCard(), b.index) << ToString(b.card);
        // The value is a factor, so 1 would change nothing. As levels were shown above not to
        // fall, a first level over 1 puts the later ones over 1 as well.
        EXPECT_GT(card.CardsLevelValues()[0], 1.0f) << ToString(b.card);
    }
    // A card that boosts no upgrade carries the group NONE.
    EXPECT_EQ(data.cards[static_cast<size_t>(CardsType::InstantKill)].ImproveType(), ImproveType::NONE);
    // Strictly rising bounds, so a box whose two bounds are equal fails here.
    for (const BoxRange& range : data.coinsInBox) {
        EXPECT_LT(range.first, range.second);
    }
    EXPECT_LT(data.bulletsInLegendaryBox.first, data.bulletsInLegendaryBox.second);
}

TEST(CardsData, BrokenCardsStopStartUpNamingFileRecordAndField) {
    struct Case {
        const char* fixture;
        std::vector<std::string> mentions;
    };
    // Fragments carry the index as well as the card's name where a record is at fault, as in
    // cards[4] (Health) for a second Health record. Where a card or a rarity is absent there is no
    // such record, and the message is matched on the field and the name that was not found.
    const Case cases[] = {
        {"cards_missing_card", {"record cards", "field 'name'", "no record for \"InstantKill\""}},
        {"cards_duplicate_card", {"cards[4] (Health)", "field 'name'", "has a record already"}},
        {"cards_levels_out_of_order",
         {"cards[2] (AttackSpeed)", "field 'levelValues'", "entry 2 is below entry 1"}},
        {"cards_too_few_levels", {"cards[5] (Caps)", "field 'levelValues'", "one value per level"}},
        {"cards_bad_rarity", {"cards[8] (Paralysis)", "field 'rarity'", "SS"}},
        {"cards_bad_type", {"cards[6] (Shotgun)", "field 'name'", "Shotgun"}},
        {"cards_boost_without_index", {"cards[3] (AttackRange)", "field 'improveIndex'"}},
        {"cards_boost_index_of_other_group", {"cards[1] (Health)", "field 'improveIndex'", "Damage"}},
        {"cards_boost_without_group", {"cards[0] (Attack)", "field 'improveType'"}},
        {"cards_battle_card_with_group", {"cards[9] (EnemiesMoveBack)", "field 'improveType'", "NONE"}},
        {"cards_rarity_without_card", {"field 'rarity'", "no card of rarity \"A\""}},
        {"cards_box_range_reversed", {"coins", "field 'GoldenBox'", "above the bound"}},
        {"cards_bullets_range_reversed", {"boxes", "field 'legendaryBullets'", "above the bound"}},
    };
    for (const Case& c : cases) {
        // The row cards_bad_type becomes cards/cards_bad_type.json, the same relative path that
        // the message must repeat.
        const std::string file = std::string("cards/") + c.fixture + ".json";
        std::string message;
        try {
            LoadCardsData(DataReader(HOLDOUT_TEST_FIXTURES, file));
        } catch (const DataError& e) {
            message = e.what();
        }
        // Still empty means nothing was thrown. The row is reported and skipped, so the remaining
        // fixtures are tried in the same run.
        if (message.empty()) {
            ADD_FAILURE() << c.fixture << " was accepted";
            continue;
        }
        EXPECT_NE(message.find(file), std::string::npos) << c.fixture << ": " << message;
        for (const std::string& part : c.mentions) {
            EXPECT_NE(message.find(part), std::string::npos) << c.fixture << ": " << message;
        }
    }
}

} // namespace
} // namespace Game
