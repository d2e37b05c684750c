/*
 * Picks or restores the day's quests, feeds play events into their rows and hands out the rewards.
 * Start fetches the shared controllers and calls SetDailyQuests, which asks IsNewDay whether to
 * draw new quests or read the stored ones. From then on SetProgressDailyQuest moves a row,
 * CheckFirstComplet raises the all-three and five-day counts, and CheckCompleted refreshes the
 * badge. The quest, index and count lists share one slot order, and the profile holds the indexes
 * and counts so that a restart can rebuild the rows. SetViews must run before Start.
 */
#include "game/quests/DailyQuestController.h"

#include <algorithm>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestContainer.h"
#include "game/quests/DailyQuestUIController.h"
#include "game/rewards/RewardLevel.h"
#include "game/ui/AudioController.h"
#include "platform/DateTime.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace Game {

void DailyQuestController::SetViews(const std::vector<DailtyQuestData>& catalogue,
                                    std::array<DailyQuestContainer*, kSlots> rows,
                                    DailyQuestUIController& ui) {
    Engine::RequireLinks("DailyQuestController", {{"dailyQuestContainer0", rows[0]},
                                                  {"dailyQuestContainer1", rows[1]},
                                                  {"dailyQuestContainer2", rows[2]}});
    _dailtyQuestDatas = &catalogue;
    _dailyQuestContainer = rows;
    _dailyQuestUIController = &ui;
}

// The controllers must be fetched before SetDailyQuests, which reads the profile at once. The
// language listener captures this controller, so OnDestroy has to remove it; an id of 0 means
// there is none.
void DailyQuestController::Start() {
    if (_dailtyQuestDatas == nullptr) {
        throw Engine::WiringError("DailyQuestController: SetViews was not called");
    }
    _gameController = &GameController::Require();
    _moneyController = _gameController->MoneyController();
    _prefsController = _gameController->PrefsController();
    _achievementsController = _gameController->AchievementsController();
    _audioController = _gameController->AudioController();
    SetDailyQuests();
    if (GetPlatform().HasLocalization()) {
        _languageListener = GetPlatform().GetLocalization().AddListener([this] { UpdateQuestNames(); });
    }
}

void DailyQuestController::OnDestroy() {
    if (_languageListener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_languageListener);
        _languageListener = 0;
    }
}

void DailyQuestController::SetDailyQuests() {
    // Quests are picked from a copy of the scene's random numbers, so picking them never shifts what the
    // battle gets next; a given seed still picks the same quests.
    _draw = GetScene().GetRandom();
    const bool newDay = IsNewDay();
    _dailtyQuestDatasList.clear();
    // On a new day ResetDaily must precede the draws, since each draw avoids the indexes already
    // listed. On the same day the lists are written back only if ReadStoredQuests had to repair
    // them.
    if (newDay) {
        _dailyQuestsItemCount = _prefsController->ReadIntList(PrefsKeys::DailyQuestsItemContString);
        ResetDaily();
        for (size_t i = 0; i < kSlots; ++i) {
            GetRandomDailyQuest();
        }
        StoreLists();
    } else if (!ReadStoredQuests()) {
        StoreLists();
    }
    const PrefsController& prefs = *_prefsController;
    for (size_t i = 0; i < kSlots; ++i) {
        DailyQuestContainer& row = *_dailyQuestContainer[i];
        row.SetContainer(*_dailtyQuestDatasList[i]);
        // A stored -1 marks a claimed quest, so the row is set to full and then to claimed. Other
        // counts are added to the 0 that SetContainer has just set. A finished but unclaimed quest
        // thus gets its claim button back, without a second notice or a second step of the
        // all-three count, because CheckFirstComplet is not called here.
        if (_dailyQuestsItemCount[i] == -1) {
            row.SetCompletedAtStart();
            row.Claim();
        } else {
            row.SetDailyProgress(_dailyQuestsItemCount[i], false);
        }
    }
    // The stored count is held to 0..3 before it picks a branch. At 3 the reward flag tells the
    // two cases apart: set means the reward still waits, clear means it was taken, so the done
    // mark is shown.
    const int all = std::clamp(prefs.ForAllDailyQuestsCompletedCount(), 0, static_cast<int>(kSlots));
    if (all < static_cast<int>(kSlots)) {
        _dailyQuestUIController->SetAllDailyProgress(all, false);
    } else {
        _dailyQuestUIController->SetAllDailyProgress(all, prefs.IsAllDailyQuestReward());
        if (!prefs.IsAllDailyQuestReward()) {
            _dailyQuestUIController->ClaimAllDailyQuests();
        }
    }
    _dailyQuestUIController->SetAllDailyQuests5Times(prefs.All5DailyQuestsCompletedCount(),
                                                     prefs.IsAll5DailyQuestsCompleted());
    SetRewardCoins();
    _completedDailyCount = -1; // the first check always shows its count
    CheckCompleted();
}

// Not a pure query: it may write the stored day. When a later date is found it returns true
// without writing, and ResetDaily then stores the new day; without that step the next call would
// report a new day again.
bool DailyQuestController::IsNewDay() {
    const Engine::DateTime now = GetPlatform().Clock().Now();
    if (!GetPlatform().Store().HasKey(PrefsKeys::PrevDay)) {
        _prefsController->WriteDateTime(PrefsKeys::PrevDay, now);
        return true;
    }
    // An unreadable moment reads as now (one error line) and is written again: the day's quests are kept,
    // never drawn twice.
    const std::optional<Engine::DateTime> prev = _prefsController->ReadDateTime(PrefsKeys::PrevDay);
    // The raw text is parsed separately because a fallback to now cannot be told from a real
    // stored moment by the returned value alone.
    if (prev && !Engine::DateTime::Parse(_prefsController->PrevDay())) {
        _prefsController->WriteDateTime(PrefsKeys::PrevDay, now);
        return false;
    }
    if (!prev) {
        Engine::Log::Current().Errorf("Profile key \"PrevDay\" holds no moment; keeping today's quests");
        _prefsController->WriteDateTime(PrefsKeys::PrevDay, now);
        return false;
    }
    // The whole date decides: a month later on the same day of the month is another day.
    if (now.Date() > prev->Date()) {
        return true;
    }
    if (now.Date() < prev->Date()) {
        // A clock set backwards keeps the stored day, so the real next day is not drawn twice.
        Engine::Log::Current().Errorf(
            "Profile key \"PrevDay\" holds {}, later than now; keeping today's quests", prev->ToString());
    }
    return false;
}

// An all-three reward left unclaimed lapses here with the old day. The five-day count and its box
// are left alone, so a skipped day does not set them back.
void DailyQuestController::ResetDaily() {
    _dailyQuestsIndexes.clear();
    _dailyQuestsItemCount.assign(kSlots, 0);
    _prefsController->SetForAllDailyQuestsCompletedCount(0);
    _prefsController->SetIsAllDailyQuestReward(false);
    _prefsController->WriteDateTime(PrefsKeys::PrevDay, GetPlatform().Clock().Now());
}

// Draws until it finds an index not yet listed, then appends to both lists. The catalogue must
// hold more quests than are already listed, or the loop has nothing to find.
void DailyQuestController::GetRandomDailyQuest() {
    const auto size = static_cast<int32_t>(_dailtyQuestDatas->size());
    int32_t i = 0;
    do {
        i = _draw.Range(0, size);
    } while (std::find(_dailyQuestsIndexes.begin(), _dailyQuestsIndexes.end(), i) !=
             _dailyQuestsIndexes.end());
    _dailtyQuestDatasList.push_back(&(*_dailtyQuestDatas)[static_cast<size_t>(i)]);
    _dailyQuestsIndexes.push_back(i);
}

// Rebuilds three usable slots from whatever the profile holds and returns false if anything was
// repaired, which tells the caller to store the lists again.
bool DailyQuestController::ReadStoredQuests() {
    std::vector<int32_t> indexes = _prefsController->ReadIntList(PrefsKeys::DailyQuestsIndexesString);
    _dailyQuestsItemCount = _prefsController->ReadIntList(PrefsKeys::DailyQuestsItemContString);
    bool sound = true;
    if (_dailyQuestsItemCount.size() != kSlots) {
        Engine::Log::Current().Errorf("Profile key \"DailyQuestsItemContString\" holds {} entries, not {}; "
                                      "missing entries read as 0",
                                      _dailyQuestsItemCount.size(), kSlots);
        // Missing counts become 0 and entries beyond the third are dropped.
        _dailyQuestsItemCount.resize(kSlots, 0);
        sound = false;
    }
    // A short list is filled with -1, which fails the range check below, so its missing slots are
    // drawn like damaged ones.
    indexes.resize(kSlots, -1);
    // A slot whose index is out of the catalogue or repeats another gets a fresh quest from 0.
    size_t damaged = 0;
    _dailyQuestsIndexes.clear();
    for (int32_t& index : indexes) {
        const bool inRange = index >= 0 && static_cast<size_t>(index) < _dailtyQuestDatas->size();
        const bool repeated = std::find(_dailyQuestsIndexes.begin(), _dailyQuestsIndexes.end(), index) !=
                              _dailyQuestsIndexes.end();
        if (!inRange || repeated) {
            ++damaged;
            index = -1;
        } else {
            _dailyQuestsIndexes.push_back(index);
        }
    }
    if (damaged > 0) {
        Engine::Log::Current().Errorf(
            "Profile key \"DailyQuestsIndexesString\" holds {} quest(s) outside the "
            "catalogue of {} or repeated; drawing them anew",
            damaged, _dailtyQuestDatas->size());
        sound = false;
    }
    // The draw avoids every quest kept; the kept ones stay in their slots.
    for (size_t i = 0; i < kSlots; ++i) {
        if (indexes[i] < 0) {
            GetRandomDailyQuest();
            indexes[i] = _dailyQuestsIndexes.back();
            _dailyQuestsItemCount[i] = 0;
        }
    }
    // Draws append at the end, so the member lists can be out of slot order by now. Stored 4, 4, 9
    // keeps 4 and 9; drawing 7 leaves the member list as 4, 9, 7 while the slots are 4, 7, 9. Both
    // lists are therefore rebuilt from the slots.
    _dailyQuestsIndexes = indexes;
    _dailtyQuestDatasList.clear();
    for (const int32_t index : indexes) {
        _dailtyQuestDatasList.push_back(&(*_dailtyQuestDatas)[static_cast<size_t>(index)]);
    }
    return sound;
}

void DailyQuestController::StoreLists() const {
    _prefsController->WriteIntList(PrefsKeys::DailyQuestsIndexesString, _dailyQuestsIndexes);
    _prefsController->WriteIntList(PrefsKeys::DailyQuestsItemContString, _dailyQuestsItemCount);
}

bool DailyQuestController::HasDailyQuestType(DailyQuestType dailyQuestType) const {
    return std::any_of(
        _dailtyQuestDatasList.begin(), _dailtyQuestDatasList.end(),
        [dailyQuestType](const DailtyQuestData* q) { return q->GetDailyQuestType() == dailyQuestType; });
}

// The event goes to the first slot of the matching type, and the search ends there even if that
// row is already complete.
void DailyQuestController::SetProgressDailyQuest(DailyQuestType dailyQuestType, int count,
                                                 bool needToEqualize) {
    for (size_t i = 0; i < _dailtyQuestDatasList.size(); ++i) {
        if (_dailtyQuestDatasList[i]->GetDailyQuestType() != dailyQuestType) {
            continue;
        }
        DailyQuestContainer& row = *_dailyQuestContainer[i];
        // Skipping complete rows lets each quest pass through CheckFirstComplet once, and keeps
        // the -1 of a claimed slot from being overwritten by the row's count.
        if (!row.IsCompleted()) {
            row.SetDailyProgress(count, needToEqualize);
            // The stored count follows the row, so a restart shows what the row showed.
            _dailyQuestsItemCount[i] = row.Count();
            CheckFirstComplet(row, *_dailtyQuestDatasList[i]);
            _prefsController->WriteIntList(PrefsKeys::DailyQuestsItemContString, _dailyQuestsItemCount);
        }
        break;
    }
    CheckCompleted();
}

// Acts only when the row's last update reached its goal. The first and second finished quests just
// move the all-three bar; the third also opens that reward and adds a full day.
void DailyQuestController::CheckFirstComplet(DailyQuestContainer& dailyQuestContainer,
                                             const DailtyQuestData& dailtyQuestData) {
    if (!dailyQuestContainer.FirstCompleted()) {
        return;
    }
    if (GetPlatform().HasLocalization()) {
        _dailyQuestUIController->ShowDailyQuests(dailtyQuestData.Icon(),
                                                 dailtyQuestData.QuestName(GetPlatform().GetLocalization()));
    }
    PrefsController& prefs = *_prefsController;
    const int all = std::min(prefs.ForAllDailyQuestsCompletedCount() + 1, static_cast<int>(kSlots));
    prefs.SetForAllDailyQuestsCompletedCount(all);
    if (all != static_cast<int>(kSlots)) {
        _dailyQuestUIController->SetAllDailyProgress(all, false);
        return;
    }
    _dailyQuestUIController->SetAllDailyProgress(all, true);
    prefs.SetIsAllDailyQuestReward(true);
    const int days = prefs.All5DailyQuestsCompletedCount() + 1;
    prefs.SetAll5DailyQuestsCompletedCount(days);
    // The fifth full day opens the box, and the flag stays set until ClaimPinkChess. Until then
    // further full days still raise the count, to 6 and beyond, but the claim returns it to 0, so
    // they earn no second box.
    if (days >= kDaysForBox && !prefs.IsAll5DailyQuestsCompleted()) {
        prefs.SetIsAll5DailyQuestsCompleted(true);
    }
    _dailyQuestUIController->SetAllDailyQuests5Times(days, prefs.IsAll5DailyQuestsCompleted());
}

// Counts the rewards that wait: up to three rows, the all-three reward and the box. Three finished
// unclaimed rows with the all-three reward open give 4. The views are told only when the number
// changes.
void DailyQuestController::CheckCompleted() {
    int n = 0;
    for (const DailyQuestContainer* row : _dailyQuestContainer) {
        if (row->IsCompleted() && !row->IsClaimed()) {
            ++n;
        }
    }
    n += _prefsController->IsAllDailyQuestReward() ? 1 : 0;
    n += _prefsController->IsAll5DailyQuestsCompleted() ? 1 : 0;
    if (n != _completedDailyCount) {
        _completedDailyCount = n;
        _dailyQuestUIController->SetCompletedDailyQuestsCount(n);
    }
}

void DailyQuestController::ClaimReward(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kSlots) {
        return;
    }
    DailyQuestContainer& row = *_dailyQuestContainer[static_cast<size_t>(index)];
    // A second press (or a press before completion) pays nothing.
    if (!row.IsCompleted() || row.IsClaimed()) {
        return;
    }
    row.Claim();
    // The -1 is stored before the coins are granted, so a restart restores the slot as claimed.
    _dailyQuestsItemCount[static_cast<size_t>(index)] = -1;
    _prefsController->WriteIntList(PrefsKeys::DailyQuestsItemContString, _dailyQuestsItemCount);
    CheckCompleted();
    _moneyController->GetCoinsReward(RewardLevel::GetCurrentReward(kCoinsReward));
    _achievementsController->SetAchievementValue(AchievementType::Complete_N_DalilyQuests, 1, false);
    _audioController->PlayAudioClip(AudioClipTypes::UIClick);
}

// The flag guards against a second payment. The all-three count stays at 3, which makes a restart
// on the same day show the done mark.
void DailyQuestController::ClaimAllDailyQuests() {
    if (!_prefsController->IsAllDailyQuestReward()) {
        return;
    }
    _dailyQuestUIController->ClaimAllDailyQuests();
    _prefsController->SetIsAllDailyQuestReward(false);
    CheckCompleted();
    _moneyController->GetBulletsReward(kAllDailyBullets);
}

void DailyQuestController::ClaimPinkChess() {
    if (!_prefsController->IsAll5DailyQuestsCompleted()) {
        return;
    }
    _dailyQuestUIController->ClaimAll5DailyQuests();
    _prefsController->SetIsAll5DailyQuestsCompleted(false);
    // The day count has to go with the flag: left at 5, the next full day would make it 6 and open
    // the box again at once.
    _prefsController->SetAll5DailyQuestsCompletedCount(0);
    CheckCompleted();
    _moneyController->GetPinkKeyReward(1);
}

void DailyQuestController::UpdateQuestNames() {
    for (DailyQuestContainer* row : _dailyQuestContainer) {
        row->UpdateName();
    }
}

void DailyQuestController::SetRewardCoins() {
    // Before the scene starts no row has been filled.
    if (_dailtyQuestDatas == nullptr) {
        return;
    }
    // ClaimReward passes the same base of 60 through GetCurrentReward, so the rows show what a
    // claim pays as long as this runs again whenever that result changes.
    const int coins = RewardLevel::GetCurrentReward(kCoinsReward);
    for (DailyQuestContainer* row : _dailyQuestContainer) {
        row->SetCoinsReward(coins);
    }
}

} // namespace Game
