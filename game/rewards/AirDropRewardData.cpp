#include "game/rewards/AirDropRewardData.h"

#include <cmath>
#include <string>
#include <string_view>

#include "game/scene/DataReader.h"

namespace Game {

namespace {

// A box holds at most this much of anything; more would be a typing slip in the data.
constexpr int32_t kMostInABox = 1000000;
// The weights are written with a few decimals; their float sum may miss 1 by rounding alone.
constexpr float kWeightTolerance = 1e-4f;

std::vector<AirDropReward> LoadTable(const DataReader& file, std::string_view field) {
    std::vector<AirDropReward> table;
    float sum = 0;
    for (const DataReader::Record& record : file.Records(field)) {
        const auto type = record.Enum<RewardType>(
            "type", [](std::string_view text, RewardType& value) { return TryParse(text, value); });
        const int32_t count = record.Int("count", 1, kMostInABox);
        const float probability = record.Float("probability", 0, 1);
        sum += probability;
        table.emplace_back(type, count, probability);
    }
    const std::string name(field);
    if (!(sum > 0)) {
        file.Fail(name, "probability", "the weights of the table add up to nothing");
    }
    if (std::fabs(sum - 1.0f) > kWeightTolerance) {
        file.Fail(name, "probability",
                  "the weights of the table add up to " + std::to_string(sum) + ", not 1");
    }
    return table;
}

} // namespace

AirDropRewardData LoadAirDropRewardData(const DataReader& file) {
    AirDropRewardData data;
    data.rewardsBeforeLevel20 = LoadTable(file, "rewardsBeforeLevel20");
    data.rewardsAfterLevel20 = LoadTable(file, "rewardsAfterLevel20");
    return data;
}

} // namespace Game
