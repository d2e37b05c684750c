/*
 * Turns the card data file into a CardsCatalogue and refuses it on the first value that breaks a
 * rule. LoadCardsData takes the card records one by one and hands each to ReadCard, which picks
 * the permitted range of the level values from the card's type and builds the finished CardsData.
 * Only when every record is in does it check that no card and no rarity is missing, and then it
 * reads the boxes' ranges. The code after each Fail call relies on Fail not returning, since it
 * goes on to index arrays whose size was just tested.
 */
#include "game/cards/CardsData.h"

#include <optional>
#include <string_view>

#include "game/scene/DataReader.h"
#include "game/ui/Sprites.h"

namespace Game {

namespace {

// What a level value means decides its domain.
struct ValueDomain {
    // Both bounds go to FloatArray as the limits for each of a card's level values.
    float min;
    float max;
};
// A boost multiplies an upgrade's base value: below 1 it would weaken what the player bought.
constexpr ValueDomain kBoost{1, 10};
constexpr ValueDomain kPercent{0, 100};
// A slow-down of 100% or more would stop the zombies or walk them backwards for good.
constexpr ValueDomain kSlowDown{0, 90};
constexpr ValueDomain kCaps{0, 1000000};
// Seconds of push-back; longer ones would empty the field for a whole wave.
constexpr ValueDomain kMoveBack{0, 30};
// A box pays at most this many coins or bullets, far above any balance.
constexpr float kMaxBoxAmount = 1e8f;

// The default takes in the six boost cards that IsBoost lists, so the two switches have to be
// changed together. A new type added to neither would get the multiplier range but be refused an
// upgrade group.
ValueDomain DomainOf(CardsType type) {
    switch (type) {
    case CardsType::Caps:
        return kCaps;
    case CardsType::SlowDown:
        return kSlowDown;
    case CardsType::EnemiesMoveBack:
        return kMoveBack;
    case CardsType::Paralysis:
    case CardsType::ChanceToRevive:
    case CardsType::InstantKill:
        return kPercent;
    default:
        return kBoost;
    }
}

// Decides which way ReadCard checks the upgrade group: a boost must name one, any other card must
// not.
bool IsBoost(CardsType type) {
    switch (type) {
    case CardsType::Attack:
    case CardsType::Health:
    case CardsType::AttackSpeed:
    case CardsType::AttackRange:
    case CardsType::Regeneration:
    case CardsType::CriticalAttackChance:
        return true;
    default:
        return false;
    }
}

// The kind inside its group, by name: "Damage" of the attack group, "Health" of the defence group.
int32_t ReadImproveIndex(const DataReader::Record& record, ImproveType group) {
    const std::string text = record.String("improveIndex");
    // Stays false when the text doesn't parse and also for the group NONE, so both end in the same
    // failure below.
    bool known = false;
    int32_t index = 0;
    switch (group) {
    case ImproveType::Attack: {
        // Each group has its own enum, so the number returned has a meaning only together with the
        // group it was read for.
        ImproveAttack kind{};
        known = TryParse(text, kind);
        index = static_cast<int32_t>(kind);
        break;
    }
    case ImproveType::Defence: {
        ImproveDefence kind{};
        known = TryParse(text, kind);
        index = static_cast<int32_t>(kind);
        break;
    }
    case ImproveType::Profit: {
        ImproveProfit kind{};
        known = TryParse(text, kind);
        index = static_cast<int32_t>(kind);
        break;
    }
    case ImproveType::NONE:
        break;
    }
    if (!known) {
        record.Fail("improveIndex",
                    "\"" + text + "\" is no upgrade of the group " + std::string(ToString(group)));
    }
    return index;
}

// A missing translation key is caught here, at load, and not when a view tries to show the text.
std::string ReadTerm(const DataReader::Record& record, std::string_view field) {
    std::string term = record.String(field);
    if (term.empty()) {
        record.Fail(field, "the term is empty");
    }
    return term;
}

CardsData ReadCard(const DataReader::Record& record, CardsType type) {
    const auto rarity = record.Enum<Rarity>(
        "rarity", [](std::string_view text, Rarity& value) { return TryParse(text, value); });
    const ValueDomain domain = DomainOf(type);
    const std::vector<float> values = record.FloatArray("levelValues", domain.min, domain.max);
    // The loop below runs over the six levels and indexes values with the same counter, so the
    // length has to be settled first.
    if (values.size() != CardsData::LevelCount) {
        record.Fail("levelValues", "needs one value per level, " + std::to_string(CardsData::LevelCount));
    }
    std::array<float, CardsData::LevelCount> levels{};
    // Equal neighbours pass: 1.5, 1.5, 2 is accepted, while 1.5, 1.4 fails with "entry 1 is below
    // entry 0".
    for (size_t i = 0; i < levels.size(); ++i) {
        // A level-up must never make the card weaker.
        if (i > 0 && values[i] < values[i - 1]) {
            record.Fail("levelValues",
                        "entry " + std::to_string(i) + " is below entry " + std::to_string(i - 1));
        }
        levels[i] = values[i];
    }
    const auto improveType = record.Enum<ImproveType>(
        "improveType", [](std::string_view text, ImproveType& value) { return TryParse(text, value); });
    // Stays 0 for a card that boosts nothing; its group NONE, not the index, tells that there is
    // no boost.
    int32_t index = 0;
    if (IsBoost(type)) {
        if (improveType == ImproveType::NONE) {
            record.Fail("improveType", "a boost card names the upgrade group it boosts");
        }
        index = ReadImproveIndex(record, improveType);
    } else if (improveType != ImproveType::NONE) {
        // The battle applies this card itself; a boost on top would count it twice.
        record.Fail("improveType", "must be NONE for a card the battle applies");
    }
    // Channels run from 0 to 1, and alpha has to be written out too, as a list of three is
    // refused.
    const std::vector<float> colour = record.FloatArray("fillColor", 0, 1);
    if (colour.size() != 4) {
        record.Fail("fillColor", "needs four channels, red, green, blue and alpha");
    }
    std::string rareText = record.String("rareText");
    if (rareText.empty()) {
        record.Fail("rareText", "the rarity label is empty");
    }
    // C++ leaves the order of these ReadTerm calls open, so with several empty terms it isn't
    // fixed which one is reported.
    return CardsData(type, rarity, ReadTerm(record, "nameTerm"), ReadTerm(record, "infoTerm"),
                     std::move(rareText), levels, improveType, index, ReadTerm(record, "unitTerm"),
                     Engine::Color{colour[0], colour[1], colour[2], colour[3]});
}

// Shared by the coins and the legendary box's bullets. The pair 20, 50 passes and 50, 20 fails;
// equal bounds are let through.
BoxRange ReadRange(const DataReader::Record& record, std::string_view field) {
    const std::vector<float> range = record.FloatArray(field, 0, kMaxBoxAmount);
    if (range.size() != 2) {
        record.Fail(field, "needs the lowest amount and the bound never reached");
    }
    if (range[0] > range[1]) {
        record.Fail(field, "the lowest amount is above the bound");
    }
    return {range[0], range[1]};
}

} // namespace

// The types are written with Game:: because the class has methods called CardsType and
// ImproveType, which hide the enums inside its scope. The strings come by value and are moved into
// the members.
CardsData::CardsData(Game::CardsType cardsType, Rarity rarity, std::string cardNameLoc,
                     std::string cardInfoLoc, std::string cardRareText,
                     std::array<float, LevelCount> levelValues, Game::ImproveType improveType,
                     int32_t indexForBonusFromCard, std::string cardInfoDescribeEnd,
                     Engine::Color colorOfFill)
    : _cardsType(cardsType), _rarity(rarity), _cardNameLoc(std::move(cardNameLoc)),
      _cardInfoLoc(std::move(cardInfoLoc)), _cardRareText(std::move(cardRareText)),
      _cardsLevelValues(levelValues), _improveType(improveType),
      _indexForBonusFromCard(indexForBonusFromCard), _cardInfoDescribeEnd(std::move(cardInfoDescribeEnd)),
      _colorOfFill(colorOfFill) {}

// The picture is looked up from the type on each call and not stored, so the data file has no
// field for it.
std::string CardsData::CardIcon() const {
    return Sprites::CardIconSprite(_cardsType);
}

std::string CardsData::Baground() const {
    return Sprites::CardBackSprite(_rarity);
}

std::string CardsData::RareIcon() const {
    return Sprites::RaritySprite(_rarity);
}

// The catalogue is returned only after all checks have passed, so a caller never gets a partly
// filled one.
CardsCatalogue LoadCardsData(const DataReader& file) {
    CardsCatalogue catalogue;
    std::array<bool, CardsCount> seen{};
    for (const DataReader::Record& record : file.Records("cards")) {
        const auto type = record.Enum<CardsType>(
            "name", [](std::string_view text, CardsType& value) { return TryParse(text, value); });
        // NONE parses as a valid enum value but has no slot in the arrays, so it must be stopped
        // before the cast to an index.
        if (type == CardsType::NONE) {
            record.Fail("name", "NONE is no card");
        }
        // The enum value is the slot, which puts the cards in CardsType order whatever their order
        // in the file.
        const auto index = static_cast<size_t>(type);
        if (seen[index]) {
            record.Fail("name", "the card has a record already");
        }
        seen[index] = true;
        catalogue.cards[index] = ReadCard(record, type);
    }
    std::array<bool, 4> rarities{};
    for (size_t card = 0; card < seen.size(); ++card) {
        // This has to come before the rarity is read: an unfilled slot holds a default CardsData
        // of rarity C and would make that rarity count as present.
        if (!seen[card]) {
            file.Fail("cards", "name",
                      "no record for \"" + std::string(ToString(static_cast<CardsType>(card))) + "\"");
        }
        rarities[static_cast<size_t>(catalogue.cards[card].CardRarity())] = true;
    }
    for (size_t rarity = 0; rarity < rarities.size(); ++rarity) {
        // A box's draw of a rarity without cards would always come up empty.
        if (!rarities[rarity]) {
            file.Fail("cards", "rarity",
                      "no card of rarity \"" + std::string(ToString(static_cast<Rarity>(rarity))) + "\"");
        }
    }
    const DataReader::Record boxes = file.Root().Child("boxes");
    for (size_t box = 0; box < BoxTypesCount; ++box) {
        const DataReader::Record coins = boxes.Child("coins");
        // The field's name is the box type's own name, so the text ToString gives for a BoxType is
        // also a key of the data file.
        catalogue.coinsInBox[box] = ReadRange(coins, ToString(static_cast<BoxType>(box)));
    }
    catalogue.bulletsInLegendaryBox = ReadRange(boxes, "legendaryBullets");
    return catalogue;
}

} // namespace Game
