#include "game/services/AdsController.h"

#include "game/services/RewardedAds.h"
#include "platform/Wiring.h"

namespace Game {

void AdsController::SetRewardedAds(RewardedAds* rewardedAds) {
    Engine::RequireLinks("AdsController", {{"rewardedAds", rewardedAds}});
    _rewardedAds = rewardedAds;
}

void AdsController::ShowRewardedAd(VideoRewardType videoRewardType) {
    _rewardedAds->ShowRewardedAd(videoRewardType);
}

} // namespace Game
