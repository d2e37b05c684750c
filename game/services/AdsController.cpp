/*
 * Passes reward requests on to the linked RewardedAds, which must be set before the first request
 * because it is called without a check.
 */
#include "game/services/AdsController.h"

#include "game/services/RewardedAds.h"
#include "platform/Log.h"
#include "platform/Wiring.h"

namespace Game {

void AdsController::SetRewardedAds(RewardedAds* rewardedAds) {
    Engine::RequireLinks("AdsController", {{"rewardedAds", rewardedAds}});
    _rewardedAds = rewardedAds;
}

void AdsController::ShowRewardedAd(VideoRewardType videoRewardType) {
    _rewardedAds->ShowRewardedAd(videoRewardType);
}

void AdsController::ShowRewardedAd(int rewardType) {
    // Both bounds are accepted. The cast below relies on the types running from FreeLoot1 to
    // AirDrop without gaps.
    if (rewardType < static_cast<int>(VideoRewardType::FreeLoot1) ||
        rewardType > static_cast<int>(VideoRewardType::AirDrop)) {
        Engine::Log::Current().Errorf("No reward button pays the video reward {}", rewardType);
        return;
    }
    ShowRewardedAd(static_cast<VideoRewardType>(rewardType));
}

} // namespace Game
