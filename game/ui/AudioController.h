#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class AudioSource;
}

namespace Game {

class GameController;
class GameSpeedController;
class ObjectPoolingController;
class PrefsController;

// How one kind of sound effect plays (data/audio/audio.json): its clips, one picked per play, the
// volume, the real seconds its pooled player stays taken, whether it still plays at x5, and how many
// of it may sound at once.
class AudioSourceData {
public:
    AudioSourceData() = default;
    AudioSourceData(std::vector<std::string> audioClips, float volume, float duration, bool needSoundOnx5,
                    int32_t voices)
        : _audioClips(std::move(audioClips)), _volume(volume), _duration(duration),
          _needSoundOnx5(needSoundOnx5), _voices(voices) {}
    const std::vector<std::string>& AudioClips() const { return _audioClips; }
    float Volume() const { return _volume; }
    float Duration() const { return _duration; }
    bool NeedSoundOnx5() const { return _needSoundOnx5; }
    int32_t Voices() const { return _voices; }

private:
    std::vector<std::string> _audioClips;
    float _volume = 1;
    float _duration = 0;
    bool _needSoundOnx5 = false;
    int32_t _voices = 1;
};

// One music track: its clip and volume.
class MusicData {
public:
    MusicData() = default;
    MusicData(std::string audioClip, float volume) : _audioClip(std::move(audioClip)), _volume(volume) {}
    const std::string& MusicAudioClip() const { return _audioClip; }
    float Volume() const { return _volume; }

private:
    std::string _audioClip;
    float _volume = 1;
};

inline constexpr size_t AudioClipTypesCount = static_cast<size_t>(AudioClipTypes::AirDrop_2) + 1;
inline constexpr size_t MusicTracksCount = static_cast<size_t>(MusicType::GameMusic) + 1;

// Every sound of the game goes through here: effects by kind on players borrowed from the object pool,
// so any number can overlap without creating a source mid-battle, and one music track on its own
// source, which muting silences without stopping.
class AudioController : public Engine::Component {
public:
    // Scene wiring: the records, indexed by kind and by track, and the music source (required: a missing
    // one throws Engine::WiringError).
    void SetAudioSourceDatas(std::array<AudioSourceData, AudioClipTypesCount> datas) {
        _audioSourceDatas = std::move(datas);
    }
    void SetAudioSourceData(AudioClipTypes audio, AudioSourceData data);
    void SetMusicDatas(std::array<MusicData, MusicTracksCount> datas) { _musicDatas = std::move(datas); }
    void SetMusicAudioSource(Engine::AudioSource* source);

    void PlayAudioClip(AudioClipTypes audio);
    void SetMusic(MusicType musicType);
    void PlayMusic(bool isOn);
    // The sound switch as the settings set it; read from the profile once at the start.
    void SetSoundOn(bool isOn) { _soundOn = isOn; }
    void MapOn() { PlayAudioClip(AudioClipTypes::MapOn); }
    void MapOff() { PlayAudioClip(AudioClipTypes::MapOff); }
    void UIClick() { PlayAudioClip(AudioClipTypes::UIClick); }

    // Read back by the battle screen's feedback and by tests.
    MusicType CurrentMusic() const { return _music; }
    Engine::AudioSource* MusicAudioSource() const { return _musicAudioSource; }
    // The clip index picked by the last effect that played.
    int32_t LastClipIndex() const { return _index; }

protected:
    void Start() override;

private:
    void WarmPool(const std::vector<Engine::AudioSource*>& pooled);
    void Release(size_t slot);

    std::array<AudioSourceData, AudioClipTypesCount> _audioSourceDatas;
    std::array<MusicData, MusicTracksCount> _musicDatas;
    Engine::AudioSource* _musicAudioSource = nullptr;
    const AudioSourceData* _tempAudioSourceData = nullptr;
    int32_t _index = 0;
    MusicType _music = MusicType::NONE;
    bool _soundOn = true;
    // One pending release per pooled player, in the pool's order, and the kind each one holds.
    std::vector<Engine::OwnedTween> _releases;
    std::vector<AudioClipTypes> _held;
    std::array<int32_t, AudioClipTypesCount> _sounding{};

    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    ObjectPoolingController* _poolingController = nullptr;
    GameSpeedController* _gameSpeedController = nullptr;
};

} // namespace Game
