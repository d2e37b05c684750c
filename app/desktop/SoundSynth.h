#pragma once

#include <string_view>
#include <vector>

namespace App {

// Makes the game's sounds at start-up, so it ships no sound files: one clip per kind of effect the
// game asks for (named as the game's sound kinds: "Shoot", "SimpleZombieHit", ... "AirDrop_2") and the
// two music loops ("MenuMusic", "GameMusic"). Mono samples in [-1, 1] at SampleRate; music loops end
// where they begin so they repeat without a click. The audio device calls it once per clip.
class SoundSynth {
public:
    static constexpr int SampleRate = 48000;

    // Every clip name, effects first then the music.
    static const std::vector<std::string_view>& ClipNames();
    static bool IsMusic(std::string_view name);
    // The clip's samples; an unknown name gives a short neutral blip.
    static std::vector<float> Synthesize(std::string_view name);
};

} // namespace App
