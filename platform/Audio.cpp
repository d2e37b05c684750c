/*
 * Keeps each source's play state and a table of clip lengths by name. Play starts the count and
 * notifies the output; Update adds unscaled time until the clip's length is reached, then calls
 * Stop. Disabling ends in Stop too, so the output hears of each of these endings the same way.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace Engine {

namespace {

// Tests may build a platform without an audio device: sources then play in silence.
AudioOutput* OutputOf(const Component& component) {
    return component.GetPlatform().GetServices().audio;
}

} // namespace

AudioSource::AudioSource() {
    WantUpdate();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        // It would never be updated, so it would never stop.
        Log::Current().Warning("An inactive audio source cannot play");
        return;
    }
    _playing = true;
    _playedFor = 0;
    _playFrame = GetTime().FrameCount();
    ++_playCount;
    if (AudioOutput* output = OutputOf(*this)) {
        output->OnPlay(*this);
    }
}

void AudioSource::Stop() {
    if (!_playing) {
        return;
    }
    // Cleared before the output is told, so a Stop called from within OnStop returns at once.
    _playing = false;
    if (AudioOutput* output = OutputOf(*this)) {
        output->OnStop(*this);
    }
}

void AudioSource::Update() {
    // The delta in the frame of Play covers time before the sound began.
    if (!_playing || GetTime().FrameCount() == _playFrame) {
        return;
    }
    _playedFor += GetTime().UnscaledDeltaTime();
    if (_loop) {
        return;
    }
    const AudioOutput* output = OutputOf(*this);
    const double length = output != nullptr ? output->ClipLength(_clip) : 0.0;
    // With no output or an unknown clip the length is 0, so the source stops at its first update
    // in a later frame.
    if (_playedFor >= length) {
        Stop();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioOutput::RegisterClip(std::string name, double lengthSeconds) {
    // A NaN or infinite length would never be reached, leaving the source playing forever.
    const double length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0;
    for (auto& clip : _clips) {
        if (clip.first == name) {
            clip.second = length;
            return;
        }
    }
    _clips.emplace_back(std::move(name), length);
}

double AudioOutput::ClipLength(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip.first == name) {
            return clip.second;
        }
    }
    return 0;
}

} // namespace Engine
