#include "game/ui/AudioController.h"

namespace Game {

void AudioController::PlayAudioClip(AudioClipTypes audio) {
    _played.push_back(audio);
}

void AudioController::SetMusic(MusicType musicType) {
    _music = musicType;
}

} // namespace Game
