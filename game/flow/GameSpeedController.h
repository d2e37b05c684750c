#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"

namespace Game {

class GameController;
class GameUI;
class PrefsController;

// The game speed (x1, x2, x5) chosen with the battle screen's button. The speed is the engine's time
// scale, except while a pop-up holds the clock at 0; pop-ups restore the clock from CurrentGameSpeed.
class GameSpeedController : public Engine::Component {
public:
    GameSpeedController();

    int32_t CurrentGameSpeed() const { return _currentGameSpeed; }

    void ChangeGameSpeed();
    void ResetGameSpeed();
    void SetGameSpeed(int gameSpeed);
    void ResumeGameSpeed();

protected:
    void Start() override;

private:
    std::array<int32_t, 3> _timeScales{};
    int _localSpeedInGame = 0;
    int32_t _currentGameSpeed = 1;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    GameUI* _gameUI = nullptr;
};

} // namespace Game
