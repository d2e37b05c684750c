#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/BattleData.h"
#include "game/battle/ChapterData.h"
#include "game/ui/AudioController.h"

namespace Game {

class DataReader;

// The designer's values of the flow (flow/flow.json): the levels after which the caps multiplier rises.
struct FlowData {
    std::vector<int32_t> levelsForMultyCaps;
};

// The upgrades' values at the start of a run before any purchase (economy/improves.json), as decimal
// text, indexed by ImproveAttack, ImproveDefence and ImproveProfit.
struct ImproveBaseData {
    std::vector<std::string> attack;
    std::vector<std::string> defence;
    std::vector<std::string> profit;
};

// The sound records (audio/audio.json): one per AudioClipTypes value and one per music track, each
// indexed by its value.
struct AudioData {
    std::array<AudioSourceData, AudioClipTypesCount> sounds;
    std::array<MusicData, MusicTracksCount> music;
};

// Everything the two scenes are built from.
struct GameData {
    std::string dataDir;
    FlowData flow;
    ImproveBaseData improves;
    BattleData battle;
    ChapterData chapters;
    AudioData audio;
};

// Each loader validates as it reads and throws DataError naming file, record and field.
FlowData LoadFlowData(const DataReader& file);
ImproveBaseData LoadImproveBaseData(const DataReader& file);
AudioData LoadAudioData(const DataReader& file);
GameData LoadGameData(const std::string& dataDir);

} // namespace Game
