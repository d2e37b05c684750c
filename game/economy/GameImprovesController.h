#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace Game {

class GameController;
class PrefsController;

// The in-battle upgrades bought with caps: their levels in the run (saved with each wave and restored
// when an unfinished run resumes) and the affordability check of their items.
class GameImprovesController : public Engine::Component {
public:
    // A run starts: fresh levels, or the saved ones when the run is being resumed.
    void SetGameImproves();
    void CheckAvailableGameImproves();

    std::vector<int32_t> GetAttackImprovesInGameSaved() const;
    std::vector<int32_t> GetDefenceImprovesInGameSaved() const;
    std::vector<int32_t> GetProfitImprovesInGameSaved() const;

    const std::vector<int32_t>& AttackCounters() const { return _attackCounters; }
    const std::vector<int32_t>& DefenceCounters() const { return _defenceCounters; }
    const std::vector<int32_t>& ProfitCounters() const { return _profitCounters; }
    int32_t AvailabilityChecks() const { return _availabilityChecks; }

protected:
    void Start() override;

private:
    std::vector<int32_t> _attackCounters = std::vector<int32_t>(10, 0);
    std::vector<int32_t> _defenceCounters = std::vector<int32_t>(6, 0);
    std::vector<int32_t> _profitCounters = std::vector<int32_t>(4, 0);
    int32_t _availabilityChecks = 0;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
};

} // namespace Game
