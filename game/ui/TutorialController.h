#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The tutorial: shows its next window and closes the current one.
class TutorialController : public Engine::Component {
public:
    void ShowNextTutorInGame(TutorialType tutorialType);
    void CloseTutorWindow(TutorialType tutorialType);
    TutorialType CurrentTutorialType() const { return _current; }

private:
    TutorialType _current = TutorialType::Hello;
};

} // namespace Game
