/*
 * Remembers which reward was asked for, has the controller that owns it pay, and reports only what
 * was really paid. ShowRewardedAd stores the type and GetReward runs Grant on it; analytics and
 * the achievement follow only when Grant returns true. Most owners' calls give no result here, so
 * Grant compares state from before and after the call. The controllers are fetched in Start, which
 * must run before any grant.
 */
#include "game/services/RewardedAds.h"

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/LootSearchingController.h"
#include "game/rewards/StoreController.h"
#include "game/services/AnalyticsManager.h"

namespace Game {

void RewardedAds::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _analyticsManager = _gameController->AnalyticsManager();
    _moneyController = _gameController->MoneyController();
    _storeController = _gameController->StoreController();
    _achievementsController = _gameController->AchievementsController();
    _airDropRewardController = _gameController->AirDropRewardController();
    _lootSearchingController = _gameController->LootSearchingController();
}

void RewardedAds::ShowRewardedAd(VideoRewardType rewardType) {
    _videoRewardType = rewardType;
    // The result is dropped; a caller that needs to know whether it paid can use GetReward, which
    // works on the type stored last.
    GetReward();
}

bool RewardedAds::GetReward() {
    if (!Grant()) {
        return false;
    }
    _analyticsManager->VideoTypesWatched(VideoTypeName(_videoRewardType));
    // Each paid video sends two events, one named for its type and this one shared by all types.
    _analyticsManager->AllVideoCounts();
    _achievementsController->SetAchievementValue(AchievementType::Watch_N_Videos, 1, false);
    return true;
}

bool RewardedAds::Grant() {
    // Each owner refuses a request that would pay out of turn or twice; what it changed tells whether it
    // paid.
    switch (_videoRewardType) {
    case VideoRewardType::FreeLoot1:
    case VideoRewardType::FreeLoot2:
    case VideoRewardType::FreeLoot3:
    case VideoRewardType::FreeLoot4:
    case VideoRewardType::FreeLoot5: {
        // A moved index is the proof of payment, so it has to be read before GotLoot runs.
        const int32_t before = _prefsController->LootSearchingAvailableIndex();
        _lootSearchingController->GotLoot(static_cast<int>(_videoRewardType));
        return _prefsController->LootSearchingAvailableIndex() != before;
    }
    case VideoRewardType::Reviwe: {
        // Read before the call, because being in Play afterwards proves nothing by itself: a
        // request made during Play would also end in Play. Only the change from Lose to Play
        // counts as paid.
        const bool offerOpen = _gameController->GameState() == GameState::Lose;
        _gameController->Reviving(true);
        return offerOpen && _gameController->GameState() == GameState::Play;
    }
    case VideoRewardType::X1_5:
        // SetX1_5 answers for itself, so no state is compared.
        return _moneyController->SetX1_5();
    case VideoRewardType::Gasoline: {
        const int32_t before = _prefsController->GasolineVideoCount();
        _storeController->GetGasolineForVideo();
        return _prefsController->GasolineVideoCount() != before;
    }
    case VideoRewardType::AirDrop: {
        const bool panelOpen = _airDropRewardController->IsPanelOpen();
        _airDropRewardController->GetAirDropReward();
        // Paid means this call closed an open panel; one that was closed beforehand gives false.
        return panelOpen && !_airDropRewardController->IsPanelOpen();
    }
    }
    // Reached only by a value that matches no case; it counts as unpaid.
    return false;
}

std::string_view RewardedAds::VideoTypeName(VideoRewardType rewardType) {
    switch (rewardType) {
    case VideoRewardType::FreeLoot1:
    case VideoRewardType::FreeLoot2:
    case VideoRewardType::FreeLoot3:
    case VideoRewardType::FreeLoot4:
    case VideoRewardType::FreeLoot5:
        // The five loot slots share one name, so analytics cannot tell them apart.
        return "free_loot";
    case VideoRewardType::Reviwe:
        return "reviwe";
    case VideoRewardType::X1_5:
        return "x1_5";
    case VideoRewardType::Gasoline:
        return "gasoline";
    case VideoRewardType::AirDrop:
        return "AirDrop";
    }
    return "";
}

} // namespace Game
