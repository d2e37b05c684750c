#include "game/services/AdsController.h"

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/LootSearchingController.h"
#include "game/rewards/StoreController.h"

namespace Game {

void AdsController::Start() {
    _gameController = &GameController::Require();
}

void AdsController::ShowRewardedAd(VideoRewardType videoRewardType) {
    switch (videoRewardType) {
    case VideoRewardType::FreeLoot1:
    case VideoRewardType::FreeLoot2:
    case VideoRewardType::FreeLoot3:
    case VideoRewardType::FreeLoot4:
    case VideoRewardType::FreeLoot5:
        _gameController->LootSearchingController()->GotLoot(static_cast<int>(videoRewardType));
        return;
    case VideoRewardType::Reviwe:
        _gameController->Reviving(true);
        return;
    case VideoRewardType::X1_5:
        _gameController->MoneyController()->SetX1_5();
        return;
    case VideoRewardType::Gasoline:
        _gameController->StoreController()->GetGasolineForVideo();
        return;
    case VideoRewardType::AirDrop:
        _gameController->AirDropRewardController()->GetAirDropReward();
        return;
    }
}

} // namespace Game
