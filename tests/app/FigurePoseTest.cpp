/*
 * Feeds hand-built motions to PoseOf and checks the joint values that come back. Zombie makes a
 * motion from a state name and a time, the tests then set the variant they need, and OverStride
 * sweeps one run cycle to find the extremes of a value. The expectations are largely comparisons
 * and loose bounds, so a pose can be retuned as long as the ranking of the variants and the signs
 * of the movements hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/FigurePose.h"

namespace App {
namespace {

using Engine::FigureKind;

// The variant fields keep their defaults, so a test that wants another run, death or throw sets it
// on the returned copy.
FigureMotion Zombie(std::string_view state, float time) {
    FigureMotion m;
    m.kind = FigureKind::Zombie;
    m.state = state;
    m.time = time;
    return m;
}

// The extremes of a pose value over one run stride.
struct Range {
    // The range starts inverted, so the first sample replaces both ends. Span means something only
    // after both ends have been fed.
    float low = 1e9f;
    float high = -1e9f;
    float Span() const { return high - low; }
};

// Takes 64 evenly spaced moments, so i = 16 is a quarter of the cycle. The cycle's end is left out
// because it is the same pose as its start.
template <typename Get> Range OverStride(int runType, Get get) {
    Range r;
    FigureMotion m = Zombie("Run", 0);
    m.runType = runType;
    for (int i = 0; i < 64; ++i) {
        m.time = RunCycleSeconds(runType) * static_cast<float>(i) / 64.0f;
        const float v = get(PoseOf(m));
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
    }
    return r;
}

TEST(FigurePose, TheFourRunsAreTellApartByCadenceSwayLeanAndWeight) {
    const auto legSwing = [](const FigurePose& p) { return p.legLeft.swing; };
    const auto roll = [](const FigurePose& p) { return p.roll; };
    const auto bob = [](const FigurePose& p) { return p.bob; };
    const auto lean = [](const FigurePose& p) { return p.lean; };
    // The sprint is the quickest and longest stride, leaning in furthest.
    for (int other : {0, 1, 3}) {
        SCOPED_TRACE(other);
        // The sprint's cycle must be more than 1.8 times shorter: against a cycle of 0.9 s it has
        // to stay under 0.5 s.
        EXPECT_LT(RunCycleSeconds(2), RunCycleSeconds(other) / 1.8f);
        EXPECT_GT(OverStride(2, legSwing).Span(), OverStride(other, legSwing).Span() * 1.5f);
        // The sprint's smallest lean is held against the other run's largest, so the two ranges
        // may not even touch.
        EXPECT_GT(OverStride(2, lean).low, OverStride(other, lean).high);
    }
    // The stagger lurches from side to side more than any other.
    for (int other : {0, 2, 3}) {
        EXPECT_GT(OverStride(1, roll).Span(), OverStride(other, roll).Span() * 2);
    }
    // The stomp bounces the body hardest.
    for (int other : {0, 1, 2}) {
        EXPECT_GT(OverStride(3, bob).Span(), OverStride(other, bob).Span());
    }
    // The shamble reaches forward with both arms; the sprint pumps them.
    FigureMotion shamble = Zombie("Run", 0.3f);
    EXPECT_GT(PoseOf(shamble).armLeft.swing, 60);
    EXPECT_GT(PoseOf(shamble).armRight.swing, 60);
    // Pumping is a movement, so the span over the stride is tested here and not the angle at one
    // moment.
    EXPECT_GT(OverStride(2, [](const FigurePose& p) { return p.armLeft.swing; }).Span(), 60);
}

TEST(FigurePose, AStrideRepeatsAndTheLegsSwingOppositeEachOther) {
    for (int runType = 0; runType < 4; ++runType) {
        SCOPED_TRACE(runType);
        // Starts away from time zero, so the repeat is checked in the middle of the movement.
        FigureMotion m = Zombie("Run", 0.37f);
        m.runType = runType;
        const FigurePose a = PoseOf(m);
        m.time += RunCycleSeconds(runType);
        const FigurePose b = PoseOf(m);
        EXPECT_NEAR(a.legLeft.swing, b.legLeft.swing, 1e-3f);
        EXPECT_NEAR(a.bob, b.bob, 1e-4f);
        EXPECT_NEAR(a.legLeft.swing, -a.legRight.swing, 1e-3f);
    }
}

TEST(FigurePose, APunchStrikesForwardAndComesBack) {
    // A negative swing is behind the body and a positive one in front, so the three moments catch
    // the arm drawn back, thrown forward and on its way down. With a strike of 90 the last one
    // must be below 60.
    const float windUp = PoseOf(Zombie("Punch", 0.28f)).armRight.swing;
    const float strike = PoseOf(Zombie("Punch", 0.47f)).armRight.swing;
    const float after = PoseOf(Zombie("Punch", 1.5f)).armRight.swing;
    EXPECT_LT(windUp, 0);
    EXPECT_GT(strike, 80);
    EXPECT_LT(after, strike - 30);
    EXPECT_GT(PoseOf(Zombie("Biting", 0.2f)).lean, 25);
}

TEST(FigurePose, TheTwoDeathsFallOppositeWaysAndEndLying) {
    FigureMotion back = Zombie("Death", 0);
    FigureMotion face = back;
    face.deathType = 1;
    // The sign of tip tells the side: negative falls on the back, positive on the face, and zero
    // is upright.
    EXPECT_FLOAT_EQ(PoseOf(back).tip, 0);
    back.time = face.time = 2;
    EXPECT_LT(PoseOf(back).tip, -80);
    EXPECT_GT(PoseOf(face).tip, 80);
    // Half way the fall is under way, not a jump.
    back.time = 0.5f;
    // A tip of -40 passes here, while a body still upright or already lying fails.
    EXPECT_GT(PoseOf(back).tip, -80);
    EXPECT_LT(PoseOf(back).tip, -10);
}

TEST(FigurePose, TheTwoThrowsUseDifferentSwings) {
    FigureMotion m = Zombie("Throw", 0);
    m.kind = FigureKind::Thrower;
    Range overSpread;
    Range sideSpread;
    Range overSwing;
    Range sideTwist;
    Range overTwist;
    for (int i = 0; i <= 40; ++i) {
        // Runs from 0 to 1.3 s with both ends included, so i = 20 is 0.65 s. Both throws are posed
        // at the same moment.
        m.time = 1.3f * static_cast<float>(i) / 40.0f;
        m.throwType = true;
        const FigurePose over = PoseOf(m);
        m.throwType = false;
        const FigurePose side = PoseOf(m);
        overSpread.low = std::min(overSpread.low, over.armRight.spread);
        overSpread.high = std::max(overSpread.high, over.armRight.spread);
        sideSpread.high = std::max(sideSpread.high, side.armRight.spread);
        overSwing.low = std::min(overSwing.low, over.armRight.swing);
        // The body may wind either way, so the size of the twist is compared without its sign.
        overTwist.high = std::max(overTwist.high, std::fabs(over.twist));
        sideTwist.high = std::max(sideTwist.high, std::fabs(side.twist));
    }
    // Overarm: the arm goes up behind the head. Sidearm: out to the side with the body winding round.
    EXPECT_LT(overSwing.low, -120);
    EXPECT_GT(sideSpread.high, overSpread.high + 40);
    EXPECT_GT(sideTwist.high, overTwist.high + 20);
    // Both end at rest.
    m.time = 3;
    EXPECT_NEAR(PoseOf(m).twist, 0, 1e-3f);
}

TEST(FigurePose, TheSurvivorBreathesRecoilsTwoWaysAndFalls) {
    FigureMotion idle;
    idle.kind = FigureKind::Survivor;
    idle.state = "Rifle Idle";
    Range breath;
    for (int i = 0; i < 64; ++i) {
        idle.time = 3.2f * static_cast<float>(i) / 64.0f;
        breath.low = std::min(breath.low, PoseOf(idle).lean);
        breath.high = std::max(breath.high, PoseOf(idle).lean);
    }
    // Bounded on both sides: the breath has to move the body, but only slightly.
    EXPECT_GT(breath.Span(), 1);
    EXPECT_LT(breath.Span(), 6);
    EXPECT_FLOAT_EQ(PoseOf(idle).recoil, 0);

    // The copy keeps the survivor's kind, so only the state, time and shot variant change from
    // here on.
    FigureMotion shot = idle;
    shot.state = "Shoot";
    shot.time = 0.03f;
    const FigurePose first = PoseOf(shot);
    shot.shootType = 1;
    const FigurePose second = PoseOf(shot);
    EXPECT_GT(first.recoil, 0.05f);
    // Both shots kick back equally far; what tells them apart is the turn of the body.
    EXPECT_FLOAT_EQ(first.recoil, second.recoil);
    EXPECT_GT(std::fabs(first.twist - second.twist), 5);
    shot.time = 0.6f;
    EXPECT_LT(PoseOf(shot).recoil, 0.01f);

    FigureMotion fall = idle;
    fall.state = "Falling";
    fall.time = 2;
    EXPECT_LT(PoseOf(fall).tip, -80);
}

TEST(FigurePose, AStateItDoesNotKnowStandsStill) {
    // The time is well past zero, so a movement started by mistake would show.
    const FigurePose p = PoseOf(Zombie("Dance", 1.7f));
    EXPECT_FLOAT_EQ(p.tip, 0);
    EXPECT_FLOAT_EQ(p.lean, 0);
    EXPECT_FLOAT_EQ(p.legLeft.swing, 0);
}

} // namespace
} // namespace App
