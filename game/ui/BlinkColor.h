#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class MeshOutline;
}

namespace Game {

// Makes the outline of a 3D object blink between its own colour and the blink colour for a run of
// `duration` seconds of real time, faster and faster up to `maxBlinkFrequency`. The progress of a run is
// kept between runs: only the first run starts slow, later ones blink at the full rate throughout.
// Played by the object's owner (the air drop's box while it waits to vanish); changes no game state.
class BlinkColor : public Engine::Component {
public:
    Engine::Color blinkColor{1, 0, 0, 1};
    float duration = 10;
    float maxBlinkFrequency = 20;

    // The outline it drives; required. Its colour when the scene starts is the one it comes back to.
    void SetOutline(Engine::MeshOutline* outline);

    void PlayBlink();
    // One step of a run: the outline's colour for the current real time.
    void UpdateBlink();
    void ResetColor();
    // Ends the run at once, as if it had completed.
    void KillBlink();
    void PauseTween();
    void ResumeTween();

    float ElapsedTime() const { return elapsedTime; }
    Engine::Color OriginalColor() const { return originalColor; }
    bool IsBlinking() const { return _blinkTween.IsActive(); }

protected:
    void Start() override;

private:
    Engine::MeshOutline* _outline = nullptr;
    Engine::Color originalColor{};
    float elapsedTime = 0;
    Engine::OwnedTween _blinkTween;
};

} // namespace Game
