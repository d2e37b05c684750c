#pragma once

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

// The loading scene's one component: starts the analytics check, offers to resume an unfinished run and
// loads "Main". Reads the store directly because the game scene's profile does not exist yet.
class Init : public Engine::Component {
public:
    void SetResumePrompt(Engine::GameObject* prompt) { _resumeGame = prompt; }

    void LoadGame();
    void SetUpAnalytics();
    void ResumeGame();
    void No();
    void ExitGame();

    // The analytics check succeeded.
    bool HasAnalyticsApp() const { return _app; }

protected:
    void Start() override;

private:
    void LoadMainLater();

    Engine::GameObject* _resumeGame = nullptr;
    bool _app = false;
};

} // namespace Game
