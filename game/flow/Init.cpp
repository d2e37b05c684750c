/*
 * Decides at start-up whether to ask about an unfinished run or go straight to the main scene.
 * Both setters must be called before Start, because LoadGame uses the two pointers at once. When
 * the prompt is shown, loading waits for ResumeGame or No; the analytics check runs alongside and
 * nothing here waits for it.
 */
#include "game/flow/Init.h"

#include "game/profile/PrefsController.h"
#include "game/scene/Scenes.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kLoadDelay = 2;
constexpr float kAnswerDelay = 1;
} // namespace

void Init::SetResumePrompt(Engine::GameObject* prompt) {
    // The check comes before the assignment, so a throw leaves the old pointer in place.
    Engine::RequireLinks("Init", {{"resumePrompt", prompt}});
    _resumeGame = prompt;
}

void Init::SetPrefsController(PrefsController* prefs) {
    Engine::RequireLinks("Init", {{"prefsController", prefs}});
    _prefsController = prefs;
}

void Init::Start() {
    LoadGame();
}

void Init::LoadGame() {
    SetUpAnalytics();
    if (!_prefsController->IsRunCompleted() && !_prefsController->IsTutorialInGameActive()) {
        _resumeGame->SetActive(true);
        return;
    }
    // A run left during the first-battle tutorial is dropped rather than offered.
    _prefsController->SetIsRunCompleted(true);
    GetScene().GetTweens().DelayedCall(kLoadDelay, [this] { GetPlatform().LoadScene(MainSceneName); });
}

void Init::SetUpAnalytics() {
    // The callback holds only a weak reference: once this component is destroyed, lock gives null
    // and the result is dropped.
    std::weak_ptr<bool> app = _app;
    GetPlatform().GetAnalytics().CheckAndFixDependenciesAsync([app](Engine::DependencyStatus status) {
        if (status != Engine::DependencyStatus::Available) {
            Engine::Log::Current().Errorf("Could not resolve all analytics dependencies: {}",
                                          Engine::DependencyStatusName(status));
            return;
        }
        if (auto held = app.lock()) {
            *held = true;
        }
    });
}

// Leaves the run marked as not completed, which is what sets this answer apart from No.
void Init::ResumeGame() {
    _resumeGame->SetActive(false);
    LoadMainLater();
}

// Marks the run completed before loading, so it is not offered again at the next start.
void Init::No() {
    _prefsController->SetIsRunCompleted(true);
    _resumeGame->SetActive(false);
    LoadMainLater();
}

void Init::ExitGame() {
    GetPlatform().Quit();
}

void Init::LoadMainLater() {
    GetScene().GetTweens().DelayedCall(kAnswerDelay, [this] { GetPlatform().LoadScene(MainSceneName); });
}

} // namespace Game
