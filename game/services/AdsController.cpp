#include "game/services/AdsController.h"

namespace Game {

void AdsController::ShowRewardedAd(VideoRewardType /*videoRewardType*/) {}

} // namespace Game
