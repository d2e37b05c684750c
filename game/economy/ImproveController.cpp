#include "game/economy/ImproveController.h"

#include "game/economy/GameImprovesController.h"
#include "game/flow/GameController.h"

namespace Game {

void ImproveController::SetBaseValues(std::vector<Engine::Decimal> attack,
                                      std::vector<Engine::Decimal> defence,
                                      std::vector<Engine::Decimal> profit) {
    _attackBase = std::move(attack);
    _defenceBase = std::move(defence);
    _profitBase = std::move(profit);
    _attackImprovesInGame = _attackBase;
    _defenceImprovesInGame = _defenceBase;
    _profitImprovesInGame = _profitBase;
}

void ImproveController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _gameImprovesController = _gameController->GameImprovesController();
}

void ImproveController::SetImprovesForGame() {
    // Each run starts from the permanent values; purchases during the run change only these copies.
    _attackImprovesInGame = _attackBase;
    _defenceImprovesInGame = _defenceBase;
    _profitImprovesInGame = _profitBase;
    _gameImprovesController->SetGameImproves();
}

void ImproveController::CheckAvailableImproves() {}

void ImproveController::UpdateImproveAfterActiveCard(ImproveType /*improveType*/, int /*index*/,
                                                     float /*value*/) {}

} // namespace Game
