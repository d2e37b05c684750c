#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The reward panels: shows what a reward paid out.
class RewardController : public Engine::Component {
public:
    void SetReward(RewardType rewardType, int count);
    // Opens a box on the box panel: its coins (and bullets for the legendary box), then its cards.
    void OpenBox(BoxType boxType);
    // The last reward shown, for the panel's view.
    RewardType LastRewardType() const { return _lastType; }
    int32_t LastRewardCount() const { return _lastCount; }

private:
    RewardType _lastType = RewardType::Coins;
    int32_t _lastCount = 0;
};

} // namespace Game
