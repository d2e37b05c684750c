#pragma once

#include "platform/Component.h"

namespace Engine {
class Text;
}

namespace Game {

// The frame-rate label: the frame time smoothed on real time ("FPS: 60"), so a stopped or sped-up game
// clock does not change it. It keeps measuring while hidden; the host shows it on the player's request.
class FPSDisplay : public Engine::Component {
public:
    // How much of each new frame time goes into the smoothed one.
    static constexpr float Smoothing = 0.1f;

    FPSDisplay() { WantUpdate(); }

    // The label; required.
    void SetText(Engine::Text* fpsText);
    void SetShown(bool shown);
    bool IsShown() const;
    float DeltaTime() const { return deltaTime; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Text* fpsText = nullptr;
    float deltaTime = 0;
};

} // namespace Game
