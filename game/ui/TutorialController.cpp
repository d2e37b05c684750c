#include "game/ui/TutorialController.h"

namespace Game {

void TutorialController::ShowNextTutorInGame(TutorialType tutorialType) {
    _current = tutorialType;
}

void TutorialController::CloseTutorWindow(TutorialType /*tutorialType*/) {}

} // namespace Game
