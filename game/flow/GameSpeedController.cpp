/*
 * Steps the battle through the speeds 1, 2 and 5 and remembers the chosen one apart from the
 * engine's time scale, so a clock stopped at 0 can be restored. Start must run before a speed
 * change, since it fills the pointers used there.
 */
#include "game/flow/GameSpeedController.h"

#include "game/flow/GameController.h"
#include "game/ui/GameUI.h"
#include "platform/Scene.h"

namespace Game {

GameSpeedController::GameSpeedController() : _timeScales{1, 2, 5} {}

void GameSpeedController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _gameUI = _gameController->GameUI();
}

void GameSpeedController::ChangeGameSpeed() {
    if (_gameController->GameState() != GameState::Play) {
        return;
    }
    // Wraps after the last step: indices 0, 1, 2, 0 give speeds 1, 2, 5, 1.
    _localSpeedInGame = (_localSpeedInGame + 1) % static_cast<int>(_timeScales.size());
    const int32_t speed = _timeScales[static_cast<size_t>(_localSpeedInGame)];
    _gameUI->ChangeGameSpeedView(speed);
    SetGameSpeed(speed);
}

void GameSpeedController::ResetGameSpeed() {
    _localSpeedInGame = 0;
    _gameUI->ChangeGameSpeedView(_timeScales[0]);
    SetGameSpeed(_timeScales[0]);
}

void GameSpeedController::SetGameSpeed(int gameSpeed) {
    _currentGameSpeed = gameSpeed;
    GetScene().GetTime().SetTimeScale(static_cast<float>(gameSpeed));
}

void GameSpeedController::ResumeGameSpeed() {
    auto& time = GetScene().GetTime();
    // A running clock keeps its scale; only one stopped at exactly 0 gets the remembered speed
    // back.
    if (time.TimeScale() == 0.0f) {
        time.SetTimeScale(static_cast<float>(_currentGameSpeed));
    }
}

} // namespace Game
