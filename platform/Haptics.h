#pragma once

namespace Engine {

enum class HapticPulse { Light, Medium, Heavy, Default };

// Vibration pulses; the desktop rumbles a game controller when one is connected.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse(HapticPulse pulse) = 0;
};

// Does nothing; counts pulses so tests can see that one was asked for.
class SilentHaptics : public Haptics {
public:
    void Pulse(HapticPulse /*pulse*/) override { ++_count; }
    int Count() const { return _count; }

private:
    int _count = 0;
};

} // namespace Engine
