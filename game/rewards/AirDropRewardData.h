#pragma once

#include <vector>

#include "game/rewards/AirDropReward.h"

namespace Game {

class DataReader;

// The air drop's two weighted reward tables (rewards/airdrop.json), each tried in order: one for
// players whose best level is below the second table's level, one from it on. Each table's weights add
// up to 1.
struct AirDropRewardData {
    std::vector<AirDropReward> rewardsBeforeLevel20;
    std::vector<AirDropReward> rewardsAfterLevel20;
};

// Validates as it reads and throws DataError naming file, record and field.
AirDropRewardData LoadAirDropRewardData(const DataReader& file);

} // namespace Game
