#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/ImproveData.h"
#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Decimal.h"

namespace Game {

class AchievementsController;
class AudioController;
class DailyQuestController;
class GameController;
class GameImprovesController;
class ImproveMenuUI;
class MoneyController;
class PrefsController;

// The permanent upgrades bought with coins between runs: twenty kinds in three panels, each with a value
// that grows by a step per purchase and a price on a triangular curve, and panel tiers that coins unlock
// to show more kinds. Purchase counts and tiers live in the profile; everything else is rebuilt from the
// data at each scene start. Card factors multiply single values. At each run start the values become the
// run's arrays, shared with the in-battle upgrades (GameImprovesController), which the battle reads.
// The menu's buttons call the purchases; the menu view is ImproveMenuUI.
class ImproveController : public Engine::Component {
public:
    // Scene builder: the twenty assets with the tiers, and the menu view.
    void SetImproveData(const ImproveCatalogue& data) { _data = data; }
    void SetImproveMenuUI(ImproveMenuUI* menu);

    // Menu actions: one step of a kind in the open panel, a panel's next tier, the open panel.
    void ImproveItem(int itemIndex);
    void UnlockUpgrade(int panel);
    void ChangeImprovePanel(int improvePanelNe);
    // The active card slots: a card's factor on one value, or 1.0 when it leaves.
    void UpdateImproveAfterActiveCard(ImproveType panelImproveType, int index, float value, bool isAddBonuse);
    // A run starts: the values are handed to it.
    void SetImprovesForGame();
    void SetUpgradeInGame(ImproveType panelImproveType, int improveIndex, const Engine::Decimal& improve);
    // Locks what the banked coins cannot pay.
    void CheckAvailableImproves();
    void UpdateNamesForLocalization();
    void SaveLists(ImproveType improveType);

    // The run's values, indexed by ImproveAttack, ImproveDefence and ImproveProfit.
    std::vector<Engine::Decimal>& AttackImprovesInGame() { return _panels[0].inGame; }
    std::vector<Engine::Decimal>& DefenceImprovesInGame() { return _panels[1].inGame; }
    std::vector<Engine::Decimal>& ProfitImprovesInGame() { return _panels[2].inGame; }

    // What the menu shows, by panel: values (base times card factor), prices, purchase counts, tier.
    const std::vector<Engine::Decimal>& Results(ImproveType type) const { return Of(type).result; }
    const std::vector<int32_t>& Prices(ImproveType type) const { return Of(type).coins; }
    const std::vector<int32_t>& Counters(ImproveType type) const { return Of(type).counters; }
    int32_t Tier(ImproveType type) const;
    ImproveType CurrentMenuImproveType() const { return _currentMenuImproveType; }
    const ImproveCatalogue& Data() const { return _data; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // One panel's lists, each indexed by the panel's kind (_attackImprovesCounters, _attackImprovesBase,
    // _attackImprovesCoins, _coinsAttackStartCoefficient, _attackImproveActiveBonuses,
    // _attackImproveReluslt and AttackImprovesInGame for attack, and so for the others).
    struct Panel {
        std::vector<int32_t> counters;
        std::vector<float> base;
        std::vector<int32_t> coins;
        std::vector<float> coefficient;
        std::vector<float> bonuses;
        std::vector<Engine::Decimal> result;
        std::vector<Engine::Decimal> inGame;
    };

    void Load();
    void LoadPanel(ImproveType type);
    std::vector<int32_t> ReadCounters(ImproveType type) const;
    void SetTier(ImproveType type, int32_t tier) const;
    // Gives true when the step reached the bound.
    bool ValueStep(Panel& panel, size_t index, const ImproveData& data);
    static void PriceStep(Panel& panel, size_t index, float step);
    void UpdateResult(Panel& panel, size_t index);
    void ShowOffer(ImproveType type, int32_t tier);
    std::string UnlockName(ImproveType type, int32_t tier) const;
    int32_t UnlockPrice(ImproveType type, int32_t tier) const;
    Panel& Of(ImproveType type) { return _panels[static_cast<size_t>(type)]; }
    const Panel& Of(ImproveType type) const { return _panels[static_cast<size_t>(type)]; }

    ImproveCatalogue _data;
    std::array<Panel, 3> _panels;
    ImproveType _currentMenuImproveType = ImproveType::Attack;
    int _languageListener = 0;

    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    GameImprovesController* _gameImprovesController = nullptr;
    MoneyController* _moneyController = nullptr;
    AchievementsController* _achievementsController = nullptr;
    DailyQuestController* _dailyQuestController = nullptr;
    AudioController* _audioController = nullptr;
    ImproveMenuUI* _improveMenuUI = nullptr;
};

} // namespace Game
