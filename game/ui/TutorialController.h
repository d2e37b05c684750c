#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class Button;
class GameObject;
class LocalizedText;
class RectTransform;
} // namespace Engine

namespace Game {

class AnalyticsManager;
class ArrowsAnimation;
class GameController;
class GameUI;
class HandAnimation;
class PrefsController;
class UIController;

// The first-time player's walk-through, thirteen steps in the order of TutorialType: the greeting and
// five windows in the first battle, then seven in the menu after it. Each step shows its own window of
// the tutorial layer with the shared speech box, its text, its hands and arrows, and the shared Next
// button, whose action is replaced at every step. Two profile flags remember which half is still to
// come; the step itself is not stored. The game controller and the in-battle upgrades call it on their
// events; the windows' controls call the rest. It never touches the clock: the battle goes on behind.
class TutorialController : public Engine::Component {
public:
    static constexpr size_t kSteps = static_cast<size_t>(TutorialType::GoodLuck) + 1;

    // What the scene builder makes for the tutorial; every link and list is required when set, else
    // Engine::WiringError.
    struct Widgets {
        Engine::GameObject* startButton = nullptr;          // the greeting's start control
        Engine::Button* nextButton = nullptr;               // shared by every window
        Engine::GameObject* bacground = nullptr;            // behind the menu tutorial's windows
        Engine::RectTransform* characterDescribe = nullptr; // the speech box
        Engine::LocalizedText* textLPM = nullptr;      // the window text, filled through MAIN_TUTORIAL_TEXT
        std::array<std::string, kSteps> termsForTutor; // by TutorialType
        std::array<float, kSteps> yPosForDescribe{};   // the speech box's anchored y, by step
        std::array<std::vector<HandAnimation*>, kSteps> hands; // _handHello ... _handLevelBonus, by step
        std::array<std::vector<ArrowsAnimation*>, kSteps> arrows;
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }

    // Shows a step with its window, hands, text and Next action.
    void ShowNextTutorInGame(TutorialType tutorialType);
    // Hides a step's window (and the greeting's start control when it shows).
    void CloseTutorWindow(TutorialType tutorialType);
    // Ends the whole tutorial from the current step, reporting the steps left out.
    void TutorialComplete();
    void ActiveHands(const std::vector<HandAnimation*>& hands);
    // The greeting's start control: the first level begins and the greeting closes.
    void StartFirstLevel();
    // The step shown now, or last shown.
    TutorialType CurrentTutorialType() const { return _current; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The Next action of a step, by the step table.
    void SetNextAction(TutorialType tutorialType);
    void ShowText();
    void ShowArrows(TutorialType tutorialType, bool show);

    Widgets _w;
    TutorialType _current = TutorialType::Hello;
    int _languageListener = 0;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    UIController* _uIController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    GameUI* _gameUI = nullptr;
};

} // namespace Game
