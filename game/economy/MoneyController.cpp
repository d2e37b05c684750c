/*
 * Adds signed amounts to the currencies and pushes each new total to the screens that show it.
 * Banked amounts are read from the profile, added and written back, while the run's coins and caps
 * are summed in fields. The reward methods build on these setters: the change comes first, then
 * the reward panel is given the amount. At the end of a run SetEndGameReward banks the run's coins
 * and opens an offer that SetX1_5 can pay once. Start must have run before an amount is changed,
 * since it fetches the controllers the setters call.
 */
#include "game/economy/MoneyController.h"

#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/rewards/RewardController.h"
#include "game/rewards/StoreUI.h"
#include "game/ui/CheckingPurchasesForBullets.h"
#include "game/ui/EndGamePanelUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/SaturatingMath.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void MoneyController::SetCheckingPurchasesForBullets(CheckingPurchasesForBullets* checking) {
    Engine::RequireLinks("MoneyController", {{"checkingPurchasesForBullets", checking}});
    _checkingPurchasesForBullets = checking;
}

void MoneyController::Start() {
    // The link is tested again here because a scene that never called the setter would otherwise
    // get as far as SetBullets with a null pointer.
    Engine::RequireLinks("MoneyController", {{"checkingPurchasesForBullets", _checkingPurchasesForBullets}});
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _gameUI = _gameController->GameUI();
    _uiController = _gameController->UIController();
    _rewardController = _gameController->RewardController();
    _storeUI = _uiController->StoreUI();
    _achievementsController = _gameController->AchievementsController();
    _dailyQuestController = _gameController->DailyQuestController();
    _improveController = _gameController->ImproveController();
    _gameImprovesController = _gameController->GameImprovesController();
    // This comes last because it needs the profile and the store fetched above. Adding zero keys
    // leaves the totals alone but makes the store draw its boxes from the stored counts.
    SetKesy();
}

void MoneyController::SetCoinsInMenu(int coins, bool needCheckAvailable) {
    // A negative amount is spending and is reported as such. With 100 coins stored, -30 reports 30
    // spent and stores 70; zero only refreshes the counter, which is how the menu uses it.
    if (coins < 0) {
        CheckQuests(coins);
    }
    _prefsController->SetCoins(Engine::SaturatingAdd(_prefsController->Coins(), coins));
    _uiController->SetMenuCoins(_prefsController->Coins());
    // The upgrades are tested after the new total is stored, or they would be judged by the old
    // balance.
    if (needCheckAvailable) {
        _improveController->CheckAvailableImproves();
    }
}

void MoneyController::SetCoinsInGame(int coins, MoneyTextAnimation coinsTextAnimation) {
    // The total is updated before the display call, so the lifting animation gets both the new
    // total and the amount that led to it.
    _coinsInGameCount = Engine::SaturatingAdd(_coinsInGameCount, coins);
    switch (coinsTextAnimation) {
    case MoneyTextAnimation::Simple:
        _uiController->SetCoinsInGame(_coinsInGameCount, false);
        break;
    case MoneyTextAnimation::LiftingAnimation:
        _uiController->SetLiftingAnimationCoins(_coinsInGameCount, coins);
        break;
    case MoneyTextAnimation::WithShake:
        _uiController->SetCoinsInGame(_coinsInGameCount, true);
        break;
    }
}

void MoneyController::SetCapsInGame(int caps, MoneyTextAnimation capsTextAnimation, bool needCheck) {
    _capsCount = Engine::SaturatingAdd(_capsCount, caps);
    // Outside the battle the test is skipped: caps granted while a run is starting or being
    // revived are covered by EnterPlay, which runs the same check when the battle begins.
    if (needCheck && _gameController->GameState() == GameState::Play) {
        _gameImprovesController->CheckAvailableGameImproves();
    }
    switch (capsTextAnimation) {
    case MoneyTextAnimation::Simple:
        _gameUI->SetCapsText(_capsCount, false);
        break;
    case MoneyTextAnimation::LiftingAnimation:
        _gameUI->SetCapsLiftingAnimationText(_capsCount, caps);
        break;
    case MoneyTextAnimation::WithShake:
        _gameUI->SetCapsText(_capsCount, true);
        break;
    }
}

void MoneyController::SetBullets(int bullets) {
    // The sum is written first and read back for the counter and the price check, so both work
    // from what the profile holds.
    _prefsController->SetBullets(Engine::SaturatingAdd(_prefsController->Bullets(), bullets));
    _uiController->SetMenuBullets(_prefsController->Bullets());
    _checkingPurchasesForBullets->Check(_prefsController->Bullets());
}

void MoneyController::SetGasoline(int gasoline) {
    _prefsController->SetGasoline(Engine::SaturatingAdd(_prefsController->Gasoline(), gasoline));
    _uiController->SetGasoline(_prefsController->Gasoline());
}

void MoneyController::SetSilverKey(int keyCount) {
    _prefsController->SetSilverKey(Engine::SaturatingAdd(_prefsController->SilverKey(), keyCount));
    // One key is enough to open a box: 0 keys passes false, 1 or more passes true, and the count
    // goes along for display.
    _storeUI->SetBoxInStore(BoxType::SilverBox, _prefsController->SilverKey() >= 1,
                            _prefsController->SilverKey());
}

void MoneyController::SetGoldKey(int keyCount) {
    _prefsController->SetGoldKey(Engine::SaturatingAdd(_prefsController->GoldKey(), keyCount));
    _storeUI->SetBoxInStore(BoxType::GoldenBox, _prefsController->GoldKey() >= 1,
                            _prefsController->GoldKey());
}

void MoneyController::SetLegendaryKey(int keyCount) {
    // The legendary box's keys are stored in the profile under the name PinkKey.
    _prefsController->SetPinkKey(Engine::SaturatingAdd(_prefsController->PinkKey(), keyCount));
    _storeUI->SetBoxInStore(BoxType::LegendaryBox, _prefsController->PinkKey() >= 1,
                            _prefsController->PinkKey());
}

void MoneyController::SetKesy() {
    SetSilverKey(0);
    SetGoldKey(0);
    SetLegendaryKey(0);
}

int MoneyController::GetCoins() const {
    return _prefsController->Coins();
}

int MoneyController::GetBullets() const {
    return _prefsController->Bullets();
}

int MoneyController::GetGasoline() const {
    return _prefsController->Gasoline();
}

void MoneyController::GetCoinsReward(int coins) {
    SetCoinsInMenu(coins, true);
    _rewardController->SetReward(RewardType::Coins, coins);
}

void MoneyController::GetBulletsReward(int bullets) {
    SetBullets(bullets);
    _rewardController->SetReward(RewardType::Bullets, bullets);
}

void MoneyController::GetGasReward(int gasolineCount) {
    SetGasoline(gasolineCount);
    _rewardController->SetReward(RewardType::Gasoline, gasolineCount);
}

void MoneyController::GetSilverKeyReward(int keyCount) {
    SetSilverKey(keyCount);
    _rewardController->SetReward(RewardType::SimpleBoxSilverKey, keyCount);
}

void MoneyController::GetGoldKeyReward(int keyCount) {
    SetGoldKey(keyCount);
    _rewardController->SetReward(RewardType::GoldenBoxGoldKey, keyCount);
}

void MoneyController::GetPinkKeyReward(int keyCount) {
    SetLegendaryKey(keyCount);
    _rewardController->SetReward(RewardType::LegendaryBoxPinkKey, keyCount);
}

void MoneyController::GetReward(RewardType rewardType, int count) {
    switch (rewardType) {
    case RewardType::Coins:
        GetCoinsReward(count);
        break;
    case RewardType::Bullets:
        GetBulletsReward(count);
        break;
    case RewardType::Gasoline:
        GetGasReward(count);
        break;
    case RewardType::SimpleBoxSilverKey:
        GetSilverKeyReward(count);
        break;
    case RewardType::GoldenBoxGoldKey:
        GetGoldKeyReward(count);
        break;
    case RewardType::LegendaryBoxPinkKey:
        GetPinkKeyReward(count);
        break;
    // Reward types that are not currencies change nothing here and do not reach the reward panel.
    default:
        break;
    }
}

int32_t MoneyController::DrawBoxAmount(std::pair<float, float> fromTo) {
    // Both ends lose their fraction before the draw: {10.9, 20.2} draws from 10 up to 19, and
    // {5.2, 5.9} becomes an empty range that pays 5.
    const int from = static_cast<int>(fromTo.first);
    const int to = static_cast<int>(fromTo.second);
    // An empty range pays its lower end rather than drawing from nothing.
    _tempValue = to > from ? GetScene().GetRandom().Range(from, to) : from;
    return _tempValue;
}

void MoneyController::SetCoinsBox(std::pair<float, float> fromTo, Engine::Text* label) {
    const int32_t amount = DrawBoxAmount(fromTo);
    // The label is optional; the amount is banked with or without one.
    if (label) {
        label->SetText(std::to_string(amount));
    }
    SetCoinsInMenu(amount, true);
}

void MoneyController::SetBulletsBox(std::pair<float, float> fromTo, Engine::Text* label) {
    const int32_t amount = DrawBoxAmount(fromTo);
    if (label) {
        label->SetText(std::to_string(amount));
    }
    SetBullets(amount);
}

void MoneyController::SetEndGameReward() {
    _x1_5Offered = true;
    _uiController->EndGamePanelUI()->SetEndGameReward(0, _coinsInGameCount, true);
    // The run's count is kept after banking, because SetX1_5 computes the bonus from it. It is
    // cleared on the way into the menu.
    SetCoinsInMenu(_coinsInGameCount, true);
}

bool MoneyController::SetX1_5() {
    // The bonus belongs to the run just settled and is paid once: not again, and not once the panel is
    // gone.
    if (!_x1_5Offered || _gameController->GameState() != GameState::Complete) {
        return false;
    }
    // The offer is closed before anything is paid, so a second press finds it gone.
    _x1_5Offered = false;
    EndGamePanelUI* panel = _uiController->EndGamePanelUI();
    panel->ActiveReward(false);
    // The total is rounded up and only the part not yet banked is added. A run of 101 coins gives
    // 151.5, shown as 152; 101 were banked at the settlement, so 51 are added now.
    _tempValue = Engine::SaturatingCeilToInt32(static_cast<float>(_coinsInGameCount) * 1.5f);
    panel->SetEndGameReward(_coinsInGameCount, _tempValue, false);
    SetCoinsInMenu(Engine::SaturatingSub(_tempValue, _coinsInGameCount), true);
    return true;
}

void MoneyController::CheckQuests(int coins) {
    // The amount arrives negative, so -150 becomes 150 spent. The saturating form matters for the
    // lowest 32-bit value, whose plain negation would overflow.
    const int spent = Engine::SaturatingNeg(coins);
    _achievementsController->SetAchievementValue(AchievementType::Spend_N_Gold, spent, false);
    // Progress goes only to the spending quests the player currently has; when both are held, the
    // same purchase counts for both.
    if (_dailyQuestController->HasDailyQuestType(DailyQuestType::Spend_150_Coins)) {
        _dailyQuestController->SetProgressDailyQuest(DailyQuestType::Spend_150_Coins, spent, false);
    }
    if (_dailyQuestController->HasDailyQuestType(DailyQuestType::Spend_250_Coins)) {
        _dailyQuestController->SetProgressDailyQuest(DailyQuestType::Spend_250_Coins, spent, false);
    }
}

} // namespace Game
