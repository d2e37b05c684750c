/*
 * Sells boxes and packs for bullets and pays gasoline for watched videos, with a wait once a
 * window's rewards are used up. SetStoreData and SetLimitViews have to run before Start, which
 * caches the scene's controllers and at once restores the gasoline counter and countdown. A box
 * takes two calls: OpenBoxPopUp keeps the chosen kind in _tempBoxType, and OpenBox acts on it. A
 * purchase checks the balance first, then makes its changes inside one Atomically call. The video
 * limit rests on two profile values, the count and the window's start, from which
 * CheckTimeForResetGasoline works out the wait.
 */
#include "game/rewards/StoreController.h"

#include <algorithm>
#include <chrono>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/RewardController.h"
#include "game/rewards/RewardLevel.h"
#include "game/rewards/StoreUI.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/SaturatingMath.h"
#include "platform/WallClock.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// Valid indices run from 0 to size - 1, so with no packs loaded every index is refused.
bool IsPack(const std::vector<int32_t>& prices, int index) {
    return index >= 0 && static_cast<size_t>(index) < prices.size();
}
} // namespace

// Splits each pack over two parallel vectors: one index finds its price in the first and its
// amount in the second. Clearing them lets a second call replace the packs instead of adding to
// them.
void StoreController::SetStoreData(const StoreData& data) {
    _boxPrices = data.boxPrices;
    _coinsPrice.clear();
    _coinsCoins.clear();
    for (const StorePack& pack : data.coinPacks) {
        _coinsPrice.push_back(pack.price);
        _coinsCoins.push_back(pack.amount);
    }
    _gasolinePrice.clear();
    _gasoline.clear();
    for (const StorePack& pack : data.gasolinePacks) {
        _gasolinePrice.push_back(pack.price);
        _gasoline.push_back(pack.amount);
    }
    _timeForGasoline = data.gasolineWindowHours;
}

void StoreController::SetLimitViews(Timer* timer, Engine::GameObject* forGasolineLimit) {
    // Checked before they are kept, since the limit code uses both pointers without a null test.
    Engine::RequireLinks("StoreController", {{"timer", timer}, {"forGasolineLimit", forGasolineLimit}});
    _timer = timer;
    _forGasolineLimit = forGasolineLimit;
}

void StoreController::Start() {
    _gameController = &GameController::Require();
    _rewardController = _gameController->RewardController();
    _uIController = _gameController->UIController();
    _cardsController = _gameController->CardsController();
    _prefsController = _gameController->PrefsController();
    _moneyController = _gameController->MoneyController();
    _storeUI = _uIController->StoreUI();
    _gameSpeedController = _gameController->GameSpeedController();
    _audioController = _gameController->AudioController();
    _notEnoughBulletsUIAnimation = _gameController->NotEnoughBulletsUIAnimation();
    _adsController = _gameController->AdsController();
    _analyticsManager = _gameController->AnalyticsManager();
    // Has to follow the caching above: it reads the profile, writes to the store's views and may
    // start the countdown.
    SetViseoGasolineInStore();
    _uIController->SetLeaveConfirmationText();
}

// Caps the stored count for the rest of the class: a profile holding 5 counts as a full window and
// the label reads 2/2.
int32_t StoreController::GasolineVideoCount() const {
    return std::min(_prefsController->GasolineVideoCount(), kVideosPerWindow);
}

void StoreController::SetViseoGasolineInStore() {
    if (const int32_t stored = _prefsController->GasolineVideoCount(); stored > kVideosPerWindow) {
        Engine::Log::Current().Errorf("Profile key \"{}\" holds {}; using {}", PrefsKeys::GasolineVideoCount,
                                      stored, kVideosPerWindow);
    }
    // A full count means the window is still running or ran out while the store was not loaded;
    // the check tells which.
    if (GasolineVideoCount() >= kVideosPerWindow) {
        _timer->SetTime(CheckTimeForResetGasoline());
    }
    // Read again on purpose: the check above may have ended the window and reset the count, and
    // the label must then show 0/2.
    _storeUI->SetGasolineVideoReward(GasolineVideoCount());
}

void StoreController::OpenBoxPopUp(int boxType) {
    if (boxType < 0 || boxType >= static_cast<int>(StoreData::kBoxes)) {
        Engine::Log::Current().Errorf("No box {} in the store", boxType);
        return;
    }
    _audioController->UIClick();
    _tempBoxType = static_cast<BoxType>(boxType);
    const bool hasKey = HasKeyForBox(_tempBoxType);
    // Worked out even when a key is held, but it only colours the bullet price; OpenBox tests the
    // balance again before it charges.
    const bool canBuy = _moneyController->GetBullets() >= _boxPrices[static_cast<size_t>(boxType)];
    _storeUI->SetBoxPopUp(boxType, hasKey, canBuy);
    _uIController->SetActiveInteractivePanel(InteractivePanels::BoxPopUp, true, false);
}

bool StoreController::HasKeyForBox(BoxType boxType) const {
    switch (boxType) {
    case BoxType::SilverBox:
        return _prefsController->SilverKey() > 0;
    case BoxType::GoldenBox:
        return _prefsController->GoldKey() > 0;
    case BoxType::LegendaryBox:
        return _prefsController->PinkKey() > 0;
    }
    // Reached only by a value outside the three kinds, which counts as having no key.
    return false;
}

void StoreController::OpenBox() {
    // Looks for the key again, so the wallet as it is now decides and not what the pop-up showed.
    // A key is used before bullets, even when the bullets would suffice.
    if (HasKeyForBox(_tempBoxType)) {
        // The key and what the box holds go together, or a crash between them would open a box twice.
        GetPlatform().Store().Atomically([this] {
            switch (_tempBoxType) {
            case BoxType::SilverBox:
                // The argument is a change and not a new count: -1 spends one key, as -price
                // spends bullets further down.
                _moneyController->SetSilverKey(-1);
                break;
            case BoxType::GoldenBox:
                _moneyController->SetGoldKey(-1);
                break;
            case BoxType::LegendaryBox:
                _moneyController->SetLegendaryKey(-1);
                break;
            }
            _rewardController->OpenBox(_tempBoxType);
        });
    } else {
        const int32_t price = _boxPrices[static_cast<size_t>(_tempBoxType)];
        // A balance equal to the price is enough. Nothing has been written yet, so a refusal
        // leaves the profile as it was and also skips the report and the purchase sound.
        if (_moneyController->GetBullets() < price) {
            _notEnoughBulletsUIAnimation->NotEnoughAnimation(true);
            return;
        }
        // Filled through the reference capture during the write and read after it, so the report
        // carries the new total for this kind of box.
        int32_t bought = 0;
        // Counter, contents and price are one write: a box is never paid for without being opened.
        GetPlatform().Store().Atomically([this, price, &bought] {
            switch (_tempBoxType) {
            case BoxType::SilverBox:
                // At the 32-bit limit the count stays where it is instead of overflowing.
                bought = Engine::SaturatingAdd(_prefsController->SilverBoxBoughtCount(), 1);
                _prefsController->SetSilverBoxBoughtCount(bought);
                break;
            case BoxType::GoldenBox:
                bought = Engine::SaturatingAdd(_prefsController->GoldBoxBoughtCount(), 1);
                _prefsController->SetGoldBoxBoughtCount(bought);
                break;
            case BoxType::LegendaryBox:
                bought = Engine::SaturatingAdd(_prefsController->EpicBoxBoughtCount(), 1);
                _prefsController->SetEpicBoxBoughtCount(bought);
                break;
            }
            // Bullets a legendary box holds are added before its price is taken.
            _rewardController->OpenBox(_tempBoxType);
            _moneyController->SetBullets(-price);
        });
        // Only boxes paid for with bullets are reported here; one opened with a key goes straight
        // to the sound.
        _analyticsManager->BoughtBoxes(_tempBoxType, bought);
    }
    _audioController->PlayAudioClip(AudioClipTypes::ItemBought);
}

void StoreController::BuyCoins(int index) {
    // One test covers both coin vectors, because SetStoreData fills them in step.
    if (!IsPack(_coinsPrice, index)) {
        Engine::Log::Current().Errorf("No coin pack {} in the store", index);
        return;
    }
    const int32_t price = _coinsPrice[static_cast<size_t>(index)];
    if (_moneyController->GetBullets() < price) {
        _notEnoughBulletsUIAnimation->NotEnoughAnimation(true);
        return;
    }
    GetPlatform().Store().Atomically([this, index, price] {
        _moneyController->SetBullets(-price);
        // The base amount is scaled at the moment of purchase: a pack of 1000 bought at best level
        // 25 pays 2000 coins for the same price.
        _moneyController->GetCoinsReward(
            RewardLevel::GetCurrentReward(_coinsCoins[static_cast<size_t>(index)]));
    });
    _analyticsManager->EarnVirtualCurrency(RewardType::Coins, index);
}

void StoreController::BuyGasoline(int index) {
    if (!IsPack(_gasolinePrice, index)) {
        Engine::Log::Current().Errorf("No gasoline pack {} in the store", index);
        return;
    }
    const int32_t price = _gasolinePrice[static_cast<size_t>(index)];
    if (_moneyController->GetBullets() < price) {
        _notEnoughBulletsUIAnimation->NotEnoughAnimation(true);
        return;
    }
    // Paid as listed, without the level multiplier that coin packs get.
    const int32_t gasoline = _gasoline[static_cast<size_t>(index)];
    GetPlatform().Store().Atomically([this, price, gasoline] {
        _moneyController->SetBullets(-price);
        _moneyController->GetGasReward(gasoline);
    });
    _analyticsManager->EarnVirtualCurrency(RewardType::Gasoline, gasoline);
}

// Applies the same scaling as BuyCoins, so the shelf shows what a purchase pays. The labels stay
// as they are until the next call, even if the best level rises meanwhile.
void StoreController::CheckCoinsPack() {
    for (size_t i = 0; i < _coinsCoins.size(); ++i) {
        _storeUI->SetCoinsItems(static_cast<int>(i), RewardLevel::GetCurrentReward(_coinsCoins[i]));
    }
    // The shelf's keys stopped pulsing when the menu was left; back in it, they pulse again.
    _moneyController->SetKesy();
}

// Only asks for the ad: the count and the gasoline change later, in GetGasolineForVideo. Once the
// window is full the request is dropped without a message.
void StoreController::GasolineForVideo() {
    if (GasolineVideoCount() < kVideosPerWindow) {
        _adsController->ShowRewardedAd(VideoRewardType::Gasoline);
    }
}

void StoreController::GetGasolineForVideo() {
    // A grant that comes once the window's rewards are taken pays nothing.
    if (GasolineVideoCount() >= kVideosPerWindow) {
        return;
    }
    // The count is at most 1 here, so the sum cannot pass 2 and the equality test below is enough
    // to notice a full window.
    const int32_t count = GasolineVideoCount() + 1;
    _prefsController->SetGasolineVideoCount(count);
    _storeUI->SetGasolineVideoReward(count);
    _moneyController->GetGasReward(1);
    // The wait begins with the second reward and not the first; a single watched video writes no
    // start time.
    if (count == kVideosPerWindow) {
        // The window starts now, whatever an earlier window left behind.
        _prefsController->WriteDateTime(PrefsKeys::TimeForGasoline, GetPlatform().Clock().Now());
        _timer->SetTime(CheckTimeForResetGasoline());
    }
}

// Returns the wait that is left and also updates the stored start and the limit block to match.
// Callers first make sure the count is full, because without a stored start this opens a new
// window.
Engine::TimeSpan StoreController::CheckTimeForResetGasoline() {
    _timeSpanTemp = std::chrono::hours(_timeForGasoline);
    _dateTime = GetPlatform().Clock().Now();
    // "0" and a moment that cannot be read (logged by the profile) both start the window now.
    const std::optional<Engine::DateTime> start = _prefsController->ReadDateTime(PrefsKeys::TimeForGasoline);
    if (!start) {
        _prefsController->WriteDateTime(PrefsKeys::TimeForGasoline, _dateTime);
        _forGasolineLimit->SetActive(true);
        return _timeSpanTemp;
    }
    // With a window of 4 hours begun at 10:00, a check at 11:30 returns 2 hours 30 minutes, and
    // one at exactly 14:00 resets the limit.
    const Engine::TimeSpan elapsed = _dateTime - *start;
    if (elapsed < Engine::TimeSpan::zero()) {
        // A clock set back must not make the wait longer than its window.
        Engine::Log::Current().Errorf("The gasoline limit started at {}, after now ({}); it starts again now",
                                      start->ToString(), _dateTime.ToString());
        _prefsController->WriteDateTime(PrefsKeys::TimeForGasoline, _dateTime);
        _forGasolineLimit->SetActive(true);
        return _timeSpanTemp;
    }
    // A window that has just run out is over: no countdown of zero is left waiting.
    if (elapsed < _timeSpanTemp) {
        _forGasolineLimit->SetActive(true);
        return _timeSpanTemp - elapsed;
    }
    ResetGasoline();
    // Timer::SetTime ignores a zero span, so callers can pass this result on without starting a
    // countdown.
    return Engine::TimeSpan::zero();
}

// The start is cleared along with the count: otherwise the next full count found at loading could
// be measured from a window long over.
void StoreController::ResetGasoline() {
    _prefsController->SetGasolineVideoCount(0);
    _storeUI->SetGasolineVideoReward(0);
    _prefsController->WriteDateTime(PrefsKeys::TimeForGasoline, std::nullopt);
    _forGasolineLimit->SetActive(false);
    _timer->ResetTimer();
}

void StoreController::OnGasolineTimerEnd() {
    // Below 2 there is no wait to check, and going on could open a window for a player who still
    // has videos left.
    if (GasolineVideoCount() < kVideosPerWindow) {
        return;
    }
    // The countdown runs on game time, which a higher game speed hurries: the wall clock has the last word.
    _timer->SetTime(CheckTimeForResetGasoline());
}

} // namespace Game
