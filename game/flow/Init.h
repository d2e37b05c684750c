#pragma once

#include <memory>

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

class PrefsController;

// The loading scene's one component: starts the analytics check, offers to resume an unfinished run and
// loads "Main". Reads the store directly because the game scene's profile does not exist yet.
class Init : public Engine::Component {
public:
    // Required: a missing prompt throws Engine::WiringError.
    void SetResumePrompt(Engine::GameObject* prompt);
    // The profile, read through its checked keys like every other stored value.
    void SetPrefsController(PrefsController* prefs);

    void LoadGame();
    void SetUpAnalytics();
    void ResumeGame();
    void No();
    void ExitGame();

    // The analytics check succeeded.
    bool HasAnalyticsApp() const { return *_app; }

protected:
    void Start() override;

private:
    void LoadMainLater();

    Engine::GameObject* _resumeGame = nullptr;
    PrefsController* _prefsController = nullptr;
    // Shared with the pending check, which may finish after this scene is gone.
    std::shared_ptr<bool> _app = std::make_shared<bool>(false);
};

} // namespace Game
