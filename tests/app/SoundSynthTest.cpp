/*
 * Synthesizes the game's clips and checks them as plain numbers, without playing them. The tests
 * ask that each clip type up to the last one checked has a clip, that clips are finite, loud
 * enough and within range, and that music wraps without a jump. Two measures, loudness over time
 * and the rate of sign changes, stand in for the ear when clips are compared in pairs.
 */
#include "desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/enums/Enums.h"

namespace {

// Loudness in 20 ms windows: the shape of a sound, which tells a shot from a groan.
std::vector<float> Envelope(const std::vector<float>& s) {
    const size_t window = App::SoundSynth::SampleRate / 50;
    std::vector<float> e;
    for (size_t i = 0; i < s.size(); i += window) {
        double sum = 0;
        // The last window may be short; dividing by its own length keeps a cut-off tail from
        // reading as quieter than it is.
        const size_t end = std::min(s.size(), i + window);
        for (size_t j = i; j < end; ++j) {
            sum += static_cast<double>(s[j]) * s[j];
        }
        e.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(end - i))));
    }
    return e;
}

// The share of steps at which the sign flips, a rough measure of pitch: a 440 Hz sine flips about
// 880 times a second. Zero counts as positive, and the input must not be empty because the count
// is divided by its length.
double ZeroCrossings(const std::vector<float>& s) {
    size_t n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    }
    return static_cast<double>(n) / static_cast<double>(s.size());
}

TEST(SoundSynthTest, EverySoundTheGameCanAskForHasItsOwnClip) {
    const auto& names = App::SoundSynth::ClipNames();
    // Casts every number from 0 up to AirDrop_2, so the enum has to run without gaps and a value
    // added after AirDrop_2 is not covered until this bound moves.
    for (int value = 0; value <= static_cast<int>(Game::AudioClipTypes::AirDrop_2); ++value) {
        const std::string_view name = Game::ToString(static_cast<Game::AudioClipTypes>(value));
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST(SoundSynthTest, EveryClipIsAudibleBoundedAndUnlikeTheOthers) {
    struct Clip {
        std::string name;
        std::vector<float> samples;
        std::vector<float> envelope;
        double crossings;
    };
    std::vector<Clip> clips;
    for (const std::string_view name : App::SoundSynth::ClipNames()) {
        std::vector<float> s = App::SoundSynth::Synthesize(name);
        ASSERT_GT(s.size(), 1000u) << name;
        float peak = 0;
        for (const float v : s) {
            // Checked before the peak is taken, because std::max would keep the old peak when
            // given a NaN and hide it.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.3f) << name;
        clips.push_back({std::string(name), s, Envelope(s), ZeroCrossings(s)});
    }
    // No two kinds may sound alike: they differ in length, loudness shape or pitch.
    for (size_t i = 0; i < clips.size(); ++i) {
        for (size_t j = i + 1; j < clips.size(); ++j) {
            const Clip& a = clips[i];
            const Clip& b = clips[j];
            double shape = 0;
            const size_t n = std::max(a.envelope.size(), b.envelope.size());
            // The shorter envelope is filled up with silence, so a difference in length adds to
            // the difference in shape.
            for (size_t k = 0; k < n; ++k) {
                const float x = k < a.envelope.size() ? a.envelope[k] : 0;
                const float y = k < b.envelope.size() ? b.envelope[k] : 0;
                shape += std::fabs(x - y);
            }
            shape /= static_cast<double>(n);
            // Relative to the higher rate: 0.10 against 0.08 gives 0.2, which passes the 0.15
            // below. Either measure is enough to tell two clips apart.
            const double pitch = std::fabs(a.crossings - b.crossings) / std::max(a.crossings, b.crossings);
            EXPECT_TRUE(shape > 0.02 || pitch > 0.15) << a.name << " sounds like " << b.name;
        }
    }
}

TEST(SoundSynthTest, MusicLoopsMeetTheirStartWithoutAClick) {
    for (const char* name : {"MenuMusic", "GameMusic"}) {
        ASSERT_TRUE(App::SoundSynth::IsMusic(name));
        const std::vector<float> s = App::SoundSynth::Synthesize(name);
        // Whole beats at 120 a minute, and the wrap from the last sample to the first is no bigger
        // than a step inside the loop.
        EXPECT_EQ(s.size() % (App::SoundSynth::SampleRate / 2), 0u) << name;
        // The largest jump between neighbouring samples inside the loop is the yardstick for the
        // jump at the wrap.
        float step = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            step = std::max(step, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::fabs(s.front() - s.back()), step) << name;
        EXPECT_LT(std::fabs(s.back()), 0.05f) << name;
    }
}

} // namespace
