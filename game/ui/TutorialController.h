#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

class AnalyticsManager;
class GameController;
class PrefsController;
class UIController;

// The first-time player's walk-through. For now it greets a new player over the 3D scene with the
// control that starts the first level (the menu stays hidden meanwhile) and remembers the current step;
// the steps' own windows come with the tutorial itself. The game controller calls it on state changes.
class TutorialController : public Engine::Component {
public:
    // The greeting's start control (scene builder); required, else Engine::WiringError.
    void SetStartButton(Engine::GameObject* startButton);

    void ShowNextTutorInGame(TutorialType tutorialType);
    void CloseTutorWindow(TutorialType tutorialType);
    // The greeting's start control: the first level begins and the greeting closes.
    void StartFirstLevel();
    TutorialType CurrentTutorialType() const { return _current; }

protected:
    void Start() override;

private:
    TutorialType _current = TutorialType::Hello;
    Engine::GameObject* _startButton = nullptr;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    UIController* _uIController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
};

} // namespace Game
