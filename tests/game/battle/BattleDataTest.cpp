/*
 * Checks the battle loaders against broken and good data. Broken fixtures are read as text,
 * wrapped in a DataReader and handed to one loader, whose DataError message must contain given
 * fragments such as the record and the field. The later tests go from a single wave written inline
 * to the complete shipped data, where they change a pool size in memory and look for relations
 * between waves, pools and the two curves.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/BattleData.h"
#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"

namespace Game {
namespace {

// A file that cannot be opened gives an empty string here, not an error, so a mistyped fixture
// name only shows up later, when the text is read or the message is compared.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(HOLDOUT_TEST_FIXTURES) + "/battle/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a loader on a broken fixture and returns the message it stopped with.
template <typename Load> std::string FailureOf(const std::string& fixture, Load load) {
    // The reader is built outside the try block, so a DataError thrown here would escape to the
    // test and not pass for a refusal by the loader.
    const DataReader file = DataReader::FromText(Fixture(fixture), "battle/" + fixture);
    try {
        load(file);
    } catch (const DataError& e) {
        return e.what();
    }
    // An empty string means the loader accepted the file; the caller asserts against exactly that.
    return "";
}

TEST(BattleDataTest, BrokenFilesAreRejectedNamingFileRecordAndField) {
    struct Case {
        const char* fixture;
        // A std::function lets rows whose lambda captures the shared data sit beside rows that
        // capture nothing.
        std::function<void(const DataReader&)> load;
        std::vector<std::string> mentions;
    };
    // The capturing rows all load into this one object, so a row should rely on its message and
    // not on what data holds afterwards.
    BattleData data;
    const Case cases[] = {
        {"waves_special_overflow.json",
         [](const DataReader& f) { LoadWaveDatas(f); },
         {"waves_special_overflow.json", "waves[1]", "zombiesCount", "6 special zombies"}},
        {"waves_negative_count.json",
         [](const DataReader& f) { LoadWaveDatas(f); },
         {"waves[0]", "zombiesCount", "Speede", "negative"}},
        {"curves_no_keys.json", [&](const DataReader& f) { LoadCurves(f, data); }, {"attack", "keys"}},
        {"zombies_missing_boss.json",
         [&](const DataReader& f) { LoadZombieTemplates(f, data); },
         {"zombies", "Boss"}},
        {"battle_bad_spawn_time.json",
         [&](const DataReader& f) { LoadBattleSettings(f, data); },
         {"spawnTime"}},
        // More points than a path tween follows would be cut short in flight.
        {"battle_long_grenade_path.json",
         [&](const DataReader& f) { LoadBattleSettings(f, data); },
         {"grenadeTragectoryPointsCount"}},
    };
    for (const Case& c : cases) {
        const std::string message = FailureOf(c.fixture, c.load);
        ASSERT_FALSE(message.empty()) << c.fixture << " was accepted";
        for (const std::string& part : c.mentions) {
            EXPECT_NE(message.find(part), std::string::npos) << c.fixture << ": " << message;
        }
    }
}

TEST(BattleDataTest, AWaveOfExactlyItsSpecialKindsIsAccepted) {
    // The four special kinds add up to 1 + 1 + 1 + 1 = 4, the whole of allZombieCount, which
    // leaves no room for kind 0. This is the upper limit; one special more would be the overflow
    // that the fixture above has.
    const DataReader file = DataReader::FromText(
        R"({"waves": [{"allZombieCount": 4, "zombiesCount": [0, 1, 1, 1, 1]}]})", "w.json");
    const auto waves = LoadWaveDatas(file);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].AllZombieCount(), 4);
}

TEST(BattleDataTest, AKindThatAWaveUsesNeedsAPool) {
    BattleData data = LoadBattleData(DefaultDataDir());
    data.zombies[2].poolSize = 0; // Tank
    try {
        ValidateBattleData(data);
        FAIL() << "an empty tank pool was accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Tank"), std::string::npos) << message;
        EXPECT_NE(message.find("poolSize"), std::string::npos) << message;
        // The fault lies between two records, so the message has to name the wave that asks as
        // well as the pool that is empty.
        EXPECT_NE(message.find("waves["), std::string::npos) << message;
    }
}

TEST(BattleDataTest, ShippedDataHoldsAHundredWavesWithABossEveryTenthLevel) {
    const BattleData data = LoadBattleData(DefaultDataDir());
    ASSERT_GE(data.waves.size(), 100u);
    for (size_t i = 0; i < data.waves.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const int bosses = data.waves[i].ZombiesCount()[4];
        // Index 9 is level 10, so bosses must appear there and must be absent at levels 9 and 11.
        // The equality checks both directions at once.
        EXPECT_EQ(bosses > 0, level % 10 == 0) << "level " << level;
        int special = 0;
        for (size_t k = 1; k < 5; ++k) {
            special += data.waves[i].ZombiesCount()[k];
            // A wave never asks for more of a kind than its pool holds.
            EXPECT_LE(data.waves[i].ZombiesCount()[k], data.zombies[k].poolSize) << "level " << level;
        }
        // What remains of the total after kinds 1 to 4 is made up of kind 0, so that remainder is
        // held against the first pool.
        EXPECT_LE(data.waves[i].AllZombieCount() - special, data.zombies[0].poolSize) << "level " << level;
    }
    // Harder every level: both curves rise over the configured waves.
    for (int i = 2; i <= static_cast<int>(data.waves.size()); ++i) {
        // The loop starts at 2 so that the first comparison is level 2 against level 1. Equal
        // neighbours fail too.
        EXPECT_GT(data.healthCurve.Evaluate(static_cast<float>(i)),
                  data.healthCurve.Evaluate(static_cast<float>(i - 1)));
        EXPECT_GT(data.attackCurve.Evaluate(static_cast<float>(i)),
                  data.attackCurve.Evaluate(static_cast<float>(i - 1)));
    }
}

} // namespace
} // namespace Game
