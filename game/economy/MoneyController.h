#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class Text;
}

namespace Game {

class AchievementsController;
class CheckingPurchasesForBullets;
class DailyQuestController;
class GameController;
class GameImprovesController;
class GameUI;
class ImproveController;
class PrefsController;
class RewardController;
class StoreUI;
class UIController;

// The wallet: the one place where currencies change. Banked amounts (coins, bullets, gasoline, keys)
// live in the profile; the run's coins and caps are fields here. Every change refreshes its counter;
// coin spending is reported to quests and achievements. No change is refused: callers test first. Sums
// stop at the 32-bit limits instead of wrapping, as a stored amount may already be near them.
class MoneyController : public Engine::Component {
public:
    // The run's amounts.
    int32_t CoinsInGameCount() const { return _coinsInGameCount; }
    void SetCoinsInGameCount(int32_t value) { _coinsInGameCount = value; }
    int32_t CapsCount() const { return _capsCount; }
    void SetCapsCount(int32_t value) { _capsCount = value; }
    // Scene wiring: the bullet prices re-coloured at every change of bullets; required.
    void SetCheckingPurchasesForBullets(CheckingPurchasesForBullets* checking);

    // Changes by a signed amount, each refreshing its counter.
    void SetCoinsInMenu(int coins, bool needCheckAvailable);
    void SetCoinsInGame(int coins, MoneyTextAnimation coinsTextAnimation);
    void SetCapsInGame(int caps, MoneyTextAnimation capsTextAnimation, bool needCheck);
    void SetBullets(int bullets);
    void SetGasoline(int gasoline);
    void SetSilverKey(int keyCount);
    void SetGoldKey(int keyCount);
    void SetLegendaryKey(int keyCount);
    void SetKesy();

    int GetCoins() const;
    int GetBullets() const;
    int GetGasoline() const;

    // Rewards: the change, then the reward panel shows it.
    void GetCoinsReward(int coins);
    void GetBulletsReward(int bullets);
    void GetGasReward(int gasolineCount);
    void GetSilverKeyReward(int keyCount);
    void GetGoldKeyReward(int keyCount);
    void GetPinkKeyReward(int keyCount);
    void GetReward(RewardType rewardType, int count);

    // Box contents drawn from a range [x, y), written into the label.
    void SetCoinsBox(std::pair<float, float> fromTo, Engine::Text* label);
    void SetBulletsBox(std::pair<float, float> fromTo, Engine::Text* label);

    // The end of a run: banking and the one-and-a-half-times bonus.
    void SetEndGameReward();
    // The end-of-game bonus: true when it paid (once per settled run, while its panel is up).
    bool SetX1_5();
    void CheckQuests(int coins);

    int32_t TempValue() const { return _tempValue; }

protected:
    void Start() override;

private:
    int32_t DrawBoxAmount(std::pair<float, float> fromTo);

    int32_t _coinsInGameCount = 0;
    int32_t _capsCount = 0;
    int32_t _tempValue = 0;
    bool _x1_5Offered = false;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    GameUI* _gameUI = nullptr;
    UIController* _uiController = nullptr;
    RewardController* _rewardController = nullptr;
    StoreUI* _storeUI = nullptr;
    AchievementsController* _achievementsController = nullptr;
    DailyQuestController* _dailyQuestController = nullptr;
    ImproveController* _improveController = nullptr;
    GameImprovesController* _gameImprovesController = nullptr;
    CheckingPurchasesForBullets* _checkingPurchasesForBullets = nullptr;
};

} // namespace Game
