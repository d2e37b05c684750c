#include "game/battle/BattleData.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "game/flow/enums/Enums.h"
#include "game/scene/DataReader.h"
#include "platform/Tweens.h"

namespace Game {

namespace {

// Domains of the battle's numbers, each the widest the game still plays sensibly with.
constexpr int32_t MostZombiesInAWave = 100000; // a wave's spawn order is a list of this many places
constexpr float LongestSpawnPause = 60;        // seconds between two spawns
constexpr float LastCurveTime = 100000;        // a local wave index far past any list of waves
constexpr float LargestSize = 50;              // scene units of a zombie's body on any axis
constexpr float SmallestSize = 0.05f;          // a thinner body cannot be seen, hit or tapped

// What the keys of one curve may hold. Times rise strictly: a key out of order is a slip the curve would
// quietly re-sort, and two keys at one time make a jump. Values are zombie stats or heights, never
// negative; a tangent is a slope of the same scale.
struct CurveDomain {
    float firstTime;
    float lastTime;
    float largestValue;
};
// Health and attack by local wave index: far above any shipped value, and after the hardest difficulty's
// factor of 100 still far inside a Decimal's range (about 7.9e28).
constexpr CurveDomain WaveCurve{0, LastCurveTime, 1e12f};
// The throw's height over t in [0, 1], in multiples of the throw's clamped distance scale.
constexpr CurveDomain ThrowCurve{0, 1, 100};

Engine::AnimationCurve ReadCurve(const DataReader::Record& record, std::string_view field,
                                 const CurveDomain& domain) {
    const DataReader::Record curve = record.Child(field);
    const std::vector<DataReader::Record> keys = curve.Children("keys");
    if (keys.empty()) {
        curve.Fail("keys", "a curve needs at least one key");
    }
    std::vector<Engine::AnimationCurve::Key> out;
    for (const DataReader::Record& key : keys) {
        const auto& v = key.Json();
        if (!v.is_array() || (v.size() != 2 && v.size() != 4)) {
            key.Fail("key", "a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Engine::AnimationCurve::Key k;
        k.time = key.FloatAt(0, "time", domain.firstTime, domain.lastTime);
        if (!out.empty() && !(k.time > out.back().time)) {
            key.Fail("time",
                     fmt::format("{} does not come after the key before it at {}; key times rise strictly",
                                 k.time, out.back().time));
        }
        k.value = key.FloatAt(1, "value", 0, domain.largestValue);
        if (v.size() == 4) {
            k.inTangent = key.FloatAt(2, "inTangent", -domain.largestValue, domain.largestValue);
            k.outTangent = key.FloatAt(3, "outTangent", -domain.largestValue, domain.largestValue);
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

Engine::Vector3 ReadSize(const DataReader::Record& record, std::string_view field) {
    const std::vector<float> v = record.FloatArray(field, SmallestSize, LargestSize);
    if (v.size() != 3) {
        record.Fail(field, "expected three numbers");
    }
    return {v[0], v[1], v[2]};
}

Engine::Color ReadColor(const DataReader::Record& record, std::string_view field) {
    const std::vector<float> v = record.FloatArray(field, 0, 1);
    if (v.size() != 3 && v.size() != 4) {
        record.Fail(field, "expected [r, g, b] or [r, g, b, a] from 0 to 1");
    }
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

} // namespace

std::vector<WaveData> LoadWaveDatas(const DataReader& file) {
    std::array<std::string_view, ZombieKindCount> kinds{};
    for (size_t k = 0; k < kinds.size(); ++k) {
        kinds[k] = ToString(static_cast<ZombieType>(k));
    }
    std::vector<WaveData> waves;
    for (const DataReader::Record& record : file.Records("waves")) {
        const int32_t all = record.Int("allZombieCount", 1, MostZombiesInAWave);
        // No kind outnumbers its wave: the spawner draws a place for each zombie of each kind, Simple too.
        std::vector<int32_t> counts = record.IntArray("zombiesCount", 0, all, kinds);
        if (counts.size() != ZombieKindCount) {
            record.Fail("zombiesCount", fmt::format("expected {} counts, Simple to Boss", ZombieKindCount));
        }
        // Summed in 64 bits: a wrapped sum would pass, and the spawner would look for a free place for ever.
        int64_t special = 0;
        for (size_t k = 1; k < counts.size(); ++k) {
            special += counts[k];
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
    data.healthCurve = ReadCurve(root, "health", WaveCurve);
    data.attackCurve = ReadCurve(root, "attack", WaveCurve);
    data.grenadeCurve = ReadCurve(root, "grenade", ThrowCurve);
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
        t.size = ReadSize(record, "size");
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
    const std::vector<float> spawnTime = root.FloatArray("spawnTime", 0, LongestSpawnPause);
    if (spawnTime.size() != 2 || spawnTime[0] > spawnTime[1]) {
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
        int64_t special = 0;
        for (size_t k = 1; k < counts.size(); ++k) {
            special += counts[k];
        }
        for (size_t k = 0; k < counts.size() && k < data.zombies.size(); ++k) {
            const int64_t used = k == 0 ? wave.AllZombieCount() - special : counts[k];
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
