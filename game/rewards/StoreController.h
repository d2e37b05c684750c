#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "game/rewards/StoreData.h"
#include "game/rewards/Timer.h"
#include "platform/Component.h"
#include "platform/DateTime.h"

namespace Engine {
class GameObject;
}

namespace Game {

class AdsController;
class AnalyticsManager;
class AudioController;
class CardsController;
class GameController;
class GameSpeedController;
class MoneyController;
class NotEnoughBulletsUIAnimation;
class PrefsController;
class RewardController;
class StoreUI;
class UIController;

// The store's rules: boxes opened with a key of their kind or bought with bullets, coin and gasoline packs
// for bullets, and a gasoline unit per watched video, two per window of the limit with a countdown to its
// end. Prices and packs are data (rewards/store.json); StoreUI draws the views.
class StoreController : public Engine::Component {
public:
    // How many video gasoline rewards a window gives.
    static constexpr int32_t kVideosPerWindow = 2;

    // Scene wiring: the data, the countdown and the block that shows it while the limit is reached.
    void SetStoreData(const StoreData& data);
    void SetLimitViews(Timer* timer, Engine::GameObject* forGasolineLimit);

    const std::array<int32_t, StoreData::kBoxes>& BoxPrices() const { return _boxPrices; }
    const std::vector<int32_t>& CoinsCoins() const { return _coinsCoins; }

    // Boxes: the shelf's control opens the pop-up, the pop-up's control opens the box.
    void OpenBoxPopUp(int boxType);
    bool HasKeyForBox(BoxType boxType) const;
    void OpenBox();
    // Packs, by their index on the shelf; the coin labels follow the best level (on entering the menu).
    void BuyCoins(int index);
    void BuyGasoline(int index);
    void CheckCoinsPack();

    // Gasoline for videos: the request, the grant (AdsController), the limit's window and its end.
    void GasolineForVideo();
    void GetGasolineForVideo();
    void SetViseoGasolineInStore();
    Engine::TimeSpan CheckTimeForResetGasoline();
    void ResetGasoline();
    // The countdown's end: the wall clock decides whether the window has really passed.
    void OnGasolineTimerEnd();

protected:
    void Start() override;

private:
    int32_t GasolineVideoCount() const;

    std::array<int32_t, StoreData::kBoxes> _boxPrices{};
    std::vector<int32_t> _coinsPrice;
    std::vector<int32_t> _coinsCoins;
    std::vector<int32_t> _gasolinePrice;
    std::vector<int32_t> _gasoline;
    int32_t _timeForGasoline = 0;
    Timer* _timer = nullptr;
    Engine::GameObject* _forGasolineLimit = nullptr;

    GameController* _gameController = nullptr;
    RewardController* _rewardController = nullptr;
    UIController* _uIController = nullptr;
    CardsController* _cardsController = nullptr;
    PrefsController* _prefsController = nullptr;
    MoneyController* _moneyController = nullptr;
    StoreUI* _storeUI = nullptr;
    GameSpeedController* _gameSpeedController = nullptr;
    AudioController* _audioController = nullptr;
    NotEnoughBulletsUIAnimation* _notEnoughBulletsUIAnimation = nullptr;
    AdsController* _adsController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    Engine::TimeSpan _timeSpanTemp{0};
    Engine::DateTime _dateTime;
    BoxType _tempBoxType = BoxType::SilverBox;
};

} // namespace Game
