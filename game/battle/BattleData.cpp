#include "game/battle/BattleData.h"

#include <fmt/format.h>

#include "game/flow/enums/Enums.h"
#include "game/scene/DataReader.h"
#include "platform/Tweens.h"

namespace Game {

namespace {

Engine::AnimationCurve ReadCurve(const DataReader::Record& record, std::string_view field) {
    const DataReader::Record curve = record.Child(field);
    const std::vector<DataReader::Record> keys = curve.Children("keys");
    if (keys.empty()) {
        curve.Fail("keys", "a curve needs at least one key");
    }
    std::vector<Engine::AnimationCurve::Key> out;
    for (const DataReader::Record& key : keys) {
        const nlohmann::json& v = key.Json();
        if (!v.is_array() || (v.size() != 2 && v.size() != 4)) {
            key.Fail("", "a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        for (const auto& n : v) {
            if (!n.is_number()) {
                key.Fail("", "a key holds numbers only");
            }
        }
        Engine::AnimationCurve::Key k;
        k.time = v[0].get<float>();
        k.value = v[1].get<float>();
        if (v.size() == 4) {
            k.inTangent = v[2].get<float>();
            k.outTangent = v[3].get<float>();
        }
        out.push_back(k);
    }
    return Engine::AnimationCurve(std::move(out));
}

Engine::VisualShape ReadShape(const DataReader::Record& record) {
    const std::string text = record.StringOr("shape", "Capsule");
    static const std::pair<const char*, Engine::VisualShape> shapes[] = {
        {"Box", Engine::VisualShape::Box},
        {"Sphere", Engine::VisualShape::Sphere},
        {"Capsule", Engine::VisualShape::Capsule},
        {"Cylinder", Engine::VisualShape::Cylinder},
    };
    for (const auto& [name, shape] : shapes) {
        if (text == name) {
            return shape;
        }
    }
    record.Fail("shape", "unknown shape \"" + text + "\"");
}

Engine::Vector3 ReadVector(const DataReader::Record& record, std::string_view field) {
    const std::vector<float> v = record.FloatArray(field);
    if (v.size() != 3) {
        record.Fail(field, "expected three numbers");
    }
    return {v[0], v[1], v[2]};
}

Engine::Color ReadColor(const DataReader::Record& record, std::string_view field) {
    const std::vector<float> v = record.FloatArray(field);
    if (v.size() != 3 && v.size() != 4) {
        record.Fail(field, "expected [r, g, b] or [r, g, b, a] from 0 to 1");
    }
    for (float c : v) {
        if (c < 0 || c > 1) {
            record.Fail(field, "a colour channel lies from 0 to 1");
        }
    }
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

} // namespace

std::vector<WaveData> LoadWaveDatas(const DataReader& file) {
    std::vector<WaveData> waves;
    for (const DataReader::Record& record : file.Records("waves")) {
        const int32_t all = record.Int("allZombieCount", 1, 100000);
        std::vector<int32_t> counts = record.IntArray("zombiesCount");
        if (counts.size() != ZombieKindCount) {
            record.Fail("zombiesCount", fmt::format("expected {} counts, Simple to Boss", ZombieKindCount));
        }
        int32_t special = 0;
        for (size_t k = 0; k < counts.size(); ++k) {
            if (counts[k] < 0) {
                record.Fail("zombiesCount",
                            fmt::format("the count of {} is negative", ToString(static_cast<ZombieType>(k))));
            }
            if (k > 0) {
                special += counts[k];
            }
        }
        if (special > all) {
            record.Fail("zombiesCount",
                        fmt::format("{} special zombies do not fit in a wave of {}", special, all));
        }
        waves.emplace_back(record.Name(), all, std::move(counts));
    }
    if (waves.empty()) {
        file.Fail("(root)", "waves", "at least one wave is needed");
    }
    return waves;
}

void LoadCurves(const DataReader& file, BattleData& data) {
    const DataReader::Record root = file.Root();
    data.healthCurve = ReadCurve(root, "health");
    data.attackCurve = ReadCurve(root, "attack");
    data.grenadeCurve = ReadCurve(root, "grenade");
}

void LoadZombieTemplates(const DataReader& file, BattleData& data) {
    std::array<bool, ZombieKindCount> seen{};
    for (const DataReader::Record& record : file.Records("zombies")) {
        const ZombieType type = record.Enum<ZombieType>(
            "kind", [](std::string_view text, ZombieType& value) { return TryParse(text, value); });
        const auto k = static_cast<size_t>(type);
        if (seen[k]) {
            record.Fail("kind", "this kind already has a template");
        }
        seen[k] = true;
        ZombieTemplate& t = data.zombies[k];
        t.kind = std::string(ToString(type));
        t.speed = record.Float("speed", 0.01f, 100);
        t.attackSpeed = record.Float("attackSpeed", 0.01f, 60);
        t.capsForKilling = record.Int("capsForKilling", 0, 1000000);
        t.coinsForKilling = record.Int("coinsForKilling", 0, 1000000);
        t.poolSize = record.Int("poolSize", 0, 10000);
        t.shape = ReadShape(record);
        t.size = ReadVector(record, "size");
        t.color = ReadColor(record, "color");
        t.colliderRadius = record.Float("colliderRadius", 0.05f, 10);
    }
    for (size_t k = 0; k < seen.size(); ++k) {
        if (!seen[k]) {
            file.Fail("(root)", "zombies",
                      fmt::format("no template for {}", ToString(static_cast<ZombieType>(k))));
        }
    }
}

void LoadBattleSettings(const DataReader& file, BattleData& data) {
    const DataReader::Record root = file.Root();
    const std::vector<float> spawnTime = root.FloatArray("spawnTime");
    if (spawnTime.size() != 2 || spawnTime[0] < 0 || spawnTime[0] > spawnTime[1]) {
        root.Fail("spawnTime", "expected [min, max] seconds with 0 <= min <= max");
    }
    data.spawnTimeMin = spawnTime[0];
    data.spawnTimeMax = spawnTime[1];
    data.radiusSpawn = root.Float("radiusSpawn", 1, 1000);
    data.radiusOfView = root.Float("radiusOfView", 0.5f, 1000);
    data.baseReloadTime = root.Float("baseReloadTime", 0.001f, 60);
    data.booletSpeed = root.Float("booletSpeed", 0.1f, 10000);
    data.booletRange = root.Float("booletRange", 1, 100000);
    data.booletCount = root.Int("booletCount", 1, 10000);
    data.audioCount = root.Int("audioCount", 1, 10000);
    // Each point is a waypoint of the grenade's path tween.
    data.grenadeTragectoryPointsCount =
        root.Int("grenadeTragectoryPointsCount", 2, static_cast<int>(Engine::Tweens::MaxPathWaypoints));
    data.grenadeDuration = root.Float("grenadeDuration", 0.05f, 60);
    data.towerHeight = root.Float("towerHeight", 0, 100);
    data.towerRadius = root.Float("towerRadius", 0.1f, 100);
    if (data.towerRadius >= data.radiusSpawn) {
        root.Fail("towerRadius", "zombies would spawn inside the tower");
    }
}

void ValidateBattleData(const BattleData& data) {
    for (const WaveData& wave : data.waves) {
        const auto& counts = wave.ZombiesCount();
        int32_t special = 0;
        for (size_t k = 1; k < counts.size(); ++k) {
            special += counts[k];
        }
        for (size_t k = 0; k < counts.size() && k < data.zombies.size(); ++k) {
            const int32_t used = k == 0 ? wave.AllZombieCount() - special : counts[k];
            if (used > 0 && data.zombies[k].poolSize <= 0) {
                throw DataError(fmt::format("battle/zombies.json: record {} template: field 'poolSize': 0, "
                                            "but {} of battle/waves.json uses this kind",
                                            data.zombies[k].kind, wave.Name()));
            }
        }
    }
}

BattleData LoadBattleData(const std::string& dataDir) {
    BattleData data;
    data.waves = LoadWaveDatas(DataReader(dataDir, "battle/waves.json"));
    LoadCurves(DataReader(dataDir, "battle/curves.json"), data);
    LoadZombieTemplates(DataReader(dataDir, "battle/zombies.json"), data);
    LoadBattleSettings(DataReader(dataDir, "battle/battle.json"), data);
    ValidateBattleData(data);
    return data;
}

} // namespace Game
