#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace Engine {
class Scene;
}

namespace App {

// The desktop's sound: every clip synthesized at start-up, and one SDL audio device into which all
// playing audio sources of the scene (the pooled effect players and the music player) are mixed.
// Once a frame the host calls Sync on the main thread, which snapshots the playing sources (clip,
// volume, mute, loop) and hands the snapshot to the audio thread under a lock; the audio callback only
// swaps buffers and mixes, never allocating. With no device the game runs silent, said once in the log.
class AudioDevice : public Engine::AudioOutput {
public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default device (falling back to SDL's dummy driver); false when none would open.
    bool Open();
    bool Available() const override { return _device != 0 && _real; }

    // A game clip name is matched to the synthesized clip it starts with ("Shoot_2" plays "Shoot").
    void RegisterClip(std::string name, double lengthSeconds) override;
    // The synthesized clip for a name, or -1.
    int ClipIndex(std::string_view name) const;
    size_t ClipCount() const { return _clips.size(); }
    const std::vector<float>& ClipSamples(int index) const {
        return _clips[static_cast<size_t>(index)].samples;
    }

    // Main thread, once a frame: what plays now.
    void Sync(const Engine::Scene& scene);
    // Audio thread (or a test): the next `frames` stereo frames of the mix, interleaved.
    void Mix(float* out, int frames);
    int SampleRate() const;

private:
    struct ClipData {
        std::string name;
        std::vector<float> samples;
    };
    struct Voice {
        uint64_t key = 0; // the source and its play count: a replay restarts the clip
        int clip = -1;
        float gain = 0;
        bool loop = false;
        size_t startAt = 0;
    };
    struct Playhead {
        uint64_t key = 0;
        size_t position = 0;
        bool used = false;
    };
    static constexpr size_t MaxVoices = 128;

    static void Callback(void* self, uint8_t* stream, int bytes);
    int Resolve(const std::string& name);

    std::vector<ClipData> _clips;
    std::unordered_map<std::string, int> _byName;
    std::vector<std::string> _warned;

    std::mutex _lock;
    std::vector<Voice> _pending; // main thread
    std::vector<Voice> _shared;  // under the lock
    std::vector<Voice> _current; // audio thread
    bool _fresh = false;
    Playhead _playheads[MaxVoices];

    uint32_t _device = 0;
    bool _real = false;
    bool _subsystem = false;
};

} // namespace App
