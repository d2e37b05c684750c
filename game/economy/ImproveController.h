#pragma once

#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Decimal.h"

namespace Game {

class GameController;
class GameImprovesController;
class PrefsController;

// The permanent upgrades as a run sees them: at each run start their values become the run's values,
// shared with the in-battle upgrades. Base values come from the scene builder's data.
class ImproveController : public Engine::Component {
public:
    void SetBaseValues(std::vector<Engine::Decimal> attack, std::vector<Engine::Decimal> defence,
                       std::vector<Engine::Decimal> profit);

    void SetImprovesForGame();
    void CheckAvailableImproves();
    void UpdateImproveAfterActiveCard(ImproveType improveType, int index, float value);

    // The run's values, indexed by ImproveAttack, ImproveDefence and ImproveProfit.
    std::vector<Engine::Decimal>& AttackImprovesInGame() { return _attackImprovesInGame; }
    std::vector<Engine::Decimal>& DefenceImprovesInGame() { return _defenceImprovesInGame; }
    std::vector<Engine::Decimal>& ProfitImprovesInGame() { return _profitImprovesInGame; }

protected:
    void Start() override;

private:
    std::vector<Engine::Decimal> _attackBase, _defenceBase, _profitBase;
    std::vector<Engine::Decimal> _attackImprovesInGame, _defenceImprovesInGame, _profitImprovesInGame;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    GameImprovesController* _gameImprovesController = nullptr;
};

} // namespace Game
