#pragma once

#include <cstdint>

#include "game/flow/enums/Enums.h"

namespace Game {

// One line of an air drop's reward table: what the box pays, how much, and its weight in the draw.
class AirDropReward {
public:
    AirDropReward(RewardType type, int32_t count, float probability)
        : _type(type), _count(count), _probability(probability) {}

    RewardType Type() const { return _type; }
    int32_t Count() const { return _count; }
    void SetCount(int32_t count) { _count = count; }
    float Probability() const { return _probability; }

private:
    RewardType _type;
    int32_t _count;
    float _probability;
};

} // namespace Game
