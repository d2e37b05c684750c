#include "game/scene/GameData.h"

#include <span>
#include <string_view>

#include "game/flow/enums/Enums.h"
#include "game/scene/DataReader.h"
#include "platform/Decimal.h"

namespace Game {

namespace {

// A level past any run a player could finish; levels are counted in 32 bits by the flow.
constexpr int32_t LastLevel = 1000000;

// The values an upgrade may start a run with. Percentages of a chance or of a share lie in 0..100; the
// rest are amounts or factors, bounded far above any start value so that products with the wave curves
// stay inside a Decimal.
struct BaseValueDomain {
    Engine::Decimal min;
    Engine::Decimal max;
};
const Engine::Decimal Largest(1000000000);
const Engine::Decimal Percent(100);
// The least value of a factor the game divides by or a run cannot do without.
const Engine::Decimal Least = Engine::Decimal::FromScaled(1, 2);

// In the order of ImproveAttack, ImproveDefence and ImproveProfit.
const BaseValueDomain AttackDomains[] = {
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
const BaseValueDomain DefenceDomains[] = {
    {1, Largest}, // Health: a run must not start dead
    {0, Largest}, // Regeneration
    {0, Percent}, // DamageProtection: past 100% a punch would heal
    {0, Largest}, // DecreasedEnemyDamage
    {0, Largest}, // SpikedSkin
    {0, Largest}, // Vampirism
};
const BaseValueDomain ProfitDomains[] = {
    {0, Largest}, // CapsPer25Enemies
    {0, Largest}, // CapsPerWave
    {0, Largest}, // CoinsPer25Enemies
    {0, Largest}, // CoinsPerWave
};

// One entry per value of the enumeration `Improve`, in its order, named by it in a refusal.
template <typename Improve>
std::vector<std::string> BaseValues(const DataReader::Record& record, std::string_view field,
                                    std::span<const BaseValueDomain> domains) {
    std::vector<std::string> values = record.StringArray(field);
    if (values.size() != domains.size()) {
        record.Fail(field, "needs " + std::to_string(domains.size()) + " values, has " +
                               std::to_string(values.size()));
    }
    for (size_t i = 0; i < domains.size(); ++i) {
        record.DecimalAt(field, i, domains[i].min, domains[i].max, ToString(static_cast<Improve>(i)));
    }
    return values;
}

} // namespace

FlowData LoadFlowData(const DataReader& file) {
    const DataReader::Record root = file.Root();
    FlowData data;
    data.levelsForMultyCaps = root.IntArray("levelsForMultyCaps", 1, LastLevel);
    int32_t previous = 0;
    for (int32_t level : data.levelsForMultyCaps) {
        // Each entry is a completed level, and the scan of a run start relies on ascending order.
        if (level <= previous) {
            root.Fail("levelsForMultyCaps", "levels must be positive and ascending");
        }
        previous = level;
    }
    return data;
}

ImproveBaseData LoadImproveBaseData(const DataReader& file) {
    const DataReader::Record root = file.Root();
    ImproveBaseData data;
    data.attack = BaseValues<ImproveAttack>(root, "attack", AttackDomains);
    data.defence = BaseValues<ImproveDefence>(root, "defence", DefenceDomains);
    data.profit = BaseValues<ImproveProfit>(root, "profit", ProfitDomains);
    return data;
}

AudioData LoadAudioData(const DataReader& file) {
    // A player held longer than this would starve the pool in a busy wave.
    constexpr float kLongestDuration = 30;
    AudioData data;
    std::array<bool, AudioClipTypesCount> seen{};
    for (const DataReader::Record& record : file.Records("sounds")) {
        const auto audio = record.Enum<AudioClipTypes>(
            "name", [](std::string_view text, AudioClipTypes& value) { return TryParse(text, value); });
        const auto kind = static_cast<size_t>(audio);
        if (seen[kind]) {
            record.Fail("name", "the kind has a record already");
        }
        seen[kind] = true;
        std::vector<std::string> clips = record.StringArray("clips");
        if (clips.empty()) {
            record.Fail("clips", "needs at least one clip");
        }
        for (const std::string& clip : clips) {
            if (clip.empty()) {
                record.Fail("clips", "a clip name is empty");
            }
        }
        const float volume = record.Float("volume", 0, 1);
        const float duration = record.Float("duration", 0, kLongestDuration);
        // A player released at once would cut its sound before a sample is heard.
        if (!(duration > 0)) {
            record.Fail("duration", "must be above 0");
        }
        const bool needSoundOnx5 = record.Bool("needSoundOnx5");
        data.sounds[kind] =
            AudioSourceData(std::move(clips), volume, duration, needSoundOnx5, record.Int("voices", 1, 16));
    }
    for (size_t kind = 0; kind < seen.size(); ++kind) {
        if (!seen[kind]) {
            file.Fail("sounds", "name",
                      "no record for \"" + std::string(ToString(static_cast<AudioClipTypes>(kind))) + "\"");
        }
    }
    std::array<bool, MusicTracksCount> tracks{};
    for (const DataReader::Record& record : file.Records("music")) {
        const auto music = record.Enum<MusicType>(
            "name", [](std::string_view text, MusicType& value) { return TryParse(text, value); });
        const auto track = static_cast<size_t>(music);
        if (track >= tracks.size()) {
            record.Fail("name", "silence has no track");
        }
        if (tracks[track]) {
            record.Fail("name", "the track has a record already");
        }
        tracks[track] = true;
        std::string clip = record.String("clip");
        if (clip.empty()) {
            record.Fail("clip", "the clip name is empty");
        }
        data.music[track] = MusicData(std::move(clip), record.Float("volume", 0, 1));
    }
    for (size_t track = 0; track < tracks.size(); ++track) {
        if (!tracks[track]) {
            file.Fail("music", "name",
                      "no record for \"" + std::string(ToString(static_cast<MusicType>(track))) + "\"");
        }
    }
    return data;
}

GameData LoadGameData(const std::string& dataDir) {
    GameData data;
    data.dataDir = dataDir;
    data.flow = LoadFlowData(DataReader(dataDir, "flow/flow.json"));
    data.improves = LoadImproveBaseData(DataReader(dataDir, "economy/improves.json"));
    data.battle = LoadBattleData(dataDir);
    data.chapters = LoadChapterData(DataReader(dataDir, "chapters/chapters.json"));
    data.audio = LoadAudioData(DataReader(dataDir, "audio/audio.json"));
    return data;
}

} // namespace Game
