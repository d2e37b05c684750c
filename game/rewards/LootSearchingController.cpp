/*
 * Hands out a row of reward slots in order and then makes the player wait. The profile holds the
 * next slot's index and the start of the wait, and SetLoot draws the panel from them. CheckGetLoot
 * asks for a rewarded ad; GotLoot advances the index, redraws and pays. Once the last slot is
 * taken, SetLoot gets the remaining wait from CheckTimeLeft, which ends a finished wait through
 * ResetLoot, and that calls SetLoot again. The widgets and the loot data have to be set before
 * Start, which draws at once.
 */
#include "game/rewards/LootSearchingController.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/RewardLevel.h"
#include "game/rewards/Timer.h"
#include "game/services/AdsController.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/WallClock.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// One past the last slot's index: with five slots, 0 to 4 name the next slot to take and 5 means
// that none is left.
constexpr int32_t kAllTaken = static_cast<int32_t>(LootSearchingController::kSlots);
} // namespace

void LootSearchingController::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("LootSearchingController", {{"searchingPanel", widgets.searchingPanel},
                                                     {"tommorowText", widgets.tommorowText},
                                                     {"timer", widgets.timer},
                                                     {"redAlarm", widgets.redAlarm}});
    for (size_t i = 0; i < kSlots; ++i) {
        Engine::RequireLinks("LootSearchingController",
                             {{"locksOrMarks", widgets.locksOrMarks[i]},
                              {"locksOrMarksImages", widgets.locksOrMarksImages[i]},
                              {"takeButtons", widgets.takeButtons[i]},
                              {"prices", widgets.prices[i]}});
    }
    _w = widgets;
}

void LootSearchingController::SetLootData(const StoreData& data) {
    for (size_t i = 0; i < kSlots; ++i) {
        _rewardTypes[i] = data.lootSlots[i].rewardType;
        _rewardCount[i] = data.lootSlots[i].count;
    }
    _hours = data.freeLootHours;
}

void LootSearchingController::Start() {
    GameController& game = GameController::Require();
    _prefsController = game.PrefsController();
    _moneyController = game.MoneyController();
    _adsController = game.AdsController();
    // The stored value is only logged here, not rewritten; AvailableIndex caps it on each read, so
    // a stored 9 acts as 5.
    if (const int32_t stored = _prefsController->LootSearchingAvailableIndex(); stored > kAllTaken) {
        Engine::Log::Current().Errorf("Profile key \"{}\" holds {}; using {}",
                                      PrefsKeys::LootSearchingAvailableIndex, stored, kAllTaken);
    }
    SetLoot();
    SetPrices();
}

int32_t LootSearchingController::AvailableIndex() const {
    return std::min(_prefsController->LootSearchingAvailableIndex(), kAllTaken);
}

// With index 2, slots 0 and 1 show a tick, slot 2 its take button, and slots 3 and 4 a lock. The
// alarm is lit first and put out only while a wait is running.
void LootSearchingController::SetLoot() {
    ActiveAlarm(true);
    if (AvailableIndex() >= kAllTaken) {
        _timeSpanTemp = std::chrono::hours(_hours);
        // This call can change the index: when the wait is over it goes through ResetLoot into a
        // nested SetLoot that draws the whole panel. The index is therefore read again below, and
        // carrying on would hide the panel just shown.
        const Engine::TimeSpan left = CheckTimeLeft();
        // A wait that had passed has returned the slots and redrawn them, the red dot included.
        if (AvailableIndex() < kAllTaken) {
            return;
        }
        _w.searchingPanel->SetActive(false);
        _w.tommorowText->SetActive(true);
        _w.timer->SetTime(left);
        ActiveAlarm(false);
    } else if (AvailableIndex() == 0) {
        // The two panels are switched only at the ends of a round, here and when all slots are
        // taken; for the indexes between they stay as they are.
        _w.searchingPanel->SetActive(true);
        _w.tommorowText->SetActive(false);
    }
    for (size_t i = 0; i < kSlots; ++i) {
        const auto slot = static_cast<int32_t>(i);
        const int32_t next = AvailableIndex();
        _w.takeButtons[i]->SetActive(slot == next);
        if (slot == next) {
            _w.locksOrMarks[i]->SetActive(false);
            continue;
        }
        _w.locksOrMarks[i]->SetActive(true);
        _w.locksOrMarksImages[i]->SetSprite(std::string(slot < next ? Sprites::Tick : Sprites::Lock));
    }
}

// Returns the wait that is left, and also starts, restarts or ends it in the profile. With _hours
// at 24 and a start 5 hours ago it returns 19 hours; from 24 hours on it returns the slots and
// gives zero.
Engine::TimeSpan LootSearchingController::CheckTimeLeft() {
    _timeSpanTemp = std::chrono::hours(_hours);
    _dateTime = GetPlatform().Clock().Now();
    // "0" and a moment that cannot be read (logged by the profile) both start the wait now.
    const std::optional<Engine::DateTime> start = _prefsController->ReadDateTime(PrefsKeys::FreeLootTimer);
    if (!start) {
        _prefsController->WriteDateTime(PrefsKeys::FreeLootTimer, _dateTime);
        return _timeSpanTemp;
    }
    const Engine::TimeSpan elapsed = _dateTime - *start;
    if (elapsed < Engine::TimeSpan::zero()) {
        // A clock set back must not make the wait longer than it is.
        Engine::Log::Current().Errorf("The free loot wait started at {}, after now ({}); it starts again now",
                                      start->ToString(), _dateTime.ToString());
        _prefsController->WriteDateTime(PrefsKeys::FreeLootTimer, _dateTime);
        return _timeSpanTemp;
    }
    // A wait that has just run out is over: no countdown of zero is left waiting.
    if (elapsed < _timeSpanTemp) {
        return _timeSpanTemp - elapsed;
    }
    ResetLoot();
    _prefsController->WriteDateTime(PrefsKeys::FreeLootTimer, std::nullopt);
    return Engine::TimeSpan::zero();
}

void LootSearchingController::ResetLoot() {
    // The index has to be 0 before SetLoot runs: still at kAllTaken, with the start cleared, it
    // would lead to CheckTimeLeft beginning a new wait.
    _prefsController->SetLootSearchingAvailableIndex(0);
    _prefsController->WriteDateTime(PrefsKeys::FreeLootTimer, std::nullopt);
    _w.timer->ResetTimer();
    SetLoot();
}

void LootSearchingController::CheckGetLoot(int index) {
    if (index != AvailableIndex() || index >= kAllTaken) {
        return;
    }
    // The slot index is passed on as the ad's reward type, so the values 0 to 4 of VideoRewardType
    // have to match the slots. Nothing is paid here; that is left to GotLoot.
    _adsController->ShowRewardedAd(static_cast<VideoRewardType>(index));
}

void LootSearchingController::GotLoot(int index) {
    // Only the next slot pays, whoever asks: a slot is never taken twice or out of turn.
    if (index < 0 || index != AvailableIndex() || index >= kAllTaken) {
        Engine::Log::Current().Errorf("Free loot slot {} is not the next one; nothing is paid", index);
        return;
    }
    // The slot taken and what it pays are one write: a crash between them loses nothing and pays nothing
    // twice.
    GetPlatform().Store().Atomically([this, index] {
        const int32_t next = index + 1;
        _prefsController->SetLootSearchingAvailableIndex(next);
        if (next == kAllTaken) {
            // The wait starts with the last slot, whatever an earlier wait left behind.
            _prefsController->WriteDateTime(PrefsKeys::FreeLootTimer, GetPlatform().Clock().Now());
        }
        // Comes after both writes because it draws from them: with an old start still stored,
        // CheckTimeLeft could find the wait already over and return the slots at once.
        SetLoot();
        const auto slot = static_cast<size_t>(index);
        switch (_rewardTypes[slot]) {
        case RewardType::Coins:
            // Coins go through the same conversion as in SetPrices; bullets and silver keys are
            // paid by their plain count.
            _moneyController->GetCoinsReward(RewardLevel::GetCurrentReward(_rewardCount[slot]));
            break;
        case RewardType::Bullets:
            _moneyController->GetBulletsReward(_rewardCount[slot]);
            break;
        case RewardType::SimpleBoxSilverKey:
            _moneyController->GetSilverKeyReward(_rewardCount[slot]);
            break;
        default:
            break;
        }
    });
}

// Only coin slots get a text, worked out at the moment of the call; the texts of other slots are
// left untouched.
void LootSearchingController::SetPrices() {
    for (size_t i = 0; i < kSlots; ++i) {
        if (_rewardTypes[i] == RewardType::Coins) {
            _w.prices[i]->SetText(std::to_string(RewardLevel::GetCurrentReward(_rewardCount[i])));
        }
    }
}

void LootSearchingController::ActiveAlarm(bool active) {
    _w.redAlarm->SetActive(active);
}

} // namespace Game
