/*
 * Maps a tween's time fraction to an eased fraction, with one formula per Ease value. The two
 * early returns leave the formulas only t strictly between 0 and 1. The Back and Elastic curves
 * pass outside that range on the way, so callers must accept results below 0 or above 1.
 */
#pragma once

#include <cmath>

#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine::tween {

// The eased fraction of a tween's time; inline, as every step of every tween calls it.
inline float Curve(Ease ease, float t) {
    // Exact ends whatever the curve's arithmetic does near them; NaN counts as the start.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float halfPi = Mathf::Pi / 2.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return -(std::cos(Mathf::Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        // Mirrors the first half: at t = 0.75, u is 0.5 and the result is 1 - 0.125 / 2 = 0.9375.
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
    }
    case Ease::OutBounce: {
        // Four parabolas that meet at 1, since n1 is d1 squared; each later one is shifted to its
        // own low point. t = 0.5 becomes about -0.045 and gives 0.0156 + 0.75 = 0.7656.
        constexpr float n1 = 7.5625f;
        constexpr float d1 = 2.75f;
        if (t < 1.0f / d1) {
            return n1 * t * t;
        }
        if (t < 2.0f / d1) {
            t -= 1.5f / d1;
            return n1 * t * t + 0.75f;
        }
        if (t < 2.5f / d1) {
            t -= 2.25f / d1;
            return n1 * t * t + 0.9375f;
        }
        t -= 2.625f / d1;
        return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic: {
        constexpr float c4 = 2.0f * Mathf::Pi / 3.0f;
        // Swings around 1 with a shrinking amplitude: t = 0.1 gives 0.5 * sin(30 degrees) + 1 =
        // 1.25.
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    }
    }
    return t;
}

} // namespace Engine::tween
