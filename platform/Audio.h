#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace Engine {

class AudioOutput;

// A sound source on a game object: a clip by name, volume, mute, loop, play and stop. The audio output
// mixes every playing source; with the silent output a source simply stops after its clip's length.
class AudioSource : public Component {
public:
    AudioSource();
    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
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
};

// The sound device. Clips are registered by name with their length; the desktop front-end's device
// synthesizes and mixes them, the silent one only keeps the lengths.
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
