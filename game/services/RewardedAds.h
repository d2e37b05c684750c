#pragma once

#include <string_view>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

class AchievementsController;
class AirDropRewardController;
class AnalyticsManager;
class GameController;
class LootSearchingController;
class MoneyController;
class PrefsController;
class StoreController;

// Grants a reward button's "video" at once: pays it through the operation that owns it, then counts it
// for the Watch_N_Videos achievement and reports it to analytics. A request its owner refuses (a slot
// out of turn, the gasoline offer used up, a settled revive, a bonus already taken, a closed air drop)
// pays nothing and is neither counted nor reported.
class RewardedAds : public Engine::Component {
public:
    void ShowRewardedAd(VideoRewardType rewardType);
    // Grants the stored type; true when it paid.
    bool GetReward();

    // The analytics name of a type's reward.
    static std::string_view VideoTypeName(VideoRewardType rewardType);

protected:
    void Start() override;

private:
    bool Grant();

    VideoRewardType _videoRewardType = VideoRewardType::FreeLoot1;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    MoneyController* _moneyController = nullptr;
    StoreController* _storeController = nullptr;
    AchievementsController* _achievementsController = nullptr;
    AirDropRewardController* _airDropRewardController = nullptr;
    LootSearchingController* _lootSearchingController = nullptr;
};

} // namespace Game
