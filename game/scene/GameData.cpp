#include "game/scene/GameData.h"

#include "game/scene/DataReader.h"
#include "platform/Decimal.h"

namespace Game {

namespace {

std::vector<std::string> DecimalList(const DataReader::Record& record, std::string_view field, size_t count) {
    const std::vector<std::string> values = record.StringArray(field);
    if (values.size() != count) {
        record.Fail(field,
                    "needs " + std::to_string(count) + " values, has " + std::to_string(values.size()));
    }
    for (const std::string& value : values) {
        if (!Engine::Decimal::Parse(value)) {
            record.Fail(field, "\"" + value + "\" is not a decimal number");
        }
    }
    return values;
}

} // namespace

FlowData LoadFlowData(const DataReader& file) {
    const DataReader::Record root = file.Root();
    FlowData data;
    data.levelsForMultyCaps = root.IntArray("levelsForMultyCaps");
    int32_t previous = 0;
    for (int32_t level : data.levelsForMultyCaps) {
        // Each entry is a completed level, and the scan of a run start relies on ascending order.
        if (level <= previous) {
            root.Fail("levelsForMultyCaps", "levels must be positive and ascending");
        }
        previous = level;
    }
    data.chapterNames = root.StringArray("chapterNames");
    if (data.chapterNames.empty()) {
        root.Fail("chapterNames", "needs at least one chapter");
    }
    return data;
}

ImproveBaseData LoadImproveBaseData(const DataReader& file) {
    const DataReader::Record root = file.Root();
    ImproveBaseData data;
    data.attack = DecimalList(root, "attack", 10);
    data.defence = DecimalList(root, "defence", 6);
    data.profit = DecimalList(root, "profit", 4);
    // The survivor's health comes from here; a run must not start dead.
    if (!(Engine::Decimal(0) < *Engine::Decimal::Parse(data.defence[0]))) {
        root.Fail("defence", "the health value must be above 0");
    }
    return data;
}

GameData LoadGameData(const std::string& dataDir) {
    GameData data;
    data.dataDir = dataDir;
    data.flow = LoadFlowData(DataReader(dataDir, "flow/flow.json"));
    data.improves = LoadImproveBaseData(DataReader(dataDir, "economy/improves.json"));
    data.battle = LoadBattleData(dataDir);
    return data;
}

} // namespace Game
