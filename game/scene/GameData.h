#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/BattleData.h"
#include "game/battle/ChapterData.h"
#include "game/cards/CardsData.h"
#include "game/economy/ImproveData.h"
#include "game/rewards/StoreData.h"
#include "game/rewards/AirDropRewardData.h"
#include "game/services/ServiceLinks.h"
#include "game/quests/QuestsData.h"
#include "game/ui/AudioController.h"

namespace Game {

class DataReader;

// The designer's values of the flow (flow/flow.json): the levels after which the caps multiplier rises.
struct FlowData {
    std::vector<int32_t> levelsForMultyCaps;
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
    ImproveCatalogue improves;
    BattleData battle;
    ChapterData chapters;
    AudioData audio;
    StoreData store;
    AirDropRewardData airDrop;
    CardsCatalogue cards;
    ServiceLinks links;
    QuestsData quests;
};

// Each loader validates as it reads and throws DataError naming file, record and field.
FlowData LoadFlowData(const DataReader& file);
AudioData LoadAudioData(const DataReader& file);
GameData LoadGameData(const std::string& dataDir);

} // namespace Game
