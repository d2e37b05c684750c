#include "game/ui/TutorialController.h"

#include <string>
#include <utility>

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ArrowsAnimation.h"
#include "game/ui/GameUI.h"
#include "game/ui/HandAnimation.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// The greeting waits a moment so it appears over the settled scene.
constexpr float kGreetingDelay = 0.1f;
// The parameter of the window text that takes the step's own text.
constexpr const char* kTextParameter = "MAIN_TUTORIAL_TEXT";

size_t Index(TutorialType step) {
    return static_cast<size_t>(step);
}

// The window each step puts away as it shows: the one before it in the walk. The greeting closes with
// its start control; the menu's first step closes the battle's last.
constexpr bool ClosesBefore(TutorialType step, TutorialType& closed) {
    switch (step) {
    case TutorialType::Hello:
    case TutorialType::Caps:
        return false;
    case TutorialType::ImproveItems:
        closed = TutorialType::Caps;
        return true;
    case TutorialType::Upgrades:
        closed = TutorialType::Play;
        return true;
    default:
        closed = static_cast<TutorialType>(static_cast<int>(step) - 1);
        return true;
    }
}

} // namespace

void TutorialController::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("TutorialController", {{"startButton", widgets.startButton},
                                                {"nextButton", widgets.nextButton},
                                                {"bacground", widgets.bacground},
                                                {"characterDescribe", widgets.characterDescribe},
                                                {"textLPM", widgets.textLPM}});
    for (size_t i = 0; i < kSteps; ++i) {
        // Every step says something; an empty place in a list of hands or arrows is a builder's slip.
        Engine::RequireLinks("TutorialController",
                             {{"termsForTutor", widgets.termsForTutor[i].empty() ? nullptr : &widgets}});
        for (HandAnimation* hand : widgets.hands[i]) {
            Engine::RequireLinks("TutorialController", {{"hands", hand}});
        }
        for (ArrowsAnimation* arrow : widgets.arrows[i]) {
            Engine::RequireLinks("TutorialController", {{"arrows", arrow}});
        }
    }
    _w = std::move(widgets);
}

void TutorialController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _uIController = _gameController->UIController();
    _analyticsManager = _gameController->AnalyticsManager();
    _gameUI = _gameController->GameUI();
    Engine::RequireLinks("TutorialController", {{"gameUI", _gameUI}, {"textLPM", _w.textLPM}});
    // The step's text is a translation handed in as a parameter, so a change of language writes it anew.
    if (GetPlatform().HasLocalization()) {
        _languageListener = GetPlatform().GetLocalization().AddListener([this] { ShowText(); });
    }
    if (_prefsController->IsTutorialInGameActive()) {
        GetScene().GetTweens().DelayedCall(kGreetingDelay, [this] {
            // A level started meanwhile (a shortcut, a bot) leaves no greeting over the battle.
            if (_gameController->GameState() == GameState::Menu &&
                _prefsController->IsTutorialInGameActive()) {
                ShowNextTutorInGame(TutorialType::Hello);
            }
        });
    }
}

void TutorialController::OnDestroy() {
    if (_languageListener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_languageListener);
        _languageListener = 0;
    }
}

void TutorialController::ShowNextTutorInGame(TutorialType tutorialType) {
    const TutorialType previous = _current;
    _w.nextButton->SetAction(nullptr);
    _current = tutorialType;

    TutorialType closed = TutorialType::Hello;
    if (ClosesBefore(tutorialType, closed)) {
        CloseTutorWindow(closed);
    }
    // Whatever window the walk left open goes too (the greeting shown again after the first battle was
    // left, the menu's first step after a restart), so two windows never stack.
    if (previous != tutorialType &&
        _uIController->GetWidgets().tutorialCanvases[Index(previous)]->Enabled()) {
        CloseTutorWindow(previous);
    }
    switch (tutorialType) {
    case TutorialType::Hello:
        _w.startButton->SetActive(true);
        break;
    case TutorialType::Caps:
        _w.startButton->SetActive(false);
        break;
    case TutorialType::Play:
        _prefsController->SetIsTutorialInGameActive(false);
        _gameUI->ActiveSetting(true);
        break;
    case TutorialType::Upgrades:
        _w.bacground->SetActive(true);
        break;
    default:
        break;
    }
    // Every window after the greeting moves on with Next, however the walk reached it: a window without
    // it would cover the screen with nothing to press.
    _w.nextButton->Owner().SetActive(tutorialType != TutorialType::Hello);
    SetNextAction(tutorialType);

    ShowText();
    _w.characterDescribe->SetAnchoredPosition({0, _w.yPosForDescribe[Index(tutorialType)]});
    _analyticsManager->Turorial(tutorialType, false);
    _uIController->SetActiveTutorialPanel(tutorialType, true);
    ShowArrows(tutorialType, true);
    ActiveHands(_w.hands[Index(tutorialType)]);
}

void TutorialController::SetNextAction(TutorialType tutorialType) {
    const auto show = [this](TutorialType next) {
        _w.nextButton->SetAction([this, next] { ShowNextTutorInGame(next); });
    };
    switch (tutorialType) {
    case TutorialType::Hello:
        break;
    case TutorialType::Caps:
        // The player plays on; the next window waits for the first upgrade they can pay for.
        _w.nextButton->SetAction([this] { CloseTutorWindow(TutorialType::Caps); });
        break;
    case TutorialType::Play:
        _w.nextButton->SetAction([this] { CloseTutorWindow(TutorialType::Play); });
        break;
    case TutorialType::GoodLuck:
        _w.nextButton->SetAction([this] { TutorialComplete(); });
        break;
    default:
        show(static_cast<TutorialType>(static_cast<int>(tutorialType) + 1));
        break;
    }
}

void TutorialController::ShowText() {
    if (!GetPlatform().HasLocalization()) {
        return;
    }
    _w.textLPM->SetParameter(kTextParameter,
                             GetPlatform().GetLocalization().Get(_w.termsForTutor[Index(_current)]));
}

void TutorialController::ShowArrows(TutorialType tutorialType, bool show) {
    // Switching the arrow's object on restarts its pulse from its own size.
    for (ArrowsAnimation* arrow : _w.arrows[Index(tutorialType)]) {
        arrow->Owner().SetActive(show);
    }
}

void TutorialController::CloseTutorWindow(TutorialType tutorialType) {
    _uIController->SetActiveTutorialPanel(tutorialType, false);
    ShowArrows(tutorialType, false);
    if (_w.startButton->ActiveSelf()) {
        _w.startButton->SetActive(false);
    }
}

void TutorialController::TutorialComplete() {
    _prefsController->SetIsTutorialInGameActive(false);
    _prefsController->SetIsTutorialInMenuActive(false);
    _uIController->SetActiveTutorialPanel(_current, false);
    ShowArrows(_current, false);
    _w.startButton->SetActive(false);
    _gameUI->ActiveSetting(true);
    // The menu was kept hidden under the greeting.
    if (_current == TutorialType::Hello) {
        _uIController->SetActivePanelGroup(Panels::Menu, true);
    }
    _analyticsManager->Turorial(_current, true);
    _w.bacground->SetActive(false);
}

void TutorialController::ActiveHands(const std::vector<HandAnimation*>& hands) {
    for (HandAnimation* hand : hands) {
        hand->StartAnim();
    }
}

void TutorialController::StartFirstLevel() {
    CloseTutorWindow(TutorialType::Hello);
    _gameController->StartGame();
}

} // namespace Game
