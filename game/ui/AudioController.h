#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// Sound effects from a pool of players and the music track.
class AudioController : public Engine::Component {
public:
    void PlayAudioClip(AudioClipTypes audio);
    void SetMusic(MusicType musicType);
    MusicType CurrentMusic() const { return _music; }
    // Effects asked for, newest last, for the battle screen's feedback.
    const std::vector<AudioClipTypes>& PlayedClips() const { return _played; }

private:
    MusicType _music = MusicType::NONE;
    std::vector<AudioClipTypes> _played;
};

} // namespace Game
