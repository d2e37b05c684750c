#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The reward buttons' dispatcher of rewarded videos.
class AdsController : public Engine::Component {
public:
    void ShowRewardedAd(VideoRewardType videoRewardType);
};

} // namespace Game
