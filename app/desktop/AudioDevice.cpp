/*
 * Makes the game's clips in memory and mixes the scene's playing sources into one stereo stream
 * for SDL. The work is split over two threads: the main thread builds a list of voices and the
 * audio thread turns the latest list into samples, with three voice buffers changing hands by
 * swaps. Playheads belong to the audio side and carry each voice's position from one callback to
 * the next, matched by key. The clip samples are filled in the constructor and left unchanged
 * after it, which lets the mixer read them without the lock.
 */
#include "app/desktop/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "app/desktop/SoundSynth.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace App {

namespace {

constexpr float MasterGain = 0.8f;
constexpr double ResumeAfter = 0.25; // a source already this far in when first seen starts mid-clip

// Linear up to the knee, then bends smoothly toward 1 so loud moments never wrap or crackle.
float Limit(float x) {
    constexpr float Knee = 0.8f;
    const float a = std::fabs(x);
    if (a <= Knee) {
        return x;
    }
    // At the knee the slope is 1, so the curve joins the straight part without a corner. An input
    // of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95, and however large the input gets the result
    // does not go above 1.
    const float bent = Knee + (1 - Knee) * std::tanh((a - Knee) / (1 - Knee));
    return x < 0 ? -bent : bent;
}

} // namespace

AudioDevice::AudioDevice() {
    for (const std::string_view name : SoundSynth::ClipNames()) {
        ClipData clip{std::string(name), SoundSynth::Synthesize(name)};
        const double length = static_cast<double>(clip.samples.size()) / SoundSynth::SampleRate;
        // The index is read before the push, so it is the place the clip is about to take in
        // _clips.
        _byName.emplace(clip.name, static_cast<int>(_clips.size()));
        // Calls the base class directly: the name is already in _byName, so the matching done by
        // the override is not needed.
        AudioOutput::RegisterClip(clip.name, length);
        _clips.push_back(std::move(clip));
    }
    // All three buffers get full capacity here because they rotate between the threads; Sync keeps
    // to MaxVoices, so filling one does not have to grow it.
    _pending.reserve(MaxVoices);
    _shared.reserve(MaxVoices);
    _current.reserve(MaxVoices);
}

AudioDevice::~AudioDevice() {
    if (_device != 0) {
        // Closing the device stops the callback, which uses this object's buffers, so it has to
        // happen before the members are destroyed.
        SDL_CloseAudioDevice(_device);
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioDevice::Open() {
    SDL_AudioSpec want{};
    want.freq = SoundSynth::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        _subsystem = true;
        SDL_AudioSpec have{};
        // The 0 for allowed changes makes SDL convert to the hardware's format itself, so the
        // callback can count on float stereo at the synthesizer's rate.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (_device == 0) {
            reason = SDL_GetError();
        }
    } else {
        reason = SDL_GetError();
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL can pick its dummy driver by itself, for example through its environment variable. The
    // device then opens and is mixed for, but does not count as real sound.
    _real = _device != 0 && (driver == nullptr || std::string_view(driver) != "dummy");
    if (_device == 0) {
        // The dummy driver keeps the mixing path alive when there is no sound card.
        if (_subsystem) {
            // The first start is undone so that SDL can be started again with a driver chosen by
            // name.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _subsystem = false;
        }
        if (SDL_AudioInit("dummy") == 0) {
            SDL_AudioSpec have{};
            _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
    }
    if (!_real) {
        Engine::Log::Current().Warning(fmt::format("No audio device ({}): the game runs silent",
                                                   reason.empty() ? "dummy driver" : reason));
    }
    if (_device != 0) {
        // SDL opens devices paused; the callback begins only after this.
        SDL_PauseAudioDevice(_device, 0);
    }
    return _real;
}

int AudioDevice::SampleRate() const {
    return SoundSynth::SampleRate;
}

int AudioDevice::ClipIndex(std::string_view name) const {
    const auto it = _byName.find(std::string(name));
    return it == _byName.end() ? -1 : it->second;
}

// Gives the index of the clip to play for a game name, or -1. An exact name is found at once;
// otherwise the known clips are searched by prefix, and the answer is stored under the new name, a
// miss included, so each name is searched for only once.
int AudioDevice::Resolve(const std::string& name) {
    if (const auto it = _byName.find(name); it != _byName.end()) {
        return it->second;
    }
    // The longest synthesized name the game's name starts with.
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < _clips.size(); ++i) {
        const std::string& known = _clips[i].name;
        // With clips "Hit" and "HitHard", the name "HitHard_1" starts with both, and the longer
        // one wins whatever their order in the list.
        if (name.size() >= known.size() && name.compare(0, known.size(), known) == 0 &&
            known.size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = known.size();
        }
    }
    if (best < 0 && std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
        _warned.push_back(name);
        Engine::Log::Current().Warning(fmt::format("No sound is made for the clip \"{}\"", name));
    }
    _byName.emplace(name, best);
    return best;
}

void AudioDevice::RegisterClip(std::string name, double lengthSeconds) {
    Resolve(name);
    AudioOutput::RegisterClip(std::move(name), lengthSeconds);
}

void AudioDevice::Sync(const Engine::Scene& scene) {
    _pending.clear();
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveSelf()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            auto* source = dynamic_cast<const Engine::AudioSource*>(component.get());
            if (source == nullptr || !source->IsPlaying() || source->Mute() ||
                !source->IsActiveAndEnabled()) {
                continue;
            }
            const int clip = Resolve(source->Clip());
            // Voices beyond the limit are left out in scene order, so sources late in the object
            // list are the ones that go silent.
            if (clip < 0 || _pending.size() >= MaxVoices) {
                continue;
            }
            const auto address = reinterpret_cast<uintptr_t>(source);
            Voice voice;
            // The play count changes the key when a source plays again, so Mix sees a new voice
            // and starts a new playhead instead of going on with the old one.
            voice.key = (static_cast<uint64_t>(address) << 16) ^ static_cast<uint64_t>(source->PlayCount());
            voice.clip = clip;
            voice.gain = std::clamp(source->Volume(), 0.0f, 1.0f);
            voice.loop = source->Loop();
            if (source->PlayedFor() > ResumeAfter) {
                // Already playing when first seen (a host that attached late): join it where it is.
                const auto at = static_cast<size_t>(source->PlayedFor() * SoundSynth::SampleRate);
                const size_t length = _clips[static_cast<size_t>(clip)].samples.size();
                // A one-shot that should already have ended is not started late. A loop wraps
                // instead: 3 seconds into a 2 second clip joins at 1 second.
                if (at >= length && !voice.loop) {
                    continue;
                }
                voice.startAt = length > 0 ? at % length : 0;
            }
            _pending.push_back(voice);
        }
    }
    // The lock covers only the swap, not the scene walk above, so the audio thread is held up for
    // a moment at most.
    std::lock_guard<std::mutex> guard(_lock);
    std::swap(_pending, _shared);
    _fresh = true;
}

void AudioDevice::Mix(float* out, int frames) {
    {
        std::lock_guard<std::mutex> guard(_lock);
        // The flag lets each snapshot be taken once. Callbacks can come more often than Sync, and
        // a second swap without a new snapshot would bring the previous voice list back.
        if (_fresh) {
            std::swap(_shared, _current);
            _fresh = false;
        }
    }
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    // Playheads of sources that stopped are released; new sources start at the top.
    for (Playhead& p : _playheads) {
        // Released before new voices look for a place, so a full table has room again for the
        // sources that replace the stopped ones.
        if (p.used &&
            std::none_of(_current.begin(), _current.end(), [&](const Voice& v) { return v.key == p.key; })) {
            p.used = false;
        }
    }
    for (const Voice& voice : _current) {
        Playhead* head = nullptr;
        for (Playhead& p : _playheads) {
            if (p.used && p.key == voice.key) {
                head = &p;
                break;
            }
        }
        if (head == nullptr) {
            for (Playhead& p : _playheads) {
                if (!p.used) {
                    p = {voice.key, voice.startAt, true};
                    head = &p;
                    break;
                }
            }
        }
        if (head == nullptr) {
            continue;
        }
        const std::vector<float>& samples = _clips[static_cast<size_t>(voice.clip)].samples;
        const size_t length = samples.size();
        if (length == 0) {
            continue;
        }
        const float gain = voice.gain * MasterGain;
        for (int i = 0; i < frames; ++i) {
            // A finished one-shot stays at its end with its playhead still in use. While the
            // source is still listed as playing, it therefore stays silent instead of starting
            // over.
            if (head->position >= length) {
                if (!voice.loop) {
                    break;
                }
                head->position = 0;
            }
            const float v = samples[head->position++] * gain;
            out[i * 2] += v;
            out[i * 2 + 1] += v;
        }
    }
    // The limit is applied to the finished sum, because voices that are quiet alone can be too
    // loud together.
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = Limit(out[i]);
    }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // One stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace App
