#include "game/ui/TutorialController.h"

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The greeting waits a moment so it appears over the settled scene.
constexpr float kGreetingDelay = 0.1f;
} // namespace

void TutorialController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _uIController = _gameController->UIController();
    _analyticsManager = _gameController->AnalyticsManager();
    if (_prefsController->IsTutorialInGameActive()) {
        GetScene().GetTweens().DelayedCall(kGreetingDelay,
                                           [this] { ShowNextTutorInGame(TutorialType::Hello); });
    }
}

void TutorialController::ShowNextTutorInGame(TutorialType tutorialType) {
    _current = tutorialType;
    // Only the greeting has a window yet: the others would cover the screen with nothing to close them.
    if (tutorialType != TutorialType::Hello) {
        return;
    }
    _startButton->SetActive(true);
    _analyticsManager->Turorial(tutorialType, false);
    _uIController->SetActiveTutorialPanel(tutorialType, true);
}

void TutorialController::SetStartButton(Engine::GameObject* startButton) {
    Engine::RequireLinks("TutorialController", {{"startButton", startButton}});
    _startButton = startButton;
}

void TutorialController::CloseTutorWindow(TutorialType tutorialType) {
    _uIController->SetActiveTutorialPanel(tutorialType, false);
    if (_startButton->ActiveSelf()) {
        _startButton->SetActive(false);
    }
}

void TutorialController::StartFirstLevel() {
    CloseTutorWindow(TutorialType::Hello);
    _gameController->StartGame();
}

} // namespace Game
