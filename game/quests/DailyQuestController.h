#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "game/quests/QuestsData.h"
#include "platform/Component.h"
#include "platform/Random.h"

namespace Game {

class AchievementsController;
class AudioController;
class DailyQuestContainer;
class DailyQuestUIController;
class GameController;
class MoneyController;
class PrefsController;

// Today's three daily quests: the draw once a calendar day, their progress from play events, the claims
// of each quest, of all three and of the five-day box, and the count that waits to be claimed.
class DailyQuestController : public Engine::Component {
public:
    static constexpr size_t kSlots = 3;
    static constexpr int32_t kCoinsReward = 60;
    static constexpr int32_t kAllDailyBullets = 18;
    static constexpr int32_t kDaysForBox = 5;

    // Scene wiring, before the scene starts: the catalogue, the three rows and the page's views.
    void SetViews(const std::vector<DailtyQuestData>& catalogue,
                  std::array<DailyQuestContainer*, kSlots> rows, DailyQuestUIController& ui);

    void SetDailyQuests();
    bool IsNewDay();
    void ResetDaily();
    void GetRandomDailyQuest();
    bool HasDailyQuestType(DailyQuestType dailyQuestType) const;
    void SetProgressDailyQuest(DailyQuestType dailyQuestType, int count, bool needToEqualize);
    void CheckFirstComplet(DailyQuestContainer& dailyQuestContainer, const DailtyQuestData& dailtyQuestData);
    void CheckCompleted();
    void ClaimReward(int index);
    void ClaimAllDailyQuests();
    void ClaimPinkChess();
    void UpdateQuestNames();
    void SetRewardCoins();

    // Today's quests as catalogue indexes and their progress (-1 once claimed), in slot order.
    const std::vector<int32_t>& QuestsIndexes() const { return _dailyQuestsIndexes; }
    const std::vector<int32_t>& Progress() const { return _dailyQuestsItemCount; }
    int CompletedDailyCount() const { return _completedDailyCount; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The stored lists as sound values: three distinct indexes into the catalogue and three counts.
    bool ReadStoredQuests();
    void StoreLists() const;

    const std::vector<DailtyQuestData>* _dailtyQuestDatas = nullptr;
    std::array<DailyQuestContainer*, kSlots> _dailyQuestContainer{};
    DailyQuestUIController* _dailyQuestUIController = nullptr;
    GameController* _gameController = nullptr;
    MoneyController* _moneyController = nullptr;
    PrefsController* _prefsController = nullptr;
    AchievementsController* _achievementsController = nullptr;
    AudioController* _audioController = nullptr;
    std::vector<const DailtyQuestData*> _dailtyQuestDatasList;
    std::vector<int32_t> _dailyQuestsIndexes;
    std::vector<int32_t> _dailyQuestsItemCount;
    int _completedDailyCount = 0;
    Engine::Random _draw;
    int _languageListener = 0;
};

} // namespace Game
