#pragma once

#include <string_view>

#include "platform/Visual.h"

namespace App {

// What a figure is doing, as its Animator says: the state's name, the seconds spent in it (already
// scaled by the animator's speed, so a paralysed zombie stands frozen) and the parameters that pick a
// variant. `phase` (0 to 1) keeps a crowd from marching in step.
struct FigureMotion {
    Engine::FigureKind kind = Engine::FigureKind::Zombie;
    std::string_view state;
    float time = 0;
    int runType = 0;   // 0 shamble, 1 stagger, 2 sprint, 3 heavy stomp
    int deathType = 0; // 0 falls on its back, 1 on its face
    int shootType = 0; // the two shot animations
    bool throwType = false;
    float phase = 0;
};

// One limb's angles in degrees: swing forward (+) or back about the shoulder or hip, spread outward, and
// the bend of the elbow (forward) or knee (back).
struct LimbPose {
    float swing = 0;
    float spread = 0;
    float bend = 0;
};

// A whole figure's pose, relative to standing straight with the arms down. Lengths are in body heights.
struct FigurePose {
    float bob = 0;   // the hips rise
    float drop = 0;  // the hips sink toward the ground (a fall)
    float lean = 0;  // the torso pitches forward (degrees)
    float roll = 0;  // the torso rolls to its right
    float twist = 0; // the torso turns to its right
    float headPitch = 0;
    float tip = 0; // the whole body tips about the feet: + on its face, - on its back
    LimbPose armLeft, armRight, legLeft, legRight;
    float recoil = 0; // metres the rifle kicks back into the shoulder
};

// The pose of a figure; a state it does not know is drawn standing.
FigurePose PoseOf(const FigureMotion& motion);
// Seconds of one stride of each run variant.
float RunCycleSeconds(int runType);

} // namespace App
