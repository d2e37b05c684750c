#include "game/scene/GameData.h"

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"

namespace Game {

TEST(GameData, ShippedDataLoads) {
    const GameData data = LoadGameData(DefaultDataDir());
    EXPECT_FALSE(data.flow.levelsForMultyCaps.empty());
    EXPECT_EQ(data.improves.attack.size(), 10u);
    // Every kind at its most voices at once still finds a free player.
    int32_t voices = 0;
    for (const AudioSourceData& sound : data.audio.sounds) {
        voices += sound.Voices();
    }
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
        LoadImproveBaseData(DataReader(HOLDOUT_TEST_FIXTURES, "economy/improves_bad_health.json"));
        FAIL() << "a survivor without health was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("defence"), std::string::npos) << e.what();
    }
    EXPECT_THROW(
        LoadImproveBaseData(DataReader::FromText(R"({"attack":["1"],"defence":[],"profit":[]})", "x.json")),
        DataError);
}

TEST(GameData, BrokenSoundRecordsNameTheirRecordAndField) {
    try {
        LoadAudioData(DataReader(HOLDOUT_TEST_FIXTURES, "audio/audio_loud_volume.json"));
        FAIL() << "a volume above 1 was accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("TankZombieHit"), std::string::npos) << message;
        EXPECT_NE(message.find("volume"), std::string::npos) << message;
    }
    const std::string menu = R"({"name":"MenuMusic","clip":"MenuMusic","volume":0.5})";
    const std::string game = R"({"name":"GameMusic","clip":"GameMusic","volume":0.5})";
    const auto sounds = [](const std::string& first, bool all) {
        std::string text = first;
        for (int kind = 1; kind < (all ? 32 : 31); ++kind) {
            const std::string name(ToString(static_cast<AudioClipTypes>(kind)));
            text += R"(,{"name":")" + name + R"(","clips":[")" + name +
                    R"("],"volume":0.5,"duration":0.5,"voices":1,"needSoundOnx5":true})";
        }
        return text;
    };
    const std::string shoot =
        R"({"name":"Shoot","clips":["Shoot"],"volume":0.5,"duration":0.5,"voices":1,"needSoundOnx5":false})";
    struct Case {
        const char* what;
        std::string text;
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

} // namespace Game
