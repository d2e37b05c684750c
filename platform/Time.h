#pragma once

#include <cstdint>

namespace Engine {

// The clock of one scene. Game time is real time scaled by the global time scale (the game speed, or 0
// while a pop-up stops the clock); unscaled values are real time.
class Time {
public:
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double TimeSinceStart() const { return _time; }
    double UnscaledTimeSinceStart() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    // Negative scales make no sense for the game and are clamped to 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return _frameCount; }

    // Called by the scene once per frame with the real time that passed.
    void Advance(double realDeltaSeconds);

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    float _timeScale = 1;
    int64_t _frameCount = 0;
};

} // namespace Engine
