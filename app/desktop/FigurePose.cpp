#include "app/desktop/FigurePose.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

constexpr float TwoPi = 6.28318531f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 0 before `from`, 1 after `to`, smooth between.
float Window(float t, float from, float to) {
    return Smooth((t - from) / (to - from));
}

// Rises quickly to 1 and settles back to 0: a kick.
float Kick(float t, float rise, float settle) {
    if (t < 0) {
        return 0;
    }
    if (t < rise) {
        return t / rise;
    }
    return std::exp(-(t - rise) / settle);
}

FigurePose Standing() {
    FigurePose p;
    p.legLeft.spread = 4;
    p.legRight.spread = 4;
    p.armLeft.spread = 6;
    p.armRight.spread = 6;
    return p;
}

// Legs swing opposite each other; the knee bends as the leg comes through.
void Stride(FigurePose& p, float cycle, float swing, float knee) {
    const float s = std::sin(cycle * TwoPi);
    p.legLeft.swing = swing * s;
    p.legRight.swing = -swing * s;
    p.legLeft.bend = knee * std::max(0.0f, std::cos(cycle * TwoPi));
    p.legRight.bend = knee * std::max(0.0f, -std::cos(cycle * TwoPi));
}

FigurePose Run(const FigureMotion& m) {
    FigurePose p = Standing();
    const float cycle = m.time / RunCycleSeconds(m.runType) + m.phase;
    const float s = std::sin(cycle * TwoPi);
    const float bounce = std::fabs(std::sin(cycle * TwoPi));
    switch (m.runType) {
    case 1: // stagger: lurching from side to side on uneven steps, one arm dragging
        Stride(p, cycle, 22, 25);
        p.roll = 12 * s;
        p.lean = 6;
        p.headPitch = 15 + 8 * s;
        p.armRight = {70 + 10 * s, 12, 15};
        p.armLeft = {10 - 8 * s, 18, 5};
        p.bob = 0.012f * bounce;
        break;
    case 2: // sprint: long strides, pumping arms, leaning in
        Stride(p, cycle, 50, 70);
        p.lean = 24;
        p.headPitch = -12;
        p.armLeft = {-45 * s, 10, 85};
        p.armRight = {45 * s, 10, 85};
        p.bob = 0.035f * bounce;
        break;
    case 3: // heavy stomp: slow heavy steps that shake the whole body, arms hanging and swinging
        Stride(p, cycle, 28, 30);
        p.lean = 8;
        p.roll = 5 * s;
        p.armLeft = {-22 * s, 16, 20};
        p.armRight = {22 * s, 16, 20};
        p.bob = 0.05f * std::pow(bounce, 4.0f);
        p.headPitch = 10;
        break;
    default: // shamble: slow steps, both arms reaching for the survivor
        Stride(p, cycle, 24, 20);
        p.lean = 10;
        p.roll = 4 * s;
        p.armLeft = {80 + 6 * s, 8, 8};
        p.armRight = {80 - 6 * s, 8, 8};
        p.bob = 0.015f * bounce;
        break;
    }
    if (m.kind == Engine::FigureKind::Thrower) {
        // The grenade is carried ready in the right hand.
        p.armRight = {35, 14, 95};
    }
    return p;
}

FigurePose Punch(const FigureMotion& m) {
    FigurePose p = Standing();
    // Wind up, strike at 0.45 s, then come back to a guard.
    const float windUp = Window(m.time, 0, 0.3f) * (1 - Window(m.time, 0.3f, 0.45f));
    const float strike = Window(m.time, 0.3f, 0.45f) * (1 - Window(m.time, 0.6f, 0.9f));
    p.armRight = {50 - 90 * windUp + 45 * strike, 10, 90 * windUp + 10 * (1 - strike)};
    p.armLeft = {60, 10, 30};
    p.twist = -20 * windUp + 25 * strike;
    p.lean = 8 + 12 * strike;
    p.legRight.swing = -12;
    p.legLeft.swing = 12;
    return p;
}

FigurePose Biting(const FigureMotion& m) {
    FigurePose p = Standing();
    const float gnaw = std::sin((m.time + m.phase) * 9);
    p.lean = 35;
    p.headPitch = 25 + 12 * gnaw;
    p.armLeft = {65, 15, 45};
    p.armRight = {65, 15, 45};
    p.legLeft = {20, 4, 35};
    p.legRight = {-10, 4, 10};
    p.bob = -0.02f;
    return p;
}

FigurePose Death(const FigureMotion& m) {
    FigurePose p = Standing();
    const float fall = Window(m.time, 0.15f, 0.85f);
    if (m.deathType == 1) {
        // The knees give first, then the body falls on its face.
        const float buckle = Window(m.time, 0, 0.35f);
        p.legLeft.bend = p.legRight.bend = 70 * buckle * (1 - fall * 0.7f);
        p.drop = 0.18f * buckle * (1 - fall);
        p.tip = 88 * fall;
        p.armLeft = {60 + 90 * fall, 25, 20};
        p.armRight = {60 + 100 * fall, 20, 25};
        p.headPitch = -20 * fall;
    } else {
        // Thrown back: arms fly out and the body lands on its back.
        p.tip = -88 * fall;
        p.lean = -15 * Window(m.time, 0, 0.3f);
        p.armLeft = {-30 * fall, 70 * fall, 15};
        p.armRight = {-20 * fall, 80 * fall, 10};
        p.legLeft.swing = 25 * fall;
        p.legRight.bend = 30 * fall;
        p.headPitch = 20 * fall;
    }
    return p;
}

FigurePose Throw(const FigureMotion& m) {
    FigurePose p = Standing();
    const float back = Window(m.time, 0, 0.4f);
    const float release = Window(m.time, 0.45f, 0.7f);
    const float rest = Window(m.time, 0.9f, 1.3f);
    if (m.throwType) {
        // Overarm: the arm goes up behind the head and whips over.
        p.armRight = {(-160 * back + 230 * release) * (1 - rest) + 20 * rest, 15, 60 * back * (1 - release)};
        p.lean = (-12 * back + 25 * release) * (1 - rest);
        p.armLeft = {40 * back * (1 - rest), 10, 20};
    } else {
        // Sidearm: the body winds round and slings the grenade low from the side.
        p.armRight = {(-30 * back + 90 * release) * (1 - rest), (75 * back) * (1 - release) + 10, 20};
        p.twist = (-40 * back + 70 * release) * (1 - rest);
        p.armLeft = {30 * release * (1 - rest), 25 * back, 30};
    }
    p.legLeft.swing = 15 * (back + release) * (1 - rest);
    p.legRight.swing = -12 * (back + release) * (1 - rest);
    return p;
}

FigurePose SurvivorIdle(const FigureMotion& m) {
    FigurePose p = Standing();
    // Breathing: a slow rise of the chest and a small sway.
    const float breath = std::sin((m.time + m.phase * 3.2f) * TwoPi / 3.2f);
    p.bob = 0.004f * breath;
    p.lean = 2 + 1.5f * breath;
    p.roll = 1.2f * std::sin((m.time + m.phase * 5) * TwoPi / 5.1f);
    p.headPitch = 4 - 2 * breath;
    p.legLeft.spread = 8;
    p.legRight.spread = 8;
    return p;
}

FigurePose SurvivorShoot(const FigureMotion& m) {
    FigurePose p = Standing();
    const float kick = Kick(m.time, 0.03f, 0.07f);
    p.recoil = 0.09f * kick;
    p.legLeft = {12, 6, 6};
    p.legRight = {-14, 6, 4};
    if (m.shootType == 1) {
        // The second shot turns the shoulders and jerks the head.
        p.twist = 4 + 7 * kick;
        p.lean = 4 - 5 * kick;
        p.headPitch = -8 * kick;
        p.roll = 3 * kick;
    } else {
        p.twist = 4 - 5 * kick;
        p.lean = 6 - 8 * kick;
        p.headPitch = 4 - 4 * kick;
    }
    return p;
}

FigurePose SurvivorFalling(const FigureMotion& m) {
    FigurePose p = Standing();
    const float buckle = Window(m.time, 0, 0.4f);
    const float fall = Window(m.time, 0.25f, 1.0f);
    p.legLeft.bend = p.legRight.bend = 60 * buckle * (1 - 0.6f * fall);
    p.drop = 0.15f * buckle * (1 - fall);
    p.tip = -86 * fall;
    p.headPitch = 25 * fall;
    return p;
}

} // namespace

float RunCycleSeconds(int runType) {
    switch (runType) {
    case 1:
        return 1.3f;
    case 2:
        return 0.5f;
    case 3:
        return 1.0f;
    default:
        return 1.1f;
    }
}

FigurePose PoseOf(const FigureMotion& m) {
    if (m.kind == Engine::FigureKind::Survivor) {
        if (m.state == "Shoot") {
            return SurvivorShoot(m);
        }
        if (m.state == "Falling") {
            return SurvivorFalling(m);
        }
        return SurvivorIdle(m);
    }
    if (m.state == "Run") {
        return Run(m);
    }
    if (m.state == "Death") {
        return Death(m);
    }
    if (m.state == "Punch") {
        return Punch(m);
    }
    if (m.state == "Biting") {
        return Biting(m);
    }
    if (m.state == "Throw") {
        return Throw(m);
    }
    return Standing();
}

} // namespace App
