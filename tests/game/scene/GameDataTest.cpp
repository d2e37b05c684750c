#include "game/scene/GameData.h"

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"

namespace Game {

TEST(GameData, ShippedDataLoads) {
    const GameData data = LoadGameData(DefaultDataDir());
    EXPECT_FALSE(data.flow.levelsForMultyCaps.empty());
    EXPECT_EQ(data.improves.attack.size(), 10u);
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

} // namespace Game
