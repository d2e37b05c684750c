/*
 * Computes the game's sound effects and music from arithmetic alone, as one run of float samples
 * per sound. Synthesize picks a recipe by name; the recipe makes a Clip of fixed length, layers
 * Tone and Noise calls into its buffer, and ends with Finish, which levels the mix and gives the
 * buffer away. Layers are summed, so amplitudes within a recipe matter only relative to one
 * another. The noise starts from a fixed seed in each Clip, so a name yields the same samples on
 * each call.
 */
#include "app/desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Math.h"

namespace App {

namespace {

constexpr float Tau = 2 * Engine::Mathf::Pi;
constexpr float EffectPeak = 0.8f; // effects are levelled alike; the game's volumes set the mix
constexpr float MusicPeak = 0.5f;  // music sits under the effects

// Osc gives these different heights: sine and triangle reach 1, square 0.6 and saw 0.7, so equal
// amplitudes do not mean equal peaks.
enum class Wave { Sine, Square, Saw, Triangle };

// A clip being built: tones and noise bursts are added at times in seconds.
class Clip {
public:
    // The length is fixed here. Tone and Noise cut off whatever would run past the end rather than
    // growing the buffer.
    explicit Clip(float seconds) : _s(static_cast<size_t>(seconds * SoundSynth::SampleRate), 0.0f) {}

    // A tone gliding exponentially from f0 to f1, with a short attack and an exponential decay
    // (`decay` = time constant in seconds; 0 holds the level to the end with a short release).
    void Tone(float start, float length, float f0, float f1, Wave wave, float amp, float decay,
              float attack = 0.004f, float vibrato = 0) {
        const size_t first = Index(start);
        // The inner min keeps the unsigned subtraction from wrapping: a start 100 samples past the
        // end leaves a count of 0, not a huge one.
        const size_t count = std::min(Index(length), _s.size() - std::min(first, _s.size()));
        float phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / SoundSynth::SampleRate;
            const float u = length > 0 ? t / length : 0;
            // Equal times cover equal musical intervals: a glide from 160 to 50 Hz passes about 89
            // Hz halfway, not 105. Both frequencies must be above 0.
            float f = f0 * std::pow(f1 / f0, u);
            // Vibrato is a rate in Hz; its depth is fixed at 3 percent either way.
            if (vibrato > 0) {
                f *= 1 + 0.03f * std::sin(Tau * vibrato * t);
            }
            // The phase is summed step by step, so a changing frequency bends the wave without a
            // jump. Dropping the whole part keeps it between 0 and 1, the range Osc works in.
            phase += f / SoundSynth::SampleRate;
            phase -= std::floor(phase);
            _s[first + i] += amp * Envelope(t, length, attack, decay) * Osc(wave, phase);
        }
    }

    // Noise through a one-pole low-pass (cutoff in Hz) and, when highPass > 0, a one-pole high-pass.
    void Noise(float start, float length, float amp, float lowPass, float highPass, float decay,
               float attack = 0.002f, float lowPassEnd = 0) {
        const size_t first = Index(start);
        const size_t count = std::min(Index(length), _s.size() - std::min(first, _s.size()));
        float low = 0;
        float prevLow = 0;
        float high = 0;
        for (size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / SoundSynth::SampleRate;
            const float u = length > 0 ? t / length : 0;
            // With an end cutoff the filter sweeps like Tone's glide: from 5000 to 800 Hz it
            // passes 2000 Hz halfway. An end of 0 keeps the cutoff constant.
            const float cutoff = lowPassEnd > 0 ? lowPass * std::pow(lowPassEnd / lowPass, u) : lowPass;
            // For a positive cutoff this lies between 0 and 1, so each step moves the filter part
            // of the way to the new noise value and it stays stable.
            const float a = 1 - std::exp(-Tau * cutoff / SoundSynth::SampleRate);
            low += a * (White() - low);
            float v = low;
            if (highPass > 0) {
                const float rc = 1 / (Tau * highPass);
                const float dt = 1.0f / SoundSynth::SampleRate;
                // The high-pass feeds on the change in the low-passed signal since the last
                // sample, so slow movement fades out of it.
                high = rc / (rc + dt) * (high + low - prevLow);
                v = high;
            }
            // Must follow the high-pass: updated earlier, the difference would be 0 and
            // high-passed noise would be silent.
            prevLow = low;
            // The extra factor of 3 puts noise on a different scale from Tone, so the same
            // amplitude is not the same loudness in both.
            _s[first + i] += amp * Envelope(t, length, attack, decay) * v * 3;
        }
    }

    // Scales the clip so its loudest sample lands on the peak: with a top of 1.6 and a peak of 0.8
    // everything is halved. A silent clip is left alone, which avoids dividing by 0. The buffer is
    // moved out, so this must be the last call on a Clip.
    std::vector<float> Finish(float peak) {
        float top = 0;
        for (const float v : _s) {
            top = std::max(top, std::fabs(v));
        }
        if (top > 0) {
            for (float& v : _s) {
                v *= peak / top;
            }
        }
        return std::move(_s);
    }

private:
    // Negative times count as 0, since converting a negative float to an unsigned type is
    // undefined.
    static size_t Index(float seconds) {
        return static_cast<size_t>(std::max(0.0f, seconds) * SoundSynth::SampleRate);
    }
    // Multiplies a linear attack, an exponential decay and a closing fade. The decay runs from the
    // start, not from the end of the attack, and leaves about 37 percent after one time constant.
    static float Envelope(float t, float length, float attack, float decay) {
        // The fade takes the last 10 ms, or a fifth of the length for sounds under 50 ms: a 20 ms
        // burst fades over 4 ms. It brings the level down to 0, so the sound does not end in a
        // click.
        const float release = std::min(0.01f, length * 0.2f);
        float e = attack > 0 ? std::min(1.0f, t / attack) : 1;
        if (decay > 0) {
            e *= std::exp(-t / decay);
        }
        if (t > length - release) {
            e *= std::max(0.0f, (length - t) / release);
        }
        return e;
    }
    // Expects a phase in turns, from 0 up to 1. The triangle starts at its top: 1 at phase 0, -1
    // at 0.5.
    static float Osc(Wave wave, float phase) {
        switch (wave) {
        case Wave::Sine:
            return std::sin(Tau * phase);
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw:
            return 0.7f * (2 * phase - 1);
        case Wave::Triangle:
            return 4 * std::fabs(phase - 0.5f) - 1;
        }
        return 0;
    }
    // A 32-bit xorshift generator scaled to about -1 to 1. Its state carries on through the Clip's
    // Noise calls, so reordering them changes the samples.
    float White() {
        _noise ^= _noise << 13;
        _noise ^= _noise >> 17;
        _noise ^= _noise << 5;
        return static_cast<float>(_noise) / 2147483648.0f - 1;
    }

    std::vector<float> _s;
    // Must not be 0: xorshift would stay at 0 and the noise would become a constant.
    uint32_t _noise = 22222u;
};

// Equal temperament around 440 Hz: 12 gives 880 Hz, 3 about 523 Hz and -9 about 262 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Compares the name with each recipe in turn and returns from the first match. Names are matched
// exactly, odd spellings included, so they must stay the same as in ClipNames.
std::vector<float> Effect(std::string_view n) {
    if (n == "Shoot") {
        Clip c(0.2f);
        // The crack is noise whose cutoff falls from 5000 to 800 Hz; the sine below it adds the
        // thump.
        c.Noise(0, 0.2f, 0.9f, 5000, 300, 0.03f, 0.001f, 800);
        c.Tone(0, 0.12f, 160, 50, Wave::Sine, 0.8f, 0.04f, 0.001f);
        return c.Finish(EffectPeak);
    }
    if (n == "SimpleZombieHit") {
        Clip c(0.16f);
        c.Noise(0, 0.16f, 0.8f, 1200, 0, 0.04f);
        c.Tone(0, 0.12f, 220, 120, Wave::Sine, 0.6f, 0.04f);
        return c.Finish(EffectPeak);
    }
    if (n == "SpeedeZombieHit") {
        Clip c(0.12f);
        c.Noise(0, 0.12f, 0.6f, 2500, 400, 0.03f);
        c.Tone(0, 0.1f, 420, 260, Wave::Triangle, 0.6f, 0.03f);
        return c.Finish(EffectPeak);
    }
    if (n == "TankZombieHit") {
        // Armour: a clank of inharmonic partials.
        Clip c(0.35f);
        // The second partial is 2.76 times the first, not a whole multiple, which is what makes it
        // ring like metal rather than a note.
        for (const float f : {410.0f, 1130.0f, 1795.0f, 2660.0f}) {
            c.Tone(0, 0.35f, f, f * 0.99f, Wave::Sine, 0.4f, 0.08f, 0.0005f);
        }
        c.Noise(0, 0.05f, 0.5f, 6000, 1000, 0.01f);
        return c.Finish(EffectPeak);
    }
    if (n == "BossZombieHit") {
        Clip c(0.3f);
        c.Tone(0, 0.3f, 110, 45, Wave::Sine, 1, 0.09f);
        c.Noise(0, 0.2f, 0.7f, 700, 0, 0.05f);
        return c.Finish(EffectPeak);
    }
    if (n == "SimpleZombieDeath") {
        Clip c(0.8f);
        // The last argument wobbles the pitch six times a second as the saw slides from 150 down
        // to 70 Hz.
        c.Tone(0, 0.8f, 150, 70, Wave::Saw, 0.8f, 0.5f, 0.05f, 6);
        c.Noise(0, 0.8f, 0.2f, 900, 0, 0.4f, 0.05f);
        return c.Finish(EffectPeak);
    }
    if (n == "SpeedeZombieDeath") {
        Clip c(0.55f);
        c.Tone(0, 0.55f, 520, 210, Wave::Saw, 0.8f, 0.3f, 0.01f, 11);
        return c.Finish(EffectPeak);
    }
    if (n == "TankZombieDeath") {
        Clip c(1.0f);
        c.Tone(0, 1.0f, 90, 42, Wave::Saw, 0.9f, 0.6f, 0.06f, 4);
        // Starts and ends at 1.5 times the saw's frequency, so it stays a fifth above it through
        // the whole slide.
        c.Tone(0, 1.0f, 135, 63, Wave::Square, 0.3f, 0.5f, 0.06f);
        return c.Finish(EffectPeak);
    }
    if (n == "BossZombieDeath") {
        Clip c(1.6f);
        c.Tone(0, 1.6f, 75, 30, Wave::Saw, 1, 0.9f, 0.1f, 3);
        c.Noise(0, 1.6f, 0.5f, 600, 0, 0.8f, 0.1f);
        c.Tone(0.1f, 0.8f, 60, 35, Wave::Sine, 0.8f, 0.4f);
        return c.Finish(EffectPeak);
    }
    if (n == "DistanceZombieGranadeBreack") {
        Clip c(1.2f);
        c.Noise(0, 1.2f, 1, 3000, 0, 0.25f, 0.001f, 200);
        c.Tone(0, 0.6f, 80, 35, Wave::Sine, 0.9f, 0.2f, 0.001f);
        return c.Finish(EffectPeak);
    }
    if (n == "DistanceZombieGranadeFlame") {
        Clip c(1.3f);
        c.Noise(0, 1.3f, 0.8f, 1500, 200, 0.9f, 0.25f);
        // Nine short crackles over the slow roar, 0.13 s apart from 0.1 s to 1.14 s, inside the
        // 1.3 s clip.
        for (int i = 0; i < 9; ++i) {
            c.Noise(0.1f + 0.13f * static_cast<float>(i), 0.02f, 0.5f, 7000, 2000, 0.005f);
        }
        return c.Finish(EffectPeak);
    }
    if (n == "BossZombieStart") {
        Clip c(1.6f);
        // The three tones are a root, its fifth and its lower octave. Each drops by about 5.5
        // percent, so the chord sags together. A decay of 0 holds them at full level after the 0.4
        // s attack.
        c.Tone(0, 1.6f, 110, 104, Wave::Saw, 0.6f, 0, 0.4f);
        c.Tone(0, 1.6f, 165, 156, Wave::Saw, 0.5f, 0, 0.4f);
        c.Tone(0, 1.6f, 55, 52, Wave::Square, 0.4f, 0, 0.4f);
        return c.Finish(EffectPeak);
    }
    if (n == "TowerDamage") {
        Clip c(0.3f);
        c.Noise(0, 0.3f, 0.9f, 2500, 150, 0.06f);
        c.Tone(0, 0.2f, 300, 180, Wave::Triangle, 0.6f, 0.05f);
        return c.Finish(EffectPeak);
    }
    if (n == "TowerBroke") {
        Clip c(1.4f);
        c.Noise(0, 1.4f, 1, 2000, 0, 0.45f, 0.001f, 300);
        c.Tone(0, 1.2f, 200, 40, Wave::Saw, 0.5f, 0.5f);
        // Six later bursts, from 0.15 s to 1.0 s, break up the long rumble.
        for (int i = 0; i < 6; ++i) {
            c.Noise(0.15f + 0.17f * static_cast<float>(i), 0.08f, 0.5f, 3000, 500, 0.02f);
        }
        return c.Finish(EffectPeak);
    }
    if (n == "Lose") {
        Clip c(1.4f);
        const int notes[] = {3, 0, -4, -9}; // a falling minor line
        for (int i = 0; i < 4; ++i) {
            // The last note starts at 0.9 s and lasts 0.5 s, so it ends exactly with the clip.
            c.Tone(0.3f * static_cast<float>(i), i == 3 ? 0.5f : 0.3f, Note(notes[i]), Note(notes[i]),
                   Wave::Triangle, 0.7f, 0.35f, 0.01f);
        }
        return c.Finish(EffectPeak);
    }
    if (n == "MapOn" || n == "MapOff") {
        // One recipe run in two directions: on, the noise opens from 400 to 4000 Hz and the tone
        // climbs from 300 to 700 Hz; off, both run backwards.
        const bool on = n == "MapOn";
        Clip c(0.35f);
        c.Noise(0, 0.35f, 0.9f, on ? 400 : 4000, 100, 0, 0.12f, on ? 4000 : 400);
        c.Tone(0, 0.3f, on ? 300 : 700, on ? 700 : 300, Wave::Sine, 0.3f, 0.15f, 0.05f);
        return c.Finish(EffectPeak);
    }
    if (n == "UIClick") {
        Clip c(0.05f);
        c.Tone(0, 0.05f, 2000, 1500, Wave::Sine, 1, 0.01f, 0.0005f);
        return c.Finish(EffectPeak);
    }
    if (n == "Reward") {
        Clip c(0.9f);
        const int notes[] = {3, 7, 10, 15}; // C major, rising
        for (int i = 0; i < 4; ++i) {
            // Each note rings on to the end of the clip, so they pile up into a chord: the last
            // starts at 0.33 s and gets 0.57 s.
            c.Tone(0.11f * static_cast<float>(i), 0.9f - 0.11f * static_cast<float>(i), Note(notes[i]),
                   Note(notes[i]), Wave::Triangle, 0.6f, 0.3f);
        }
        return c.Finish(EffectPeak);
    }
    if (n == "EndGame") {
        Clip c(1.5f);
        const int notes[] = {-2, 2, 5, 10};
        const float at[] = {0, 0.18f, 0.36f, 0.6f};
        for (int i = 0; i < 4; ++i) {
            // The last note fades three times as slowly as the others, so the phrase comes to rest
            // on it.
            c.Tone(at[i], 1.5f - at[i], Note(notes[i]), Note(notes[i]), Wave::Saw, 0.4f, i == 3 ? 0.6f : 0.2f,
                   0.02f);
            // Doubles the note an octave up.
            c.Tone(at[i], 1.5f - at[i], Note(notes[i] + 12), Note(notes[i] + 12), Wave::Sine, 0.3f, 0.3f,
                   0.02f);
        }
        return c.Finish(EffectPeak);
    }
    if (n == "Coins") {
        Clip c(0.45f);
        c.Tone(0, 0.45f, Note(14), Note(14), Wave::Sine, 0.7f, 0.12f, 0.001f);
        // The second, higher note enters 0.08 s after the first and is doubled an octave up by the
        // next line; both end with the clip.
        c.Tone(0.08f, 0.37f, Note(19), Note(19), Wave::Sine, 0.7f, 0.15f, 0.001f);
        c.Tone(0.08f, 0.37f, Note(31), Note(31), Wave::Sine, 0.2f, 0.05f, 0.001f);
        return c.Finish(EffectPeak);
    }
    if (n == "Quest") {
        Clip c(0.7f);
        const int notes[] = {10, 14, 17};
        for (int i = 0; i < 3; ++i) {
            c.Tone(0.12f * static_cast<float>(i), 0.7f - 0.12f * static_cast<float>(i), Note(notes[i]),
                   Note(notes[i]), Wave::Sine, 0.7f, 0.25f, 0.002f);
        }
        return c.Finish(EffectPeak);
    }
    if (n == "Upgrade") {
        Clip c(0.6f);
        // Climbs two octaves at a held level. The bell note below enters at 0.28 s, 0.02 s before
        // the sweep ends, so no gap is heard.
        c.Tone(0, 0.3f, 300, 1200, Wave::Square, 0.35f, 0, 0.01f);
        c.Tone(0.28f, 0.32f, Note(15), Note(15), Wave::Sine, 0.8f, 0.12f, 0.001f);
        return c.Finish(EffectPeak);
    }
    if (n == "ItemBought") {
        Clip c(0.6f);
        c.Noise(0, 0.06f, 0.8f, 5000, 800, 0.015f);
        // Two notes four semitones apart, a major third, ring out after the short noise click.
        c.Tone(0.05f, 0.55f, Note(22), Note(22), Wave::Sine, 0.6f, 0.2f, 0.001f);
        c.Tone(0.05f, 0.55f, Note(26), Note(26), Wave::Sine, 0.4f, 0.2f, 0.001f);
        return c.Finish(EffectPeak);
    }
    if (n == "ChangeMenuPanel") {
        Clip c(0.09f);
        c.Tone(0, 0.09f, 1200, 900, Wave::Triangle, 0.8f, 0.025f, 0.001f);
        c.Noise(0, 0.03f, 0.3f, 6000, 2000, 0.01f);
        return c.Finish(EffectPeak);
    }
    if (n == "Cards") {
        // A card flicked: a short bright rustle.
        Clip c(0.14f);
        c.Noise(0, 0.14f, 1, 9000, 2500, 0.035f, 0.004f);
        return c.Finish(EffectPeak);
    }
    if (n == "BossStep1") {
        Clip c(0.35f);
        c.Tone(0, 0.35f, 60, 38, Wave::Sine, 1, 0.1f, 0.002f);
        return c.Finish(EffectPeak);
    }
    if (n == "BossStep2") {
        // The other foot lands heel then toe: two thumps.
        Clip c(0.45f);
        c.Tone(0, 0.16f, 70, 45, Wave::Sine, 0.9f, 0.05f, 0.002f);
        c.Tone(0.18f, 0.27f, 52, 34, Wave::Triangle, 1, 0.08f, 0.002f);
        c.Noise(0.18f, 0.06f, 0.4f, 2500, 600, 0.015f);
        return c.Finish(EffectPeak);
    }
    if (n == "NewWave") {
        Clip c(0.9f);
        // A roll of eight hits 0.06 s apart that swells from 0.3 to 0.79. The last ends at 0.47 s,
        // just before the two-note chord at 0.5 s.
        for (int i = 0; i < 8; ++i) {
            c.Noise(0.06f * static_cast<float>(i), 0.05f, 0.3f + 0.07f * static_cast<float>(i), 2500, 150,
                    0.02f);
        }
        c.Tone(0.5f, 0.4f, Note(-5), Note(-5), Wave::Saw, 0.6f, 0.2f, 0.005f);
        c.Tone(0.5f, 0.4f, Note(2), Note(2), Wave::Saw, 0.4f, 0.2f, 0.005f);
        return c.Finish(EffectPeak);
    }
    if (n == "NotEnoughBullets") {
        Clip c(0.4f);
        // Two flat buzzes with 0.05 s of silence between them, the second slightly lower.
        c.Tone(0, 0.15f, 150, 150, Wave::Square, 0.8f, 0);
        c.Tone(0.2f, 0.15f, 140, 140, Wave::Square, 0.8f, 0);
        return c.Finish(EffectPeak);
    }
    if (n == "AirDrop_1") {
        // The drop falling: a whistle sliding down.
        Clip c(1.1f);
        c.Tone(0, 1.1f, 1800, 500, Wave::Sine, 0.7f, 0, 0.05f);
        c.Noise(0, 1.1f, 0.2f, 3000, 800, 0, 0.2f);
        return c.Finish(EffectPeak);
    }
    if (n == "AirDrop_2") {
        Clip c(0.5f);
        c.Tone(0, 0.4f, 95, 50, Wave::Sine, 1, 0.12f, 0.001f);
        c.Noise(0, 0.5f, 0.6f, 1500, 0, 0.1f, 0.001f);
        // A small, brighter burst 0.12 s after the landing thump.
        c.Noise(0.12f, 0.05f, 0.3f, 5000, 1500, 0.02f);
        return c.Finish(EffectPeak);
    }
    // An unknown name gets a short 880 Hz beep at half the usual peak, so the caller receives a
    // playable clip and no error.
    Clip c(0.08f);
    c.Tone(0, 0.08f, 880, 880, Wave::Sine, 0.5f, 0.03f);
    return c.Finish(EffectPeak * 0.5f);
}

// Both loops are 8 s: four bars of four beats at 120 beats a minute, chords changing every bar, and
// every note ends inside the loop, so the end meets the start.
std::vector<float> MenuMusic() {
    constexpr float Bar = 2.0f;
    Clip c(4 * Bar);
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}}; // Am F C G
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = Bar * static_cast<float>(bar);
        for (const int semi : chords[bar]) {
            // The chord an octave below the table, swelling in over 0.4 s. Stopping 0.05 s short
            // of the bar keeps it clear of the next chord.
            c.Tone(t0, Bar - 0.05f, Note(semi - 12), Note(semi - 12), Wave::Triangle, 0.25f, 0, 0.4f);
        }
        c.Tone(t0, Bar - 0.05f, Note(chords[bar][0] - 24), Note(chords[bar][0] - 24), Wave::Sine, 0.4f, 1.2f,
               0.05f);
        for (int step = 0; step < 8; ++step) {
            // Walks the chord's three notes in turn and jumps an octave for the second half of the
            // bar. For the first chord that gives 0, 3, 7, 0, 15, 19, 12, 15.
            const int semi = chords[bar][step % 3] + (step >= 4 ? 12 : 0);
            c.Tone(t0 + 0.25f * static_cast<float>(step), 0.24f, Note(semi), Note(semi), Wave::Sine, 0.18f,
                   0.12f, 0.005f);
        }
    }
    return c.Finish(MusicPeak);
}

std::vector<float> GameMusic() {
    constexpr float Beat = 0.5f;
    Clip c(16 * Beat);
    const int bass[4] = {-17, -17, -20, -15}; // E, E, C#, F# under a driving line
    for (int beat = 0; beat < 16; ++beat) {
        const float t = Beat * static_cast<float>(beat);
        // Kick on every beat, snare on the off beats, hats in eighths.
        c.Tone(t, 0.2f, 120, 45, Wave::Sine, 0.9f, 0.06f, 0.001f);
        // Counting from 0, the odd beats are the second and fourth of each bar.
        if (beat % 2 == 1) {
            c.Noise(t, 0.18f, 0.45f, 4000, 300, 0.05f);
        }
        for (int half = 0; half < 2; ++half) {
            c.Noise(t + Beat * 0.5f * static_cast<float>(half), 0.05f, 0.12f, 12000, 6000, 0.012f);
        }
        // Integer division gives one root per bar: beats 0 to 3 use the first entry, 4 to 7 the
        // second.
        const int root = bass[beat / 4];
        for (int eighth = 0; eighth < 2; ++eighth) {
            // Plays an octave below the table, so -17 sounds at about 82 Hz. Each note fills 0.225
            // s of its 0.25 s slot, leaving a small gap that keeps the pulse distinct.
            c.Tone(t + Beat * 0.5f * static_cast<float>(eighth), Beat * 0.45f, Note(root - 12),
                   Note(root - 12), Wave::Saw, 0.35f, 0.12f, 0.003f);
        }
        // A quiet stab on the third beat of each bar: the root an octave up with 3 and 7 semitones
        // added, a minor chord.
        if (beat % 4 == 2) {
            for (const int semi : {root + 12, root + 15, root + 19}) {
                c.Tone(t, Beat * 0.9f, Note(semi), Note(semi), Wave::Square, 0.08f, 0.2f, 0.005f);
            }
        }
    }
    return c.Finish(MusicPeak);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. A name added here without a recipe in Effect or Synthesize gets the fallback beep.
const std::vector<std::string_view>& SoundSynth::ClipNames() {
    static const std::vector<std::string_view> names = {"Shoot",
                                                        "SimpleZombieHit",
                                                        "SimpleZombieDeath",
                                                        "SpeedeZombieHit",
                                                        "SpeedeZombieDeath",
                                                        "TankZombieHit",
                                                        "TankZombieDeath",
                                                        "DistanceZombieGranadeBreack",
                                                        "DistanceZombieGranadeFlame",
                                                        "BossZombieStart",
                                                        "BossZombieHit",
                                                        "BossZombieDeath",
                                                        "TowerDamage",
                                                        "TowerBroke",
                                                        "Lose",
                                                        "MapOn",
                                                        "MapOff",
                                                        "UIClick",
                                                        "Reward",
                                                        "EndGame",
                                                        "Coins",
                                                        "Quest",
                                                        "Upgrade",
                                                        "ItemBought",
                                                        "ChangeMenuPanel",
                                                        "Cards",
                                                        "BossStep1",
                                                        "BossStep2",
                                                        "NewWave",
                                                        "NotEnoughBullets",
                                                        "AirDrop_1",
                                                        "AirDrop_2",
                                                        "MenuMusic",
                                                        "GameMusic"};
    return names;
}

// Must name the same pieces as Synthesize; a new piece of music has to be added in both.
bool SoundSynth::IsMusic(std::string_view name) {
    return name == "MenuMusic" || name == "GameMusic";
}

// Music is checked first because Effect does not know those names and would return its beep.
// Nothing is cached here: each call computes the whole clip again, which for music means 8 s of
// samples.
std::vector<float> SoundSynth::Synthesize(std::string_view name) {
    if (name == "MenuMusic") {
        return MenuMusic();
    }
    if (name == "GameMusic") {
        return GameMusic();
    }
    return Effect(name);
}

} // namespace App
