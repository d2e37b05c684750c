/*
 * Checks the loading of the upgrade catalogue: the shipped JSON must load with the expected sizes,
 * tiers and prices, and a copy with one fault must be refused. The faulty copies start as the
 * shipped text from Shipped, are changed in one place and go to the loader through
 * DataReader::FromText. The refusals are judged by fragments of the DataError message, so the
 * wording around those fragments may change freely. The edits match exact text, spaces included,
 * so a reformatted JSON file breaks these tests even when its values stay the same.
 */
#include "game/economy/ImproveData.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"

namespace Game {
namespace {

// Binary mode keeps the bytes as they are, which matters because later searches include line
// breaks. A file that cannot be opened gives an empty string, and the callers then report the
// piece they could not find.
std::string Shipped() {
    std::ifstream in(DefaultDataDir() + "/economy/improves.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped text with one piece replaced; the piece must be there.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = Shipped();
    // Only the first match is replaced. A piece that occurs in several records therefore changes
    // the earliest one, which is why the edit of "ImproveCoefficientInGame": 2 is expected to be
    // reported for attack[0].
    const size_t at = text.find(from);
    // Without this check, replace would throw std::out_of_range for npos and not say which piece
    // had gone from the file.
    if (at == std::string::npos) {
        throw std::logic_error("the shipped upgrades have no \"" + from + "\"");
    }
    return text.replace(at, from.size(), to);
}

TEST(ImproveData, TheShippedUpgradesHaveEveryKindAndTheirTiers) {
    const ImproveCatalogue data = LoadImproveData(DataReader(DefaultDataDir(), "economy/improves.json"));
    // The sizes are asserted because the checks below index into the panels, and a missing record
    // would be read out of bounds.
    ASSERT_EQ(data.attack.size(), 10u);
    ASSERT_EQ(data.defence.size(), 6u);
    ASSERT_EQ(data.profit.size(), 4u);
    // Tiers count from 0. The attack panel shows [2, 4, 6, 8, 10] kinds over five tiers and has
    // four unlock prices, so its last tier is 4.
    EXPECT_EQ(data.tiers[0].LastTier(), 4);
    EXPECT_EQ(data.tiers[1].LastTier(), 3);
    EXPECT_EQ(data.tiers[2].LastTier(), 1);
    // The tier-3 attack unlock and the kinds a first run can buy.
    EXPECT_EQ(data.tiers[0].unlockPrices[3], 400);
    EXPECT_EQ(data.tiers[0].kindsShown[0], 2);
    // A first run earns a few dozen coins: the first purchases must be within reach.
    for (const auto* panel : {&data.attack, &data.defence, &data.profit}) {
        EXPECT_LE((*panel)[0].ImproveCoinsInMenuDefault, 40);
        EXPECT_LE((*panel)[0].ImprovesCapsInGame, 10);
        EXPECT_GT((*panel)[0].ImproveCoefficientInMenu, 0);
    }
    // Damage's curve: 10 then 2 a step, so its prices after the first are 55, 78, 105.
    EXPECT_EQ(data.attack[0].CoinsStartInMenu, 10);
    EXPECT_EQ(data.attack[0].CoinsStepInMenu, 2);
    EXPECT_EQ(data.attack[0].ImproveBase, 10);
    EXPECT_EQ(data.defence[0].ImproveBase, 100);
}

TEST(ImproveData, BrokenUpgradesStopStartUpNamingFileRecordAndField) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> mentions;
    };
    // Edited runs while this array is built, so a piece missing from the shipped text ends the
    // test before any case is loaded. The field in mentions is the one the loader blames, which
    // need not be the one edited: raising an ImproveBase from 1.5 to 6 is reported against
    // MaxValue. Renaming a record to an existing kind is reported as a duplicate, not as an absent
    // kind; AKindWithoutARecordIsNamed covers absence.
    const Case cases[] = {
        {"a missing kind",
         Edited(R"({"name": "SlowChance")", R"({"name": "SlowPower")"),
         {"economy/improves.json", "attack[7] (SlowPower)", "field 'name'", "has a record already"}},
        {"a negative price",
         Edited(R"("name": "Health", "view": "NONE", "ImproveBase": 100, "ImproveCoinsInMenuDefault": 30)",
                R"("name": "Health", "view": "NONE", "ImproveBase": 100, "ImproveCoinsInMenuDefault": -30)"),
         {"economy/improves.json", "defence[0] (Health)", "field 'ImproveCoinsInMenuDefault'", "negative"}},
        {"a negative price step",
         Edited(R"("CoinsStartInMenu": 10, "CoinsStepInMenu": 2)",
                R"("CoinsStartInMenu": 10, "CoinsStepInMenu": -2)"),
         {"economy/improves.json", "attack[0] (Damage)", "field 'CoinsStepInMenu'", "negative"}},
        {"a negative value step",
         Edited(R"("ImproveCoefficientInGame": 2,)", R"("ImproveCoefficientInGame": -2,)"),
         {"economy/improves.json", "attack[0] (Damage)", "field 'ImproveCoefficientInGame'", "negative"}},
        {"kinds shown out of order",
         Edited(R"("kindsShown": [2, 4, 6, 8, 10])", R"("kindsShown": [2, 6, 4, 8, 10])"),
         {"economy/improves.json", "tiers[0] (Attack)", "field 'kindsShown'", "entry 2 is below entry 1"}},
        {"unlock prices out of order",
         Edited(R"("unlockPrices": [50, 100, 200, 400])", R"("unlockPrices": [50, 200, 100, 400])"),
         {"economy/improves.json", "tiers[0] (Attack)", "field 'unlockPrices'", "entry 2 is below entry 1"}},
        {"a last tier that hides kinds",
         Edited(R"("kindsShown": [2, 4], "rowsShown": [1, 2])",
                R"("kindsShown": [2, 3], "rowsShown": [1, 2])"),
         {"economy/improves.json", "tiers[2] (Profit)", "field 'kindsShown'", "all 4 kinds"}},
        {"rows that do not hold the kinds",
         Edited(R"("rowsShown": [1, 2, 3, 3])", R"("rowsShown": [1, 2, 2, 3])"),
         {"economy/improves.json", "tiers[1] (Defence)", "field 'rowsShown'", "entry 2 must be 3"}},
        {"an unlock price missing",
         Edited(R"("unlockPrices": [50])", R"("unlockPrices": [])"),
         {"economy/improves.json", "tiers[2] (Profit)", "field 'unlockPrices'"}},
        {"a bound below the start",
         Edited(R"("ImproveBase": 1.5, )", R"("ImproveBase": 6, )"),
         {"economy/improves.json", "attack[5] (CriticalAttackRatio)", "field 'MaxValue'",
          "below ImproveBase"}},
        {"a chance bound past 100",
         Edited(R"("ImproveCoefficientInGame": 1, "MaxValue": 50})",
                R"("ImproveCoefficientInGame": 1, "MaxValue": 150})"),
         {"economy/improves.json", "attack[4] (ChanceCriticalAttack)", "field 'MaxValue'", "outside 0..100"}},
        {"an unknown display form",
         Edited(R"("name": "Regeneration", "view": "HPerS")", R"("name": "Regeneration", "view": "Perhour")"),
         {"economy/improves.json", "defence[1] (Regeneration)", "field 'view'", "Perhour"}},
        {"a panel without tiers",
         Edited(R"(,
    {"name": "Profit", )",
                R"(,
    {"name": "Defence", )"),
         {"economy/improves.json", "tiers[2] (Defence)", "field 'name'", "has a record already"}},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            LoadImproveData(DataReader::FromText(c.text, "economy/improves.json"));
        } catch (const DataError& e) {
            // Only DataError is caught here. An exception of another type leaves the loop and
            // fails the whole test.
            message = e.what();
        }
        // The message doubles as the sign of a refusal: it stays empty when the load went through.
        // The failure is not fatal, so the remaining cases still run.
        if (message.empty()) {
            ADD_FAILURE() << c.what << " was accepted";
            continue;
        }
        for (const std::string& part : c.mentions) {
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(ImproveData, AKindWithoutARecordIsNamed) {
    // The profit panel without its last kind.
    std::string text = Shipped();
    // The match starts at the comma before the record, so that erasing it leaves the previous
    // record last and the array still valid JSON.
    const size_t from = text.find(",\n    {\"name\": \"CoinsPerWave\"");
    ASSERT_NE(from, std::string::npos);
    // The length runs from the comma through the first closing brace, which is the record's own as
    // long as the record holds no nested object.
    text.erase(from, text.find('}', from) + 1 - from);
    try {
        LoadImproveData(DataReader::FromText(text, "economy/improves.json"));
        FAIL() << "a panel without CoinsPerWave was accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // The panel is named without an index, since no single record is at fault.
        EXPECT_NE(message.find("record profit"), std::string::npos) << message;
        EXPECT_NE(message.find("no record for \"CoinsPerWave\""), std::string::npos) << message;
    }
}

} // namespace
} // namespace Game
