#include "game/ui/AudioController.h"

#include <algorithm>

#include "game/battle/ObjectPoolingController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/profile/PrefsController.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// The fastest game speed, at which only the kinds marked for it still play.
constexpr int32_t kFastestGameSpeed = 5;

} // namespace

void AudioController::SetMusicAudioSource(Engine::AudioSource* source) {
    Engine::RequireLinks("AudioController", {{"musicAudioSource", source}});
    _musicAudioSource = source;
}

void AudioController::SetAudioSourceData(AudioClipTypes audio, AudioSourceData data) {
    _audioSourceDatas[static_cast<size_t>(audio)] = std::move(data);
}

void AudioController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _poolingController = _gameController->ObjectPoolingController();
    _gameSpeedController = _gameController->GameSpeedController();
    // The music switch is remembered: a track started later plays muted when music is off.
    _musicAudioSource->SetMute(!_prefsController->IsMusicOn());
    // The sound switch too: asking the profile on every shot and hit cost a store query each.
    _soundOn = _prefsController->IsSoundOn();
}

void AudioController::WarmPool(const std::vector<Engine::AudioSource*>& pooled) {
    _releases.resize(pooled.size());
    _held.resize(pooled.size());
    // Every player's clip name grows to the longest once, so handing out clips later allocates nothing.
    const std::string* longest = nullptr;
    for (const AudioSourceData& data : _audioSourceDatas) {
        for (const std::string& clip : data.AudioClips()) {
            if (longest == nullptr || clip.size() > longest->size()) {
                longest = &clip;
            }
        }
    }
    if (longest == nullptr) {
        return;
    }
    for (Engine::AudioSource* source : pooled) {
        const std::string keep = source->Clip();
        source->SetClip(*longest);
        source->SetClip(keep);
    }
}

void AudioController::PlayAudioClip(AudioClipTypes audio) {
    if (!_soundOn) {
        return;
    }
    const auto kind = static_cast<size_t>(audio);
    if (kind >= _audioSourceDatas.size()) {
        return;
    }
    const AudioSourceData& data = _audioSourceDatas[kind];
    if (_gameSpeedController->CurrentGameSpeed() == kFastestGameSpeed && !data.NeedSoundOnx5()) {
        return;
    }
    // A crowd punching the tower asks for far more of one sound than can be told apart; the rest are
    // dropped so the pool always has players for the other kinds.
    if (_sounding[kind] >= data.Voices()) {
        return;
    }
    Engine::AudioSource* source = _poolingController->GetPooledAudioSource();
    // An exhausted pool yields nothing (it logs the error): this sound is dropped.
    if (source == nullptr) {
        return;
    }
    _tempAudioSourceData = &data;
    const std::vector<std::string>& clips = data.AudioClips();
    _index = clips.size() < 2 ? 0 : GetScene().GetRandom().Range(0, static_cast<int32_t>(clips.size()));

    Engine::GameObject& object = source->Owner();
    if (!clips.empty()) {
        source->SetClip(clips[static_cast<size_t>(_index)]);
    }
    source->SetVolume(data.Volume());
    object.SetActive(true);
    source->Play();

    // The pool is filled once when the battle starts, so this grows only on the first play.
    const std::vector<Engine::AudioSource*>& pooled = _poolingController->AudioSources();
    const auto slot = static_cast<size_t>(std::find(pooled.begin(), pooled.end(), source) - pooled.begin());
    if (slot >= pooled.size()) {
        return;
    }
    if (_releases.size() < pooled.size()) {
        WarmPool(pooled);
    }
    Engine::OwnedTween& release = _releases[slot];
    if (release.IsActive()) {
        // Switched off by someone else before its time: its old kind no longer sounds (the new release
        // below replaces its own).
        --_sounding[static_cast<size_t>(_held[slot])];
    }
    _held[slot] = audio;
    ++_sounding[kind];
    // Real time: a paused clock must not keep the player taken, nor a fast one cut the sound short.
    release = GetScene().GetTweens().DelayedCall(
        data.Duration(), [this, slot] { Release(slot); }, true);
    release->SetLink(object);
}

void AudioController::Release(size_t slot) {
    --_sounding[static_cast<size_t>(_held[slot])];
    _poolingController->AudioSources()[slot]->Owner().SetActive(false);
}

void AudioController::SetMusic(MusicType musicType) {
    _music = musicType;
    if (musicType == MusicType::NONE) {
        _musicAudioSource->Stop();
        return;
    }
    const auto track = static_cast<size_t>(musicType);
    if (track >= _musicDatas.size()) {
        return;
    }
    _musicAudioSource->SetClip(_musicDatas[track].MusicAudioClip());
    _musicAudioSource->SetVolume(_musicDatas[track].Volume());
    _musicAudioSource->Play();
}

void AudioController::PlayMusic(bool isOn) {
    _musicAudioSource->SetMute(!isOn);
}

} // namespace Game
