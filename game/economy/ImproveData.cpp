#include "game/economy/ImproveData.h"

#include <optional>
#include <span>
#include <string_view>

#include "game/scene/DataReader.h"

namespace Game {

namespace {

// The values an upgrade may hold. Percentages of a chance or of a share lie in 0..100; the rest are
// amounts or factors, bounded far above any value so that products with the wave curves stay inside a
// Decimal.
struct ValueDomain {
    float min;
    float max;
};
constexpr float Largest = 1e9f;
constexpr float Percent = 100;
// The least value of a factor the game divides by or a run cannot do without.
constexpr float Least = 0.01f;

// In the order of ImproveAttack, ImproveDefence and ImproveProfit.
constexpr ValueDomain AttackDomains[] = {
    {Least, Largest}, // Damage: a gun that does no damage never ends a wave
    {Least, Largest}, // AttackSpeed: the reload time is divided by it
    {Least, Largest}, // AttackDistance: it scales the survivor's firing range
    {0, Largest},     // DistanceDamageIncrease
    {0, Percent},     // ChanceCriticalAttack
    {1, Largest},     // CriticalAttackRatio: a critical hit is never weaker than a plain one
    {0, Percent},     // SlowChance
    {0, Percent},     // SlowPower: a slow past 100% would walk a zombie backwards
    {0, Percent},     // KnockbackChance
    {0, Largest},     // KnockbackForce
};
constexpr ValueDomain DefenceDomains[] = {
    {1, Largest}, // Health: a run must not start dead
    {0, Largest}, // Regeneration
    {0, Percent}, // DamageProtection: past 100% a punch would heal
    {0, Largest}, // DecreasedEnemyDamage
    {0, Largest}, // SpikedSkin
    {0, Largest}, // Vampirism
};
constexpr ValueDomain ProfitDomains[] = {
    {0, Largest}, // CapsPer25Enemies
    {0, Largest}, // CapsPerWave
    {0, Largest}, // CoinsPer25Enemies
    {0, Largest}, // CoinsPerWave
};

// A price coefficient x costs x (x + 1) / 2; past this the price leaves 32 bits.
constexpr float kMaxPriceCoefficient = 65535;
constexpr float kMaxPriceStep = 1000;
constexpr float kMaxFirstPrice = 1e9f;
constexpr int32_t kMaxUnlockPrice = 1000000000;

template <typename Kind>
std::vector<ImproveData> ReadPanel(const DataReader& file, std::string_view field, ImproveType type,
                                   std::span<const ValueDomain> domains) {
    std::vector<std::optional<ImproveData>> byKind(domains.size());
    for (const DataReader::Record& record : file.Records(field)) {
        const Kind kind = record.Enum<Kind>(
            "name", [](std::string_view text, Kind& value) { return TryParse(text, value); });
        const auto index = static_cast<size_t>(kind);
        if (byKind[index]) {
            record.Fail("name", "the kind has a record already");
        }
        const ValueDomain domain = domains[index];
        ImproveData d;
        d.improveType = type;
        d.ImproveBase = record.Float("ImproveBase", domain.min, domain.max);
        d.ImproveCoinsInMenuDefault = record.Float("ImproveCoinsInMenuDefault", 0, kMaxFirstPrice);
        d.CoinsStartInMenu = record.Float("CoinsStartInMenu", 0, kMaxPriceCoefficient);
        d.CoinsStepInMenu = record.Float("CoinsStepInMenu", 0, kMaxPriceStep);
        d.ImproveCoefficientInMenu = record.Float("ImproveCoefficientInMenu", 0, domain.max);
        d.ImprovesCapsInGame = record.Float("ImprovesCapsInGame", 0, kMaxFirstPrice);
        d.ImproveCoefficientInGame = record.Float("ImproveCoefficientInGame", 0, domain.max);
        d.CapsCoefficientInGame = record.Float("CapsCoefficientInGame", 0, kMaxPriceCoefficient);
        d.CapsStepsInGame = record.Float("CapsStepsInGame", 0, kMaxPriceStep);
        d.MaxValue = record.Float("MaxValue", 0, domain.max);
        // A bound below the start would show "MAX" on a value that never reached it.
        if (d.MaxValue != 0 && d.MaxValue < d.ImproveBase) {
            record.Fail("MaxValue", "is below ImproveBase; 0 means no bound");
        }
        d.view = record.Enum<ImproveValueView>(
            "view", [](std::string_view text, ImproveValueView& value) { return TryParse(text, value); });
        byKind[index] = d;
    }
    std::vector<ImproveData> panel;
    for (size_t kind = 0; kind < byKind.size(); ++kind) {
        if (!byKind[kind]) {
            file.Fail(std::string(field), "name",
                      "no record for \"" + std::string(ToString(static_cast<Kind>(kind))) + "\"");
        }
        panel.push_back(*byKind[kind]);
    }
    return panel;
}

ImproveTiers ReadTiers(const DataReader::Record& record, int32_t kinds) {
    ImproveTiers t;
    t.kindsShown = record.IntArray("kindsShown", 0, kinds);
    if (t.kindsShown.empty()) {
        record.Fail("kindsShown", "needs an entry for tier 0");
    }
    for (size_t tier = 1; tier < t.kindsShown.size(); ++tier) {
        if (t.kindsShown[tier] < t.kindsShown[tier - 1]) {
            record.Fail("kindsShown", "an unlock must not hide kinds: entry " + std::to_string(tier) +
                                          " is below entry " + std::to_string(tier - 1));
        }
    }
    if (t.kindsShown.back() != kinds) {
        record.Fail("kindsShown", "the last tier must show all " + std::to_string(kinds) + " kinds");
    }
    const size_t lastTier = t.kindsShown.size() - 1;
    t.rowsShown = record.IntArray("rowsShown", 1, kinds);
    if (t.rowsShown.size() != t.kindsShown.size()) {
        record.Fail("rowsShown", "needs one entry per tier, " + std::to_string(t.kindsShown.size()));
    }
    for (size_t tier = 0; tier < t.rowsShown.size(); ++tier) {
        const int32_t rows = (t.kindsShown[tier] + kImproveItemsPerRow - 1) / kImproveItemsPerRow;
        if (t.rowsShown[tier] != rows) {
            record.Fail("rowsShown", "entry " + std::to_string(tier) + " must be " + std::to_string(rows) +
                                         ", two items a row");
        }
    }
    t.unlockPrices = record.IntArray("unlockPrices", 1, kMaxUnlockPrice);
    if (t.unlockPrices.size() != lastTier) {
        record.Fail("unlockPrices", "needs one price per tier below the last, " + std::to_string(lastTier));
    }
    for (size_t tier = 1; tier < t.unlockPrices.size(); ++tier) {
        if (t.unlockPrices[tier] < t.unlockPrices[tier - 1]) {
            record.Fail("unlockPrices", "prices must not fall: entry " + std::to_string(tier) +
                                            " is below entry " + std::to_string(tier - 1));
        }
    }
    t.unlockNames = record.StringArray("unlockNames");
    if (t.unlockNames.size() != lastTier) {
        record.Fail("unlockNames", "needs one name per tier below the last, " + std::to_string(lastTier));
    }
    for (const std::string& name : t.unlockNames) {
        if (name.empty()) {
            record.Fail("unlockNames", "a name is empty");
        }
    }
    return t;
}

} // namespace

const std::vector<ImproveData>& ImproveCatalogue::Of(ImproveType type) const {
    switch (type) {
    case ImproveType::Defence:
        return defence;
    case ImproveType::Profit:
        return profit;
    default:
        return attack;
    }
}

ImproveCatalogue LoadImproveData(const DataReader& file) {
    ImproveCatalogue c;
    c.attack = ReadPanel<ImproveAttack>(file, "attack", ImproveType::Attack, AttackDomains);
    c.defence = ReadPanel<ImproveDefence>(file, "defence", ImproveType::Defence, DefenceDomains);
    c.profit = ReadPanel<ImproveProfit>(file, "profit", ImproveType::Profit, ProfitDomains);
    std::array<bool, 3> seen{};
    for (const DataReader::Record& record : file.Records("tiers")) {
        const auto type = record.Enum<ImproveType>(
            "name", [](std::string_view text, ImproveType& value) { return TryParse(text, value); });
        if (type == ImproveType::NONE) {
            record.Fail("name", "NONE is no panel");
        }
        const auto panel = static_cast<size_t>(type);
        if (seen[panel]) {
            record.Fail("name", "the panel has a record already");
        }
        seen[panel] = true;
        c.tiers[panel] = ReadTiers(record, static_cast<int32_t>(c.Of(type).size()));
    }
    for (size_t panel = 0; panel < seen.size(); ++panel) {
        if (!seen[panel]) {
            file.Fail("tiers", "name",
                      "no record for \"" + std::string(ToString(static_cast<ImproveType>(panel))) + "\"");
        }
    }
    return c;
}

} // namespace Game
