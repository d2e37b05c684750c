/*
 * Checks the loading of the game's data files: the shipped set must load, and broken files must be
 * refused with a message that names the place of the fault. Single loaders are fed fixture files
 * or texts built in the test. The last fixture goes through the whole loader instead, on a private
 * copy of the data directory in which one file is replaced at a time and then put back.
 */
#include "game/scene/GameData.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"

namespace Game {

namespace fs = std::filesystem;

TEST(GameData, ShippedDataLoads) {
    const GameData data = LoadGameData(DefaultDataDir());
    EXPECT_FALSE(data.flow.levelsForMultyCaps.empty());
    EXPECT_EQ(data.improves.attack.size(), 10u);
    // Every kind at its most voices at once still finds a free player.
    int32_t voices = 0;
    for (const AudioSourceData& sound : data.audio.sounds) {
        voices += sound.Voices();
    }
    // The battle data sets the size of the pool of players and the audio data sets the voices, so
    // a change in either file can break this.
    EXPECT_LE(voices, data.battle.audioCount);
}

TEST(GameData, BrokenFilesNameTheirField) {
    try {
        LoadFlowData(DataReader(HOLDOUT_TEST_FIXTURES, "flow/flow_descending.json"));
        FAIL() << "descending levels were accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("levelsForMultyCaps"), std::string::npos) << e.what();
    }
    try {
        LoadImproveData(DataReader(HOLDOUT_TEST_FIXTURES, "economy/improves_bad_health.json"));
        FAIL() << "a survivor without health was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("defence"), std::string::npos) << e.what();
    }
    // Lists that are present but empty are refused too; this check asks for the error alone and
    // not for its wording.
    EXPECT_THROW(LoadImproveData(
                     DataReader::FromText(R"({"attack":[],"defence":[],"profit":[],"tiers":[]})", "x.json")),
                 DataError);
}

TEST(GameData, BrokenSoundRecordsNameTheirRecordAndField) {
    try {
        LoadAudioData(DataReader(HOLDOUT_TEST_FIXTURES, "audio/audio_loud_volume.json"));
        FAIL() << "a volume above 1 was accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // A sound record is identified by its name and not by its index, so the message must
        // contain the kind.
        EXPECT_NE(message.find("TankZombieHit"), std::string::npos) << message;
        EXPECT_NE(message.find("volume"), std::string::npos) << message;
    }
    const std::string menu = R"({"name":"MenuMusic","clip":"MenuMusic","volume":0.5})";
    const std::string game = R"({"name":"GameMusic","clip":"GameMusic","volume":0.5})";
    // Builds the list of sound records: the given text serves as kind 0 and the loop adds the
    // rest. With all set, kinds 1 to 31 follow, 32 records in total; without it the loop stops at
    // 30 and the last kind, AirDrop_2, has no record.
    const auto sounds = [](const std::string& first, bool all) {
        std::string text = first;
        for (int kind = 1; kind < (all ? 32 : 31); ++kind) {
            // The names come from the enum's numeric values, so the bounds above must change along
            // with the number of kinds.
            const std::string name(ToString(static_cast<AudioClipTypes>(kind)));
            text += R"(,{"name":")" + name + R"(","clips":[")" + name +
                    R"("],"volume":0.5,"duration":0.5,"voices":1,"needSoundOnx5":true})";
        }
        return text;
    };
    // The sound record for kind 0; the cases swap it for a faulty one or add it a second time.
    const std::string shoot =
        R"({"name":"Shoot","clips":["Shoot"],"volume":0.5,"duration":0.5,"voices":1,"needSoundOnx5":false})";
    struct Case {
        const char* what;
        std::string text;
        // Text the message must contain: the faulty field, or the name of the kind or track that
        // has no record.
        std::string field;
    };
    const Case cases[] = {
        {"a kind without a record",
         R"({"sounds":[)" + sounds(shoot, false) + R"(],"music":[)" + menu + "," + game + "]}", "AirDrop_2"},
        {"a kind twice",
         R"({"sounds":[)" + sounds(shoot, true) + "," + shoot + R"(],"music":[)" + menu + "," + game + "]}",
         "name"},
        {"no clips",
         R"({"sounds":[)" +
             sounds(
                 R"({"name":"Shoot","clips":[],"volume":0.5,"duration":0.5,"voices":1,"needSoundOnx5":false})",
                 true) +
             R"(],"music":[)" + menu + "," + game + "]}",
         "clips"},
        {"a zero duration",
         R"({"sounds":[)" +
             sounds(
                 R"({"name":"Shoot","clips":["Shoot"],"volume":0.5,"duration":0,"voices":1,"needSoundOnx5":false})",
                 true) +
             R"(],"music":[)" + menu + "," + game + "]}",
         "duration"},
        {"a track for silence",
         R"({"sounds":[)" + sounds(shoot, true) + R"(],"music":[)" + menu + "," + game +
             R"(,{"name":"NONE","clip":"x","volume":0.5}]})",
         "name"},
        {"a missing track", R"({"sounds":[)" + sounds(shoot, true) + R"(],"music":[)" + menu + "]}",
         "GameMusic"},
    };
    // The unbroken text must load first, otherwise the cases below could be refused for a fault
    // they all share.
    EXPECT_NO_THROW(LoadAudioData(DataReader::FromText(
        R"({"sounds":[)" + sounds(shoot, true) + R"(],"music":[)" + menu + "," + game + "]}", "audio.json")));
    for (const Case& c : cases) {
        try {
            LoadAudioData(DataReader::FromText(c.text, "audio.json"));
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// A copy of the shipped data in which one file at a time is replaced, read the way start-up reads it.
class BrokenGameData : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so tests of this fixture that run at the same
        // time do not write into each other's copy.
        _dir =
            fs::path(::testing::TempDir()) /
            ("holdout-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its directory behind, and old files would mix
        // with the new copy.
        fs::remove_all(_dir);
        fs::copy(DefaultDataDir(), _dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The message start-up stops with when `file` holds `text`, or "" when it loads.
    std::string FailureWith(const std::string& file, const std::string& text) const {
        const fs::path path = _dir / file;
        // The copy gets an added extension beside the original, so it does not take the place of a
        // file the loader opens by name.
        const fs::path original = path.string() + ".shipped";
        fs::copy_file(path, original, fs::copy_options::overwrite_existing);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the loader reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        std::string message;
        try {
            // The whole directory is loaded, not just the replaced file, so the message has to
            // tell which file is at fault. Exceptions other than DataError are not turned into a
            // message and fail the test.
            LoadGameData(_dir.string());
        } catch (const DataError& e) {
            message = e.what();
        }
        // Renaming over the replaced file puts the shipped content back, so the next call starts
        // from an intact directory.
        fs::rename(original, path);
        return message;
    }

    fs::path _dir;
};

TEST_F(BrokenGameData, NumbersOutsideTheirDomainStopStartUpNamingFileRecordAndField) {
    // A complete battle file with one bad number: 1e39 is valid JSON and fits a double, but the
    // largest float is about 3.4e38.
    const std::string battle = R"({"spawnTime": [0.6, 1e39], "radiusSpawn": 26, "radiusOfView": 12,
        "baseReloadTime": 0.15, "booletSpeed": 45, "booletRange": 60, "booletCount": 40, "audioCount": 64,
        "grenadeTragectoryPointsCount": 10, "grenadeDuration": 1.5, "towerHeight": 3, "towerRadius": 1.5})";
    // Health and attack keys vary and the grenade curve stays sound, so a refusal must come from
    // one of the first two.
    const auto curves = [](const std::string& health, const std::string& attack) {
        return R"({"health": {"keys": )" + health + R"(}, "attack": {"keys": )" + attack +
               R"(}, "grenade": {"keys": [[0, 0], [0.5, 2], [1, 0]]}})";
    };
    // The shipped upgrade file with one edit.
    const auto shippedImproves = [](const auto& edit) {
        // Binary mode keeps the bytes as shipped, so the edit searches the text exactly as it
        // stands in the file.
        std::ifstream in(DefaultDataDir() + "/economy/improves.json", std::ios::binary);
        return edit(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    // The wave holds 10 zombies, which is where the upper bound of 0..10 in the messages comes
    // from.
    const auto wave = [](const std::string& counts) {
        return R"({"waves": [{"allZombieCount": 10, "zombiesCount": )" + counts + "}]}";
    };
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        // Each of these pieces must occur in the message: the file, and mostly the record, the
        // field and the offending value or rule.
        std::vector<std::string> mentions;
    };
    // In the first case 2147483647 + 2147483647 + 2 is 4294967296, or 2^32, which wraps to 0 in 32
    // bits, so the counts have to be checked one by one. In the last case the column points at the
    // second of the two commas, the 23rd character of its line.
    const Case cases[] = {
        // The wrapped sum passed, and the spawner looked for a free place in the wave for ever.
        {"special counts whose 32-bit sum wraps",
         "battle/waves.json",
         wave("[0, 2147483647, 2147483647, 2, 0]"),
         {"battle/waves.json", "record waves[0]", "field 'zombiesCount'", "Speede", "outside 0..10"}},
        {"a count past 32 bits, read as 1",
         "battle/waves.json",
         wave("[0, 4294967297, 0, 0, 0]"),
         {"battle/waves.json", "record waves[0]", "field 'zombiesCount'", "4294967297 is outside 0..10"}},
        {"a count of 2^31, reported as negative",
         "battle/waves.json",
         wave("[0, 0, 2147483648, 0, 0]"),
         {"battle/waves.json", "record waves[0]", "field 'zombiesCount'", "Tank",
          "2147483648 is outside 0..10"}},
        {"a wave size of 2^64 - 1, reported as out of 32 bits",
         "battle/waves.json",
         R"({"waves": [{"allZombieCount": 18446744073709551615, "zombiesCount": [0, 0, 0, 0, 0]}]})",
         {"battle/waves.json", "record waves[0]", "field 'allZombieCount'",
          "18446744073709551615 is outside 1..100000"}},
        {"a spawn pause past float range, read as infinity",
         "battle/battle.json",
         battle,
         {"battle/battle.json", "record (root)", "field 'spawnTime'", "outside 0..60"}},
        {"a health curve of 1e30",
         "battle/curves.json",
         curves("[[1, 20], [2, 1e30]]", "[[1, 4], [2, 5]]"),
         {"battle/curves.json", "health.keys[1]", "field 'value'", "1e+30 is outside 0..1000000000000"}},
        {"a negative attack curve value",
         "battle/curves.json",
         curves("[[1, 20], [2, 30]]", "[[1, 4], [2, -5, 0, 0]]"),
         {"battle/curves.json", "attack.keys[1]", "field 'value'", "negative"}},
        {"curve keys out of order",
         "battle/curves.json",
         curves("[[1, 20], [3, 30], [2, 25]]", "[[1, 4], [2, 5]]"),
         {"battle/curves.json", "health.keys[2]", "field 'time'", "rise strictly"}},
        {"a base damage of -1e9",
         "economy/improves.json",
         shippedImproves([](std::string text) {
             const std::string damage = R"("name": "Damage", "view": "NONE", "ImproveBase": 10,)";
             // If the shipped text no longer contains this exact piece, find gives npos and
             // replace throws, so the case cannot run on an unedited file.
             return text.replace(text.find(damage), damage.size(),
                                 R"("name": "Damage", "view": "NONE", "ImproveBase": -1000000000,)");
         }),
         {"economy/improves.json", "record attack[0] (Damage)", "field 'ImproveBase'", "negative"}},
        {"a syntax error",
         "battle/zombies.json",
         "{\n  \"zombies\": [\n    {\"kind\": \"Simple\",, \"speed\": 2}\n  ]\n}\n",
         {"battle/zombies.json", "line 3, column 23"}},
    };
    // Four counts of 2 make 8, within the wave's 10, so this text must load. The test stops here
    // if it does not, since the wave cases below would then prove nothing.
    ASSERT_EQ(FailureWith("battle/waves.json", wave("[0, 2, 2, 2, 2]")), "");
    for (const Case& c : cases) {
        const std::string message = FailureWith(c.file, c.text);
        if (message.empty()) {
            ADD_FAILURE() << c.what << " was accepted";
            // An empty message means the file loaded; searching it for the pieces would only
            // repeat the same failure.
            continue;
        }
        for (const std::string& part : c.mentions) {
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
        }
    }
}

} // namespace Game
