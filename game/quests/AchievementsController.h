#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "game/quests/QuestsData.h"
#include "platform/Component.h"

namespace Game {

class Achievement;
class AchievementsUIController;
class AudioController;
class MoneyController;
class PrefsController;

// The twelve achievements: progress from play events, the tier each has reached, the claims that pay
// bullets, and the count that waits to be claimed.
class AchievementsController : public Engine::Component {
public:
    // Scene wiring, before the scene starts: the ladders and rewards, the twelve rows and the views.
    void SetViews(const QuestsData& data, std::array<Achievement*, kAchievementsCount> rows,
                  AchievementsUIController& ui);

    void SetAvievements();
    // Adds value, or with needToEqualize raises the progress to value when lower (never adds).
    void SetAchievementValue(AchievementType achievementType, int value, bool needToEqualize);
    void ClaimAchievementReward(int index);
    void CheckAchievements(bool needShowAchieve);
    void UpdateNames();

    int32_t Progress(AchievementType achievementType) const;
    int32_t Tier(AchievementType achievementType) const;
    int CompletedAchievementsCount() const { return _completedAchievementsCount; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int Reward(int tier) const;

    std::array<Achievement*, kAchievementsCount> _achievements{};
    const std::vector<int32_t>* _rewards = nullptr;
    std::vector<int32_t> _unlockedAchives;
    std::vector<int32_t> _achivesProgressCount;
    AchievementsUIController* _achievementsUIController = nullptr;
    MoneyController* _moneyController = nullptr;
    AudioController* _audioController = nullptr;
    PrefsController* _prefsController = nullptr;
    int _completedAchievementsCount = -1;
    int _languageListener = 0;
};

} // namespace Game
