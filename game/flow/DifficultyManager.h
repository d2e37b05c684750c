#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace Game {

class DifficultyUI;
class PrefsController;

// The difficulty level 1 to 5 chosen with two arrows, and the two multipliers derived from it: zombie
// strength (waves) and coins (kill rewards, profit upgrades). A resumed run brings its saved level back.
class DifficultyManager : public Engine::Component {
public:
    int32_t DifficultyLevel() const { return _difficultyLevel; }
    void SetDifficultyLevel(int32_t level) { _difficultyLevel = level; }
    void SetDifficultyUI(DifficultyUI* ui) { _difficultyUI = ui; }

    // The arrows.
    void IncreaseDifficulty();
    void DecreaseDifficulty();

    // Multipliers.
    int32_t GetDifficultyMulty();
    int32_t GetCoinsMulty() const { return _difficultyLevel; }

protected:
    void Start() override;

private:
    void UpdateView();

    int32_t _difficultyLevel = 1;
    int32_t _temp = 1;
    DifficultyUI* _difficultyUI = nullptr;
    PrefsController* _prefsController = nullptr;
};

} // namespace Game
