/*
 * Checks keyframe curves and the animator's state machine. Curve tests compare evaluated values
 * with results worked out by hand or from a known function. Animator tests share a small graph
 * built in the fixture, then set triggers and parameters or call Play and look at the current
 * state. Transitions are taken inside those calls, so most checks need no frame; scene frames
 * serve to advance the time in a state. Triggers and conditions left from earlier steps can still
 * act, so the order of calls within a test matters.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace {

using Engine::AnimationCurve;
using Engine::Animator;
using Key = AnimationCurve::Key;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A key is time, value, incoming slope and outgoing slope. The linear curve rises 20 over 4, a
    // slope of 5, so time 1 gives 10 + 5 = 15. With flat tangents the curve is 3t² - 2t³, which at
    // 0.25 is 0.1875 - 0.03125 = 0.15625. An infinite slope holds the left value until the next
    // key, and a NaN time gives the first key's value.
    const std::vector<Case> cases = {
        {"no keys", AnimationCurve(), 3, 0},
        {"one key before", AnimationCurve({{2, 7, 1, 1}}), -5, 7},
        {"one key after", AnimationCurve({{2, 7, 1, 1}}), 50, 7},
        {"linear middle", AnimationCurve::Linear(0, 10, 4, 30), 1, 15},
        {"clamped before", AnimationCurve::Linear(0, 10, 4, 30), -1, 10},
        {"clamped after", AnimationCurve::Linear(0, 10, 4, 30), 9, 30},
        {"flat tangents ease", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
        // Tangents are per unit of time: over a span of 2 an outgoing slope of 2 lifts the middle to 1.5.
        {"tangent scales with span", AnimationCurve({{0, 0, 0, 2}, {2, 2, 0, 0}}), 1, 1.5f},
        {"keys sorted on construction", AnimationCurve({{4, 30, 5, 5}, {0, 10, 5, 5}}), 1, 15},
        {"infinite tangent steps", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.9f, 1},
        {"exactly on a key", AnimationCurve({{0, 0, 0, 0}, {1, 4, 0, 0}, {2, 0, 0, 0}}), 1, 4},
        {"NaN time", AnimationCurve::Linear(0, 10, 4, 30), std::nanf(""), 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(k.curve.Evaluate(k.time), k.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, ManyKeysWithExactSlopesReproduceTheirFunction) {
    // A cubic Hermite segment is exact for a quadratic given its true slopes, so every lookup must land
    // in the right segment to match t squared.
    AnimationCurve curve;
    // Keys are added from the last to the first, so AddKey has to keep them in time order for the
    // lookup to work. The slope of t squared is 2t on both sides of each key.
    for (int i = 100; i >= 0; --i) {
        const float t = static_cast<float>(i) * 0.1f;
        curve.AddKey({t, t * t, 2 * t, 2 * t});
    }
    for (float t : {0.05f, 0.37f, 1.0f, 2.71f, 5.55f, 9.99f}) {
        EXPECT_NEAR(curve.Evaluate(t), t * t, 1e-3f) << t;
    }
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        log.SetEcho(false);
        animator.AddState("Idle");
        animator.AddState("Run");
        // The fields are the target state, the trigger, the parameter, its required value and the
        // source state. An empty source matches any state, so Run can also be entered from Run
        // itself.
        animator.AddTransition({"Run", "Run", "", 0, ""});
        animator.AddTransition({"Death", "Death", "", 0, ""});
        animator.AddTransition({"Idle", "Revive", "", 0, "Death"});
        // These two have no trigger and depend on a parameter alone. The bool Dead is matched as
        // the number 1.
        animator.AddTransition({"Fast", "", "RunType", 2, "Run"});
        animator.AddTransition({"Death", "", "Dead", 1, ""});
    }

    Engine::Log log;
    // Platform, scene and animator each build on the member before, so the declaration order has
    // to stay.
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"t", platform, 1};
    Animator& animator = scene.CreateObject("body").AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggersFireTheirTransitionsAndAreRecorded) {
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Run");
    EXPECT_EQ(animator.CurrentState(), "Run");
    animator.SetTrigger("Punch"); // no transition anywhere: only recorded
    EXPECT_EQ(animator.CurrentState(), "Run");
    // Counts requests, not state changes: the second Run is recorded although the state has the
    // same name before and after.
    animator.SetTrigger("Run");
    EXPECT_EQ(animator.TriggerCount("Run"), 2);
    EXPECT_EQ(animator.TriggerCount("Punch"), 1);
    EXPECT_EQ(animator.TriggerCount("Shoot"), 0);
    EXPECT_EQ(animator.LastTrigger(), "Run");
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionStaysSetUntilConsumedOrReset) {
    animator.SetTrigger("Run");
    animator.SetTrigger("Revive"); // only leads out of Death
    EXPECT_EQ(animator.CurrentState(), "Run");
    animator.SetTrigger("Death");
    EXPECT_EQ(animator.CurrentState(), "Idle"); // the waiting Revive took Death -> Idle at once

    animator.SetTrigger("Death");
    EXPECT_EQ(animator.CurrentState(), "Death"); // Revive was consumed
    animator.SetTrigger("Run");
    animator.SetTrigger("Revive");
    animator.ResetTrigger("Revive");
    // Run is left for Death as before, but with Revive reset nothing leads on to Idle.
    animator.SetTrigger("Death");
    EXPECT_EQ(animator.CurrentState(), "Death");
}

TEST_F(AnimatorTest, ParameterConditionsAreCheckedWhenSetAndOnEntry) {
    animator.SetInteger("RunType", 2); // only leads out of Run
    // The value is kept although no transition leaves Idle on it, which is what lets the next step
    // pass through Run.
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Run");
    EXPECT_EQ(animator.CurrentState(), "Fast"); // the condition already held on entering Run
    EXPECT_EQ(animator.GetInteger("RunType"), 2);

    animator.SetBool("Dead", true);
    EXPECT_EQ(animator.CurrentState(), "Death");
    EXPECT_TRUE(animator.GetBool("Dead"));
    EXPECT_FALSE(animator.GetBool("Unknown"));
    scene.Frame(0.5);
    animator.SetBool("Dead", true); // still true: the state is not restarted
    // A restart would have put the time back to zero after the half second that the frame added.
    EXPECT_GT(animator.TimeInState(), 0.0);
}

TEST_F(AnimatorTest, PlayJumpsToAStateWithoutATriggerAndConditionsStillApply) {
    animator.SetTrigger("Run");
    scene.Frame(0.5);
    animator.Play("Run"); // played again from its start
    EXPECT_EQ(animator.CurrentState(), "Run");
    // The frame had brought the time to 0.5, so zero shows that playing the current state restarts
    // it.
    EXPECT_EQ(animator.TimeInState(), 0.0);
    EXPECT_EQ(animator.TriggerCount("Run"), 1) << "playing is not a trigger";
    animator.Play("Death");
    animator.SetTrigger("Revive");
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetInteger("RunType", 2);
    animator.Play("Run");
    EXPECT_EQ(animator.CurrentState(), "Fast") << "a condition that holds on entry is taken";
}

TEST_F(AnimatorTest, TimeInStateRunsAtThePlaybackSpeedOfGameTime) {
    animator.SetSpeed(0.5f);
    for (int i = 0; i < 4; ++i) {
        scene.Frame(0.25);
    }
    // Four frames of 0.25 at half speed give 0.5.
    EXPECT_NEAR(animator.TimeInState(), 0.5, 1e-6);
    animator.SetTrigger("Run");
    EXPECT_EQ(animator.TimeInState(), 0.0);
    animator.SetSpeed(0);
    scene.Frame(0.25);
    EXPECT_EQ(animator.TimeInState(), 0.0);
    animator.SetSpeed(2);
    scene.GetTime().SetTimeScale(2);
    scene.Frame(0.25);
    // Playback speed and time scale multiply: 0.25 * 2 * 2 = 1. The time was still zero because
    // the frame before ran at speed 0.
    EXPECT_NEAR(animator.TimeInState(), 1.0, 1e-6);
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateWithParametersCleared) {
    animator.SetTrigger("Run");
    animator.SetInteger("RunType", 1);
    // Revive has no way out of Run, so it is still waiting when Rebind is called.
    animator.SetTrigger("Revive");
    animator.Rebind();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.GetInteger("RunType"), 0);
    animator.SetTrigger("Death");
    EXPECT_EQ(animator.CurrentState(), "Death"); // the pending Revive went with the rebind
    EXPECT_EQ(animator.TriggerCount("Run"), 1);  // what was asked stays on record

    // A named default replaces the first state added, also for rebinding.
    animator.SetDefaultState("Run");
    animator.Rebind();
    EXPECT_EQ(animator.CurrentState(), "Run");
}

TEST(AnimatorDefaultTest, TheCurrentStateFollowsTheDefaultUntilTheFirstTransition) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::Platform platform(Engine::Platform::Services{&log});
    Engine::Scene scene("t", platform, 1);
    Animator& animator = scene.CreateObject("a").AddComponent<Animator>();
    EXPECT_EQ(animator.CurrentState(), "");
    animator.AddTransition({"Shoot", "Shoot", "", 0, ""});
    // Adding a transition also makes its target a state. Being the first one, it becomes the
    // default and, with no transition taken yet, the current state.
    EXPECT_EQ(animator.CurrentState(), "Shoot");
    animator.SetDefaultState("Rifle Idle");
    EXPECT_EQ(animator.CurrentState(), "Rifle Idle");
    animator.SetTrigger("Shoot");
    // Once a transition has been taken, a new default no longer moves the current state.
    animator.SetDefaultState("Other");
    EXPECT_EQ(animator.CurrentState(), "Shoot");
}

} // namespace
