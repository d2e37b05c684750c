#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace Engine {

class AudioOutput;

// A sound source on a game object: a clip by name, volume, mute, loop, play and stop. The audio output
// mixes every playing source; with the silent output a source simply stops after its clip's length.
// A muted source still plays (silently). Deactivating the object stops it; an inactive source cannot start.
class AudioSource : public Component {
public:
    AudioSource();
    const std::string& Clip() const { return _clip; }
    // Assigns in place, so a pooled source reusing its buffer allocates nothing.
    void SetClip(std::string_view clip) { _clip.assign(clip); }
    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Play starts the clip from its beginning (again, if it was playing); Stop does nothing when stopped.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds since Play, in real time.
    double PlayedFor() const { return _playedFor; }
    int PlayCount() const { return _playCount; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::string _clip;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playing = false;
    double _playedFor = 0;
    int _playCount = 0;
    int64_t _playFrame = -1; // the frame Play was called in: no time has passed for it yet
};

// The sound device. Clips are registered by name with their length (registering again replaces it; an
// unknown clip is 0 s long); the desktop front-end's device synthesizes and mixes them, the silent one only
// keeps the lengths. OnPlay of a source that is already playing restarts it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void RegisterClip(std::string name, double lengthSeconds);
    double ClipLength(std::string_view name) const;
    virtual void OnPlay(AudioSource& /*source*/) {}
    virtual void OnStop(AudioSource& /*source*/) {}
    virtual bool Available() const { return false; }

private:
    std::vector<std::pair<std::string, double>> _clips;
};

using SilentAudio = AudioOutput;

} // namespace Engine
