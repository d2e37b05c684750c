/*
 * Keeps the tier and progress of each achievement, indexed by AchievementType, and carries changes
 * to the rows, the profile and the achievements UI. SetViews must come before Start, which fetches
 * the other controllers and loads both lists from the profile. Play events enter through
 * SetAchievementValue and claims through ClaimAchievementReward; both update the lists, redraw the
 * row and run CheckAchievements, which announces newly completed tiers and publishes the number
 * waiting to be claimed.
 */
#include "game/quests/AchievementsController.h"

#include <algorithm>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/Achievement.h"
#include "game/quests/AchievementsUIController.h"
#include "game/ui/AudioController.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/SaturatingMath.h"
#include "platform/Wiring.h"

namespace Game {

void AchievementsController::SetViews(const QuestsData& data,
                                      std::array<Achievement*, kAchievementsCount> rows,
                                      AchievementsUIController& ui) {
    // The position in the array is the achievement's type, so the rows must come in enum order; a
    // missing one is reported under its type's name.
    for (size_t i = 0; i < rows.size(); ++i) {
        Engine::RequireLinks("AchievementsController",
                             {{ToString(static_cast<AchievementType>(i)), rows[i]}});
    }
    _achievements = rows;
    // This points into the caller's data, which must stay alive as long as the controller.
    _rewards = &data.rewards;
    _achievementsUIController = &ui;
}

void AchievementsController::Start() {
    // _rewards is set only by SetViews, so null here shows that the wiring step was skipped.
    if (_rewards == nullptr) {
        throw Engine::WiringError("AchievementsController: SetViews was not called");
    }
    GameController& game = GameController::Require();
    _prefsController = game.PrefsController();
    _moneyController = game.MoneyController();
    _audioController = game.AudioController();
    SetAvievements();
    if (GetPlatform().HasLocalization()) {
        // The listener captures this, so its id is kept for OnDestroy to remove it; 0 means none
        // was registered.
        _languageListener = GetPlatform().GetLocalization().AddListener([this] { UpdateNames(); });
    }
}

void AchievementsController::OnDestroy() {
    if (_languageListener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_languageListener);
        _languageListener = 0;
    }
}

void AchievementsController::SetAvievements() {
    // Both lists come back with exactly kAchievementsCount entries, which makes the unchecked
    // indexing below valid.
    _unlockedAchives =
        _prefsController->ReadIntListOfSize(PrefsKeys::UnlockedAchivesString, kAchievementsCount);
    _achivesProgressCount =
        _prefsController->ReadIntListOfSize(PrefsKeys::AchivesProgressCountString, kAchievementsCount);
    for (size_t i = 0; i < kAchievementsCount; ++i) {
        Achievement& row = *_achievements[i];
        // A tier past the ladder is read as the ladder climbed to its end.
        if (_unlockedAchives[i] > row.Tiers()) {
            Engine::Log::Current().Errorf(
                "Profile key \"UnlockedAchivesString\" entry {} holds {}, past its {} "
                "tiers; using {}",
                i, _unlockedAchives[i], row.Tiers(), row.Tiers());
            _unlockedAchives[i] = row.Tiers();
        }
        row.SetAchievement(_unlockedAchives[i], _achivesProgressCount[i], Reward(_unlockedAchives[i]));
    }
    // False refreshes the count without announcing tiers that were already complete in the loaded
    // profile.
    CheckAchievements(false);
}

// The clamp matters after the last claim, when the tier is one past the ladder, and when there are
// fewer rewards than tiers: the last reward is used then.
int AchievementsController::Reward(int tier) const {
    return (*_rewards)[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(_rewards->size()) - 1))];
}

void AchievementsController::SetAchievementValue(AchievementType achievementType, int value,
                                                 bool needToEqualize) {
    const auto index = static_cast<size_t>(achievementType);
    // A negative enum value turns into a huge size_t, so this one test rejects both ends.
    if (index >= kAchievementsCount) {
        return;
    }
    int32_t& progress = _achivesProgressCount[index];
    if (needToEqualize) {
        // For values that are totals or records: progress 7 stays 7 on a value of 5 and becomes 9
        // on a value of 9.
        progress = std::max(progress, value);
    } else {
        // Saturating keeps a very large total at the integer limit instead of wrapping to a
        // negative number.
        progress = Engine::SaturatingAdd(progress, value);
    }
    // The tier has not changed, so price 0 leaves the row's reward and name alone.
    _achievements[index]->SetAchievement(_unlockedAchives[index], progress, 0);
    CheckAchievements(true);
    _prefsController->WriteIntList(PrefsKeys::AchivesProgressCountString, _achivesProgressCount);
}

void AchievementsController::ClaimAchievementReward(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kAchievementsCount) {
        return;
    }
    const auto i = static_cast<size_t>(index);
    Achievement& row = *_achievements[i];
    // Only a reached tier pays, once.
    if (!row.IsCompleted()) {
        return;
    }
    // Claim has to precede SetAchievement below, or the row would still count as completed and
    // could not complete its next tier.
    row.Claim();
    // The old tier is kept because both the threshold to subtract and the reward to pay belong to
    // it, not to the next one.
    const int tier = _unlockedAchives[i];
    _achivesProgressCount[i] = row.ResetAchieveValue(tier, _achivesProgressCount[i]);
    _unlockedAchives[i] = tier + 1;
    _prefsController->WriteIntList(PrefsKeys::UnlockedAchivesString, _unlockedAchives);
    _prefsController->WriteIntList(PrefsKeys::AchivesProgressCountString, _achivesProgressCount);
    // The next tier may be reached at once: with thresholds 10 and 25 and a progress of 30 that is
    // not reset, claiming the first makes the second claimable.
    row.SetAchievement(_unlockedAchives[i], _achivesProgressCount[i], Reward(_unlockedAchives[i]));
    _audioController->PlayAudioClip(AudioClipTypes::UIClick);
    CheckAchievements(true);
    _moneyController->GetBulletsReward(Reward(tier));
}

// Counts the claimable rows on every call, but announces only when asked, clearing each row's flag
// first so that a completion is shown once.
void AchievementsController::CheckAchievements(bool needShowAchieve) {
    int count = 0;
    for (Achievement* row : _achievements) {
        if (row->IsCompleted()) {
            ++count;
        }
        if (needShowAchieve && row->FirstCompleted()) {
            row->ClearFirstCompleted();
            _achievementsUIController->ShowAchievement(row->IconSprite(), row->GetAchieveString());
        }
    }
    // The stored count starts at -1, so the first call publishes even a count of 0; later calls
    // reach the UI only on a change.
    if (count != _completedAchievementsCount) {
        _completedAchievementsCount = count;
        _achievementsUIController->SetCompletedAchievementsCount(count);
    }
}

void AchievementsController::UpdateNames() {
    for (Achievement* row : _achievements) {
        row->UpdateName();
    }
}

// The list is empty until the profile is loaded, so an early call gets 0, as does an unknown type.
int32_t AchievementsController::Progress(AchievementType achievementType) const {
    const auto index = static_cast<size_t>(achievementType);
    return index < _achivesProgressCount.size() ? _achivesProgressCount[index] : 0;
}

int32_t AchievementsController::Tier(AchievementType achievementType) const {
    const auto index = static_cast<size_t>(achievementType);
    return index < _unlockedAchives.size() ? _unlockedAchives[index] : 0;
}

} // namespace Game
