/*
 * Reads the game's data files into one GameData, checking the flow and audio records itself and
 * leaving the others to their own loaders. LoadGameData opens a DataReader for most files and
 * passes it to the matching loader. A DataError from any of them passes straight through, so the
 * caller gets either a complete GameData or none.
 */
#include "game/scene/GameData.h"

#include <string_view>

#include "game/flow/enums/Enums.h"
#include "game/scene/DataReader.h"

namespace Game {

namespace {

// A level past any run a player could finish; levels are counted in 32 bits by the flow.
constexpr int32_t LastLevel = 1000000;

} // namespace

FlowData LoadFlowData(const DataReader& file) {
    const DataReader::Record root = file.Root();
    FlowData data;
    data.levelsForMultyCaps = root.IntArray("levelsForMultyCaps", 1, LastLevel);
    // Starting from 0 lets any first level pass, as IntArray has already refused those below 1.
    // The comparison is strict: 5, 10 is accepted, while 5, 5 and 10, 8 are refused. An empty list
    // passes.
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

AudioData LoadAudioData(const DataReader& file) {
    // A player held longer than this would starve the pool in a busy wave.
    constexpr float kLongestDuration = 30;
    AudioData data;
    // Marks which kinds have a record: the first loop uses it to refuse duplicates, the second to
    // find kinds left out. Together they ensure each slot of `data.sounds` is filled exactly once.
    std::array<bool, AudioClipTypesCount> seen{};
    for (const DataReader::Record& record : file.Records("sounds")) {
        // TryParse serves more than one enumeration, so its bare name could not be passed to the
        // template; the lambda selects the one for this type.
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
        // Float includes both ends of its range, so 0 gets through here and needs the separate
        // test below.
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
            // No record exists to blame, so the failure is raised on the file, with "sounds" in
            // the record's place.
            file.Fail("sounds", "name",
                      "no record for \"" + std::string(ToString(static_cast<AudioClipTypes>(kind))) + "\"");
        }
    }
    std::array<bool, MusicTracksCount> tracks{};
    for (const DataReader::Record& record : file.Records("music")) {
        const auto music = record.Enum<MusicType>(
            "name", [](std::string_view text, MusicType& value) { return TryParse(text, value); });
        const auto track = static_cast<size_t>(music);
        // MusicType has a value beyond the track slots. This test must come before
        // `tracks[track]`, which would otherwise be read out of bounds.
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
    // As with the sounds, each track must have been named once; the first one left out stops the
    // load.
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
    // The reader is a temporary that ends with this statement, so a loader's result must own its
    // data and keep no Record or reference into the file.
    data.flow = LoadFlowData(DataReader(dataDir, "flow/flow.json"));
    data.improves = LoadImproveData(DataReader(dataDir, "economy/improves.json"));
    // Takes the directory and not a reader, so opening its data is left to the loader.
    data.battle = LoadBattleData(dataDir);
    data.chapters = LoadChapterData(DataReader(dataDir, "chapters/chapters.json"));
    data.audio = LoadAudioData(DataReader(dataDir, "audio/audio.json"));
    data.store = LoadStoreData(DataReader(dataDir, "rewards/store.json"));
    data.airDrop = LoadAirDropRewardData(DataReader(dataDir, "rewards/airdrop.json"));
    data.cards = LoadCardsData(DataReader(dataDir, "cards/cards.json"));
    data.links = LoadServiceLinks(DataReader(dataDir, "services/links.json"));
    data.quests = LoadQuestsData(DataReader(dataDir, "quests/quests.json"),
                                 DataReader(dataDir, "quests/achievements.json"));
    return data;
}

} // namespace Game
