#pragma once

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

class RewardedAds;

// The reward buttons' entry point. The game shows no adverts and plays no videos: a requested "video"
// reward is granted at once, with no waiting, failure or cancel, by RewardedAds.
class AdsController : public Engine::Component {
public:
    void ShowRewardedAd(VideoRewardType videoRewardType);
    // The same by the type's integer value, as a scene control passes it; a value of no type is refused
    // with an error line.
    void ShowRewardedAd(int rewardType);
    // Set by the scene builder, checked here.
    void SetRewardedAds(RewardedAds* rewardedAds);

private:
    RewardedAds* _rewardedAds = nullptr;
};

} // namespace Game
