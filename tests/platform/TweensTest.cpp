/*
 * Exercises the tween system by feeding it time steps by hand and checking the values, callbacks
 * and handle states that come out. Most fixture tests start tweens on a Tweens object of their
 * own, which stands still until Update is given a step, so each step size decides exactly where a
 * tween should be. Tests that depend on the game clock or on object destruction use the scene's
 * own Tweens instead and advance it through Frame. Setters write into locals captured by
 * reference, often preset to -1, a value outside the tweened range, so that an untouched target
 * shows up. Exact comparisons are used where an end value must be hit without rounding, tolerances
 * where a value is interpolated.
 */
#include "platform/Tweens.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Engine {
namespace {

// Not exactly representable in float, so sums of many frames drift slightly from the ideal time.
// Several tests below lean on that drift.
constexpr float Frame = 1.0f / 60.0f;

// Members are built in declaration order and destroyed in reverse: the log has to exist before the
// scope and the platform that take it, and the platform before the scene. The tweens come last, so
// they go first, while the transforms they may still point to are alive.
class TweensTest : public ::testing::Test {
protected:
    TweensTest() : _scope(_log), _platform(Platform::Services{&_log}), _scene("t", _platform, 1) {
        _log.SetEcho(false);
    }

    // Game time and real time advance together unless a test says otherwise.
    void Run(float seconds, float dt = Frame) {
        // The small tolerance stops rounding in t from adding a step. Run(0.25, 0.125) makes
        // exactly two steps; when the step does not divide the time, the last one runs past it, so
        // Run(0.6, 0.013) makes 47.
        for (float t = 0; t < seconds - 1e-6f; t += dt) {
            _tweens.Update(dt, dt);
        }
    }

    // The object belongs to the scene, so the returned reference stays usable for the whole test.
    // Tests call this repeatedly with the default name, so names need not be unique.
    Transform& NewTransform(const std::string& name = "o") {
        return _scene.CreateObject(name).GetTransform();
    }

    Log _log;
    ScopedLog _scope;
    Platform _platform;
    Scene _scene;
    // Separate from the Tweens that the scene returns from GetTweens. Frame does not advance this
    // one, and Update here leaves the scene's tweens alone.
    Tweens _tweens;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which needs the curves to be contiguous from Linear to OutElastic.
    // A curve placed outside those two would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Compared exactly, because a tween can only land on its precise start and end if the
        // curve gives a true 0 and 1 there.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << e;
        // Times outside 0 to 1 are clamped, so even the overshooting curves rest at their ends.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values come from the usual formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine at 0.5 is the sine of 45 degrees,
    // 0.70711.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 0.5f, 0.70711f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    }
    // Back curves overshoot, elastic rings past the end.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST_F(TweensTest, ValueTweensReachTheirEndExactlyWithAnyEase) {
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic};
    for (Ease ease : eases) {
        float f = 0;
        int32_t i = 0;
        Vector3 v;
        Color c;
        // Ends such as 0.7 have no exact float form, and start + (end - start) * 1 may round to a
        // neighbour. The exact checks below therefore require the last step to deliver the given
        // end itself, for every value type.
        _tweens.Float(0.1f, 0.7f, 0.5f, [&f](float x) { f = x; }).SetEase(ease);
        _tweens.Int(-3, 1000001, 0.5f, [&i](int32_t x) { i = x; }).SetEase(ease);
        _tweens.Vector({0.1f, 0.2f, 0.3f}, {1.7f, -2.9f, 3.1f}, 0.5f, [&v](Vector3 x) { v = x; })
            .SetEase(ease);
        _tweens.ColorTo(Color::Black(), Color{0.3f, 0.6f, 0.9f, 0.1f}, 0.5f, [&c](Color x) { c = x; })
            .SetEase(ease);
        // 0.013 does not divide 0.5: step 38 reaches 0.494 and step 39 reaches 0.507, so the last
        // step has to be cut at the end and not extrapolated.
        Run(0.6f, 0.013f);
        EXPECT_EQ(f, 0.7f);
        EXPECT_EQ(i, 1000001);
        EXPECT_EQ(v, (Vector3{1.7f, -2.9f, 3.1f}));
        EXPECT_EQ(c, (Color{0.3f, 0.6f, 0.9f, 0.1f}));
        // Finished tweens leave the active count, so the next ease starts with none left over.
        EXPECT_EQ(_tweens.ActiveCount(), 0);
    }
}

TEST_F(TweensTest, ATweenEndsOnTheFrameItsTimeIsUpEvenWhenFloatStepsFallShort) {
    // Ninety frames of 1/60 s summed in float make 1.4999999; the tween must still end on the ninetieth,
    // before a delayed call of the same length started a frame later.
    std::vector<std::string> order;
    float value = 0;
    _tweens.Float(0, 1, 1.5f, [&](float v) { value = v; }).OnComplete([&] { order.emplace_back("tween"); });
    // Only the tween gets this step. After frame 90 it has had ninety steps and the call only
    // eighty-nine, which is why the call has to wait for the extra update below.
    _tweens.Update(Frame, Frame);
    _tweens.DelayedCall(1.5f, [&] { order.emplace_back("call"); });
    for (int frame = 2; frame <= 90; ++frame) {
        _tweens.Update(Frame, Frame);
    }
    EXPECT_EQ(order, std::vector<std::string>{"tween"});
    EXPECT_EQ(value, 1.0f);
    _tweens.Update(Frame, Frame);
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "call"}));
}

TEST_F(TweensTest, LinearValueIsInterpolatedAndRelativeEndIsAnOffset) {
    float f = 0;
    // A quarter of the way from 2 to 6 is 3. The second tween has the same arguments, but
    // SetRelative makes the 6 an offset, so it ends at 2 + 6 = 8.
    TweenHandle h = _tweens.Float(2, 6, 2, [&f](float x) { f = x; }).SetEase(Ease::Linear);
    float g = 0;
    _tweens.Float(2, 6, 2, [&g](float x) { g = x; }).SetEase(Ease::Linear).SetRelative();
    _tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(f, 3);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(h.Duration(), 2);
    _tweens.Update(1.5f, 1.5f);
    EXPECT_EQ(f, 6);
    EXPECT_EQ(g, 8);
}

TEST_F(TweensTest, FinalStepThenOnUpdateThenOnComplete) {
    std::vector<std::string> calls;
    TweenHandle h =
        _tweens.Float(0, 1, 0.1f, [&calls](float x) { calls.push_back("set " + std::to_string(x)); });
    h.OnUpdate([&calls] { calls.push_back("update"); });
    // Asks the handle from inside its own completion: the tween must already count as ended when
    // OnComplete runs, so a callback can tell that it is over.
    h.OnComplete([&calls, &h] { calls.push_back(h.IsActive() ? "complete (active)" : "complete"); });
    // A step ten times the duration still gives one setter call, with the end value, and one
    // update.
    _tweens.Update(1, 1);
    const std::vector<std::string> expected{"set " + std::to_string(1.0f), "update", "complete"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItRuns) {
    Transform& t = NewTransform();
    TweenHandle h = _tweens.MoveLocal(t, {10, 0, 0}, 1).SetDelay(1).SetEase(Ease::Linear);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(t.LocalPosition(), Vector3::Zero());
    // Elapsed leaves the delay out, so it stays at zero while the tween waits.
    EXPECT_EQ(h.Elapsed(), 0);
    t.SetLocalPosition({4, 0, 0}); // moved by someone else while the tween waits
    // Half of this step uses up the rest of the delay and the other half goes into the move: from
    // 4, half way to 10 is 7. A start taken at creation would give 5.
    _tweens.Update(1.0f, 1.0f);    // 0.5 s into the move
    EXPECT_NEAR(t.LocalPosition().x, 7, 1e-5f);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(t.LocalPosition(), (Vector3{10, 0, 0}));
}

TEST_F(TweensTest, DelayedCallFiresOnceOnTheNextUpdateOrWhenDue) {
    int now = 0;
    int later = 0;
    std::vector<std::string> order;
    _tweens.DelayedCall(0, [&now] { ++now; });
    EXPECT_EQ(now, 0); // never inside the call that creates it
    _tweens
        .DelayedCall(0.5f,
                     [&later, &order] {
                         ++later;
                         order.push_back("call");
                     })
        .OnComplete([&order] { order.push_back("complete"); });
    // A step of zero length is enough to fire a call with no delay, while the 0.5 s call keeps
    // waiting.
    _tweens.Update(0, 0);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 0);
    // Time beyond the end is dropped when there are no loops: 100 s holds the delay 200 times, yet
    // the call runs once, and before its OnComplete.
    _tweens.Update(100, 100); // covers the delay many times over
    _tweens.Update(100, 100);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "complete"}));
}

TEST_F(TweensTest, TweensDueTogetherEndInTheSameFrameInStartOrder) {
    Transform& t = NewTransform();
    std::vector<std::string> order;
    _tweens.MoveLocal(t, {1, 0, 0}, 1.5f).OnComplete([&order] { order.push_back("move"); });
    _tweens.DelayedCall(1.5f, [&order] { order.push_back("call"); });
    // Three loops of 0.5 s reach the same 1.5 s by another route, carrying the remainder from loop
    // to loop. Rounding along the way must not push this tween a frame later than the two that run
    // straight through.
    _tweens.Float(0, 1, 0.5f, [](float) {}).SetLoops(3).OnComplete([&order] { order.push_back("loops"); });
    // Stops at the first frame in which anything completes, so finding all three entries proves
    // they ended in that same frame. The limit of 200 keeps a tween that never ends from hanging
    // the test.
    for (int frame = 0; frame < 200 && order.empty(); ++frame) {
        _tweens.Update(Frame, Frame);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"move", "call", "loops"}));
}

TEST_F(TweensTest, RealTimeTweensRunWhileTheGameClockIsStopped) {
    // The time scale acts on what the scene's Frame passes on, so this test has to use the scene's
    // tweens and not the fixture's.
    _scene.GetTime().SetTimeScale(0);
    float game = 0;
    float real = 0;
    int gameCalls = 0;
    int realCalls = 0;
    Tweens& tweens = _scene.GetTweens();
    tweens.Float(0, 1, 1, [&game](float x) { game = x; }).SetEase(Ease::Linear);
    tweens.Float(0, 1, 1, [&real](float x) { real = x; }).SetEase(Ease::Linear).SetRealTime();
    tweens.DelayedCall(0.5f, [&gameCalls] { ++gameCalls; });
    // The last argument puts the call on real time, as SetRealTime does for the value tween above.
    tweens.DelayedCall(
        0.5f, [&realCalls] { ++realCalls; }, true);
    // 45 frames are 0.75 s of real time and no game time, so the real call is past its 0.5 s while
    // the game call has not begun to count.
    for (int i = 0; i < 45; ++i) {
        _scene.Frame(Frame);
    }
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    _scene.GetTime().SetTimeScale(2);
    // At double speed 15 frames give 0.5 s of game time: half way for the game tween, and just
    // enough for the game call.
    for (int i = 0; i < 15; ++i) {
        _scene.Frame(Frame);
    }
    EXPECT_NEAR(game, 0.5f, 1e-4f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweensTest, LoopsPlayByTheirType) {
    struct Case {
        LoopType type;
        int loops;
        float midValue; // 1.25 s in
        float endValue; // after the last loop
    };
    // At 1.25 s the second loop is a quarter done: Restart gives 0.25, Yoyo runs backward to 0.75,
    // and Incremental builds on the first loop for 1.25. An even number of yoyo loops ends at the
    // start value, an odd number at the end value.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 1},
        {LoopType::Yoyo, 2, 0.75f, 0},
        {LoopType::Yoyo, 3, 0.75f, 1},
        {LoopType::Incremental, 3, 1.25f, 3},
    };
    for (const Case& c : cases) {
        float v = -1;
        int completes = 0;
        TweenHandle h = _tweens.Float(0, 1, 1, [&v](float x) { v = x; })
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&completes] { ++completes; });
        // Steps of 0.125 are exact in binary, so ten of them make precisely 1.25 s.
        Run(1.25f, 0.125f);
        EXPECT_NEAR(v, c.midValue, 1e-5f) << static_cast<int>(c.type) << " x" << c.loops;
        // Runs well past the last loop, to show that the end value stays and OnComplete does not
        // come again.
        Run(5, 0.125f);
        EXPECT_EQ(v, c.endValue) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());

        // One big step lands on the same end.
        v = -1;
        // No ease is set here, since the end of a loop does not depend on the curve.
        _tweens.Float(0, 1, 1, [&v](float x) { v = x; }).SetLoops(c.loops, c.type);
        _tweens.Update(50, 50);
        EXPECT_EQ(v, c.endValue);
    }
}

TEST_F(TweensTest, EndlessLoopsCarryTheRemainderAndCompleteAtTheEndOfTheCurrentLoop) {
    float v = -1;
    int completes = 0;
    TweenHandle h = _tweens.Float(0, 1, 1, [&v](float x) { v = x; })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&completes] { ++completes; });
    // Three whole loops are used up and 0.25 s is carried into the fourth, where going backward
    // from 1 gives 0.75.
    _tweens.Update(3.25f, 3.25f); // fourth loop, which plays backward
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    EXPECT_NEAR(h.Elapsed(), 0.25f, 1e-5f);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    EXPECT_TRUE(h.IsActive());
    // An endless tween has no last loop, so completion settles for the end of the loop it is in.
    h.Kill(true);
    EXPECT_EQ(v, 0); // the end of a backward loop is the start value
    EXPECT_EQ(completes, 1);

    int calls = 0;
    TweenHandle repeating = _tweens.DelayedCall(1, [&calls] { ++calls; }).SetLoops(-1);
    // The two steps bring the clock to 0.5 and then 1.5, which fires once and keeps 0.5. The later
    // 0.6 makes 1.1, which fires again and leaves 0.1.
    _tweens.Update(0.5f, 0.5f);
    _tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(calls, 1);
    _tweens.Update(0.6f, 0.6f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(repeating.Elapsed(), 0.1f, 1e-5f);
}

TEST_F(TweensTest, PauseHoldsAndPlayResumesWhereItWas) {
    float v = 0;
    TweenHandle h = _tweens.Float(0, 1, 1, [&v](float x) { v = x; }).SetEase(Ease::Linear);
    _tweens.Update(0.25f, 0.25f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // Time passed to a paused tween is lost, not saved up: after Play the value goes on from 0.25
    // and not from the end. A paused tween is still active, so its handle keeps working.
    _tweens.Update(10, 10);
    EXPECT_NEAR(v, 0.25f, 1e-6f);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    _tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
}

TEST_F(TweensTest, RestartRewindsTweensAndSequencesToTheirCapturedStart) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 0, 0});
    TweenHandle h = _tweens.MoveLocal(t, {3, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    _tweens.Update(1, 1);
    // The tween is half way, at x = 2, when it is rewound. Restart writes the captured start at
    // once, without waiting for an update.
    h.Restart();
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 0, 0}));
    _tweens.Update(0.25f, 0.25f); // the delay is not waited again
    // A quarter of the way from 1 to 3 is 1.5. Had the 0.5 s delay been waited again, x would
    // still be 1.
    EXPECT_NEAR(t.LocalPosition().x, 1.5f, 1e-5f);

    float a = -1, b = -1;
    TweenHandle seq = _tweens.Sequence();
    seq.Append(_tweens.Float(0, 1, 1, [&a](float x) { a = x; }).SetEase(Ease::Linear))
        .Append(_tweens.Float(0, 1, 1, [&b](float x) { b = x; }).SetEase(Ease::Linear));
    _tweens.Update(1.5f, 1.5f);
    // At 1.5 s the first child is done and the second is half way. Rewinding has to put both back
    // to 0, and the second must then stay there until its turn comes again.
    seq.Restart();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0);
}

TEST_F(TweensTest, KillWithAndWithoutCompletion) {
    Transform& t = NewTransform();
    std::vector<std::string> calls;
    TweenHandle quiet = _tweens.MoveLocal(t, {5, 0, 0}, 1)
                            .OnUpdate([&calls] { calls.push_back("quiet update"); })
                            .OnComplete([&calls] { calls.push_back("quiet complete"); });
    _tweens.Update(0.5f, 0.5f);
    const Vector3 halfway = t.LocalPosition();
    // Drops the updates recorded before the kill, so that the later check for emptiness speaks
    // only of what happens after it.
    calls.clear();
    quiet.Kill();
    _tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(t.LocalPosition(), halfway);
    EXPECT_TRUE(calls.empty());

    // Completion before its delay is over still takes the start, jumps to the end and completes.
    Transform& u = NewTransform();
    TweenHandle loud = _tweens.Scale(u, {2, 2, 2}, 1)
                           .SetDelay(5)
                           .OnUpdate([&calls] { calls.push_back("update"); })
                           .OnComplete([&calls] { calls.push_back("complete"); });
    loud.Complete();
    EXPECT_EQ(u.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete"}));
    EXPECT_FALSE(loud.IsActive());

    calls.clear();
    // Completing a delayed call early runs the call itself as well as its OnComplete; to cancel
    // it, Kill has to be used without true.
    _tweens.DelayedCall(10, [&calls] { calls.push_back("call"); })
        .OnComplete([&calls] { calls.push_back("complete"); })
        .Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"call", "complete"}));
}

TEST_F(TweensTest, HandlesAreInertAfterTheEndAndAfterTheirSlotIsReused) {
    // A default handle refers to no tween. Every call on it must do nothing, and setters must
    // still return something to chain on.
    TweenHandle none;
    none.Kill(true);
    none.Pause();
    none.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());

    float a = 0;
    TweenHandle old = _tweens.Float(0, 1, 0.1f, [&a](float x) { a = x; });
    _tweens.Update(1, 1);
    ASSERT_FALSE(old.IsActive());

    // The next tween takes the freed slot; the stale handle must not reach it.
    float b = 0;
    int completes = 0;
    TweenHandle fresh = _tweens.Float(0, 1, 1, [&b](float x) { b = x; }).SetEase(Ease::Linear);
    fresh.OnComplete([&completes] { ++completes; });
    old.Pause();
    // Adds 100, so that a callback wrongly attached to the new tween would be visible in the final
    // count of 1.
    old.SetDelay(100).SetLoops(-1).SetEase(Ease::InBack).OnComplete([&completes] { completes += 100; });
    old.Kill();
    old.Restart();
    EXPECT_FALSE(old.IsActive());
    // The two differ although they share a slot, so a handle has to hold more than the slot's
    // position.
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(old.Elapsed(), 0);
    EXPECT_EQ(old.Duration(), 0);
    // Shows that the stale Pause and Kill did nothing. The value of 0.5 after the next step does
    // the same for the stale delay and ease.
    EXPECT_TRUE(fresh.IsPlaying());
    _tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-6f);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweensTest, KillingFromCallbacksIsSafe) {
    // Itself from OnUpdate: no completion.
    int completes = 0;
    // Declared before it is assigned, because the callback needs a variable to refer to. That
    // works since no callback runs before the next update.
    TweenHandle self;
    self = _tweens.Float(0, 1, 1, [](float) {}).OnUpdate([&self] { self.Kill(); }).OnComplete([&completes] {
        ++completes;
    });
    _tweens.Update(0.1f, 0.1f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(completes, 0);

    // Itself with completion from OnUpdate: completes once, no recursion.
    int updates = 0;
    TweenHandle finisher;
    finisher = _tweens.Float(0, 1, 1, [](float) {})
                   .OnUpdate([&finisher, &updates] {
                       ++updates;
                       // Completing a tween runs OnUpdate as part of its final step, so doing it
                       // from OnUpdate could call itself without end. The single count of updates
                       // shows that the inner round is skipped.
                       finisher.Kill(true);
                   })
                   .OnComplete([&completes] { ++completes; });
    _tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 1);

    // Others, before and after it in the frame, and itself again from OnComplete.
    float before = 0;
    float after = 0;
    TweenHandle first = _tweens.Float(0, 1, 1, [&before](float x) { before = x; }).SetEase(Ease::Linear);
    TweenHandle killer;
    TweenHandle last;
    // Start order decides who has moved already: when this completes in the second update, the
    // first tween has had its step for the frame and the last one has not. Both must end cleanly,
    // the last with its end value written by the Kill itself.
    killer = _tweens.Float(0, 1, 0.2f, [](float) {}).OnComplete([&] {
        first.Kill();
        last.Kill(true);
        // By now the killer counts as ended, so this does nothing. Otherwise its completion would
        // start itself over.
        killer.Kill(true);
    });
    last = _tweens.Float(0, 1, 1, [&after](float x) { after = x; });
    _tweens.Update(0.1f, 0.1f);
    _tweens.Update(0.1f, 0.1f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(last.IsActive());
    EXPECT_EQ(after, 1);
    const float frozen = before;
    _tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(before, frozen);
    EXPECT_EQ(_tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, CallbacksMayStartManyTweensAndTheyBeginOnTheNextUpdate) {
    std::vector<float> values(500, -1);
    // The setters hold a reference to the vector and an index, so the vector must keep its size
    // and outlive the tweens.
    _tweens.DelayedCall(0, [this, &values] {
        for (size_t i = 0; i < values.size(); ++i) {
            _tweens.Float(0, 1, 1, [&values, i](float x) { values[i] = x; }).SetEase(Ease::Linear);
        }
    });
    _tweens.Update(0.5f, 0.5f); // grows the pool from inside a callback
    // The new tweens get nothing of the step in which they were made, not even a setter call with
    // the start value. The delayed call itself is gone, which leaves exactly 500.
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(_tweens.ActiveCount(), 500);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(values[0], 0.5f, 1e-6f);
    EXPECT_NEAR(values[499], 0.5f, 1e-6f);
}

TEST_F(TweensTest, SequencePlacesAppendJoinInsertIntervalAndCallback) {
    float a = -1, b = -1, c = -1, d = -1;
    std::vector<std::string> events;
    // Takes a pointer to the target, copied into the setter, so the helper's own parameter may go
    // out of scope. The target must outlive the tween.
    auto linear = [this](float* out, float duration) {
        return _tweens.Float(0, 1, duration, [out](float x) { *out = x; }).SetEase(Ease::Linear);
    };
    TweenHandle seq = _tweens.Sequence();
    // The timeline is: a from 0 to 1, b from 1 to 2, c joined to b's start from 1 to 1.5, d from
    // 0.25 to 0.75, an empty stretch to 2.5 and the callback there. Join and Insert add no length
    // here, since both end inside what is already placed.
    seq.Append(linear(&a, 1))
        .Append(linear(&b, 1))
        .Join(linear(&c, 0.5f))
        .Insert(0.25f, linear(&d, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&events] { events.push_back("callback"); });
    seq.OnComplete([&events] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    _tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // Not reached yet, so not even its start value has been written.
    EXPECT_EQ(b, -1);
    EXPECT_NEAR(d, 0.5f, 1e-5f);
    _tweens.Update(0.75f, 0.75f); // 1.25 s
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 1);
    // b is 0.25 s into its one second, while c, begun at the same moment but half as long, is half
    // done.
    EXPECT_NEAR(b, 0.25f, 1e-5f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    _tweens.Update(0.75f, 0.75f); // 2.0 s: inside the interval
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(events.empty());
    _tweens.Update(0.5f, 0.5f);
    // A callback at the very end still comes before the sequence's own completion.
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(_tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, SequenceChildrenDoNotRunOnTheirOwnAndTakeTheirStartWhenReached) {
    Transform& box = NewTransform();
    box.SetLocalPosition({0, 10, 0});
    TweenHandle fall = _tweens.MoveLocal(box, {0, 0, 0}, 1).SetEase(Ease::Linear);
    TweenHandle bounce = _tweens.MoveLocal(box, {0, 2, 0}, 0.5f).SetEase(Ease::Linear);
    TweenHandle settle = _tweens.MoveLocal(box, {0, 0, 0}, 0.25f).SetEase(Ease::Linear);
    int landed = 0;
    TweenHandle seq = _tweens.Sequence();
    seq.Append(fall).AppendCallback([&landed] { ++landed; }).Append(bounce).Append(settle);
    // The children were made as ordinary tweens, yet the sequence now owns their clock. Pausing it
    // must hold them too.
    seq.Pause();
    _tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(box.LocalPosition(), (Vector3{0, 10, 0})); // paused with its sequence
    seq.Play();
    _tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(box.LocalPosition().y, 5, 1e-4f);
    _tweens.Update(0.75f, 0.75f); // 1.25 s: half way up the bounce, from where the fall ended
    // Half way from 0 to 2 is 1. Had the bounce taken its start when it was created, at y = 10, it
    // would be at 6.
    EXPECT_NEAR(box.LocalPosition().y, 1, 1e-4f);
    EXPECT_EQ(landed, 1);
    _tweens.Update(0.375f, 0.375f); // 1.625 s: half way down
    // The settle runs from 1.5 to 1.75 s, so it is half way from 2 down to 0.
    EXPECT_NEAR(box.LocalPosition().y, 1, 1e-4f);
    _tweens.Update(1, 1);
    EXPECT_EQ(box.LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(fall.IsActive());
}

TEST_F(TweensTest, SequenceLoopsReplayTheirChildrenAndBigStepsFinishThem) {
    float v = -1;
    int callbacks = 0;
    int childCompletes = 0;
    TweenHandle seq = _tweens.Sequence();
    seq.Append(_tweens.Float(0, 1, 1, [&v](float x) { v = x; })
                   .SetEase(Ease::Linear)
                   .OnComplete([&childCompletes] { ++childCompletes; }))
        .AppendCallback([&callbacks] { ++callbacks; })
        .SetLoops(3);
    // Ends the first loop and plays half of the second, so the callback has run once and the child
    // is at 0.5 again.
    _tweens.Update(1.5f, 1.5f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_EQ(callbacks, 1);
    _tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_EQ(callbacks, 2);
    // A child completes once per loop of its sequence, not once in its lifetime.
    EXPECT_EQ(childCompletes, 2);
    // Only half of the third loop is left. The large step finishes it once, with no further rounds
    // for the time left over.
    _tweens.Update(10, 10);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_FALSE(seq.IsActive());

    // A yoyo sequence plays its children backward on the odd loops and ends where it began.
    v = -1;
    TweenHandle yoyo = _tweens.Sequence();
    yoyo.Append(_tweens.Float(0, 1, 1, [&v](float x) { v = x; }).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    _tweens.Update(1.25f, 1.25f);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    _tweens.Update(1, 1);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweensTest, KillingASequenceEndsItsChildrenAndCompletionFinishesThem) {
    float a = -1, b = -1;
    std::vector<std::string> events;
    TweenHandle first = _tweens.Float(0, 1, 1, [&a](float x) { a = x; });
    TweenHandle second = _tweens.Float(0, 1, 1, [&b](float x) { b = x; }).OnComplete([&events] {
        events.push_back("second");
    });
    TweenHandle seq = _tweens.Sequence();
    seq.Append(first).Append(second).OnComplete([&events] { events.push_back("sequence"); });
    _tweens.Update(0.5f, 0.5f);
    // At 0.5 s the first child is half done and the second has not begun. Both are brought to
    // their ends, and the child's completion comes before that of the sequence.
    seq.Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"second", "sequence"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());

    TweenHandle other = _tweens.Sequence();
    TweenHandle child = _tweens.Float(0, 1, 1, [](float) {});
    other.Append(child);
    // Without completion the child ends too, although it never played. A child cannot outlive its
    // sequence.
    other.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(_tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, SequenceRefusesWhatItCannotPlay) {
    TweenHandle running = _tweens.Float(0, 1, 1, [](float) {});
    _tweens.Update(0.1f, 0.1f);
    TweenHandle seq = _tweens.Sequence();
    seq.Append(running); // already playing on its own
    seq.Append(seq);     // itself
    TweenHandle plain = _tweens.Float(0, 1, 1, [](float) {});
    plain.Append(_tweens.Float(0, 1, 1, [](float) {})); // not a sequence
    // Each refused call logs one error and changes nothing: the sequence stays empty and the
    // running tween carries on by itself.
    EXPECT_EQ(_log.ErrorLines().size(), 3u);
    EXPECT_EQ(seq.Duration(), 0);
    EXPECT_TRUE(running.IsActive());
    _tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(seq.IsActive()); // empty: completes at once
}

// Shakes and punches wander off and come back exactly, also when completed early.
TEST_F(TweensTest, ShakesAndPunchesSettleBackExactly) {
    enum class Effect { ShakeScale, ShakePosition, PunchScale, PunchPosition, PunchRotation };
    const Effect effects[] = {Effect::ShakeScale, Effect::ShakePosition, Effect::PunchScale,
                              Effect::PunchPosition, Effect::PunchRotation};
    for (Effect effect : effects) {
        for (bool early : {false, true}) {
            Transform& t = NewTransform();
            t.SetLocalPosition({1.1f, 2.3f, -3.7f});
            t.SetLocalScale({1.3f, 0.7f, 2.1f});
            t.SetLocalEulerAngles({12, 34, 56});
            // Read back instead of reusing the literals, because the rotation is computed from the
            // angles and has to be compared with what the transform really holds.
            const Vector3 position = t.LocalPosition();
            const Vector3 scale = t.LocalScale();
            const Quaternion rotation = t.LocalRotation();
            TweenHandle h;
            switch (effect) {
            case Effect::ShakeScale:
                h = _tweens.ShakeScale(t, 0.5f, {0.5f, 0.5f, 0.5f}, 7, 15);
                break;
            case Effect::ShakePosition:
                h = _tweens.ShakePosition(t, 0.5f, {1, 1, 1});
                break;
            case Effect::PunchScale:
                h = _tweens.PunchScale(t, {0.4f, 0.4f, 0.4f}, 0.5f);
                break;
            case Effect::PunchPosition:
                h = _tweens.PunchPosition(t, {0, 1, 0}, 0.5f, 5, 0.5f);
                break;
            case Effect::PunchRotation:
                h = _tweens.PunchRotation(t, {1, 1, 20}, 0.5f);
                break;
            }
            bool moved = false;
            // Twelve frames are 0.2 s of the 0.5 s effect, so the early case completes it while
            // the object is displaced.
            for (int i = 0; i < 12; ++i) {
                _tweens.Update(Frame, Frame);
                // One difference is enough here, as each effect moves only one property. At the
                // end all three are compared, which also catches an effect that disturbs a
                // property it does not own.
                moved = moved || !(t.LocalPosition() == position && t.LocalScale() == scale &&
                                   t.LocalRotation() == rotation);
            }
            EXPECT_TRUE(moved) << static_cast<int>(effect);
            if (early) {
                h.Kill(true);
            } else {
                Run(1);
            }
            EXPECT_FALSE(h.IsActive());
            EXPECT_EQ(t.LocalPosition(), position) << static_cast<int>(effect) << " early " << early;
            EXPECT_EQ(t.LocalScale(), scale) << static_cast<int>(effect) << " early " << early;
            EXPECT_EQ(t.LocalRotation(), rotation) << static_cast<int>(effect) << " early " << early;
        }
    }
}

TEST_F(TweensTest, ShakeFadesOut) {
    Transform& t = NewTransform();
    _tweens.ShakePosition(t, 1, {1, 1, 1}, 20, 90);
    float early = 0;
    float late = 0;
    // The object starts at the origin, so its distance from there is the strength of the shake.
    // The first 20 steps are the strong part and the steps from 80 on are the faded part.
    for (int i = 1; i <= 100; ++i) {
        _tweens.Update(0.01f, 0.01f);
        const float m = t.LocalPosition().Magnitude();
        if (i <= 20) {
            early = std::max(early, m);
        }
        if (i >= 80) {
            late = std::max(late, m);
        }
    }
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(late, early * 0.4f);
}

TEST_F(TweensTest, PunchSwingsOutAndBackPastTheStartByItsElasticity) {
    for (float elasticity : {0.0f, 1.0f}) {
        Transform& t = NewTransform();
        _tweens.PunchPosition(t, {2, 0, 0}, 1, 4, elasticity);
        float most = 0;
        float least = 0;
        for (int i = 0; i < 100; ++i) {
            _tweens.Update(0.01f, 0.01f);
            most = std::max(most, t.LocalPosition().x);
            least = std::min(least, t.LocalPosition().x);
        }
        // With four swings the first peak is at t = 1/16, about 2 * 15/16 = 1.875. At full
        // elasticity the first swing back is at 3/16, about -2 * 13/16 = -1.625; with none, the
        // backward half is flattened to zero.
        EXPECT_GT(most, 1.6f);
        if (elasticity == 0) {
            EXPECT_GE(least, 0.0f);
        } else {
            EXPECT_LT(least, -1.0f);
        }
    }
}

// A punch turns its start by the punch's angles times an elastic swing, sin(2 pi vibrato t) (1 - t), the
// swings back shrunk by the elasticity: step by step the same rotation as the library's sine and the
// composed Euler turn, within float rounding, for the hit texts' punch and for a punch about one axis.
TEST_F(TweensTest, PunchRotationFollowsTheElasticSwingOfItsAngles) {
    struct Case {
        Vector3 punch;
        int vibrato;
        float elasticity;
    };
    const Case cases[] = {{{1, 1, 10}, 10, 1}, {{0, 45, 0}, 4, 0.5f}, {{-30, 12, 170}, 3, 0}};
    for (const Case& c : cases) {
        Transform& t = NewTransform();
        t.SetLocalEulerAngles({5, -20, 30});
        const Quaternion start = t.LocalRotation();
        constexpr float Duration = 0.5f;
        constexpr float Step = 0.01f;
        _tweens.PunchRotation(t, c.punch, Duration, c.vibrato, c.elasticity);
        float elapsed = 0;
        // Stops one step short of the end, because the fiftieth would complete the punch and put
        // the start rotation back.
        for (int i = 0; i < 49; ++i) {
            _tweens.Update(Step, Step);
            // Summed step by step and not computed as a product, so that it gathers rounding in
            // the way a clock fed with these steps does.
            elapsed += Step;
            const float e = elapsed / Duration;
            float wave = std::sin(2.0f * Mathf::Pi * static_cast<float>(c.vibrato) * e);
            if (wave < 0) {
                wave *= c.elasticity;
            }
            // In the first case, step 0 has e = 0.02, so the wave is sin(72 degrees) = 0.951,
            // times 0.98 gives 0.932, and the punch of 10 becomes 9.32 degrees. The start has to
            // stand on the left, as quaternion products do not commute.
            const Quaternion expected = start * Quaternion::Euler(c.punch * (wave * (1.0f - e)));
            const Quaternion q = t.LocalRotation();
            // q and -q are the same turn, but comparing component by component also requires the
            // same sign.
            EXPECT_NEAR(q.x, expected.x, 2e-6f) << "step " << i;
            EXPECT_NEAR(q.y, expected.y, 2e-6f) << "step " << i;
            EXPECT_NEAR(q.z, expected.z, 2e-6f) << "step " << i;
            EXPECT_NEAR(q.w, expected.w, 2e-6f) << "step " << i;
        }
    }
}

TEST_F(TweensTest, PathRunsFromTheStartThroughEveryWaypointToTheLast) {
    const std::vector<Vector3> waypoints{{2, 0, 0}, {2, 0, 3}, {-1, 1, 3}, {-1, 1, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Transform& t = NewTransform();
        TweenHandle h = _tweens.Path(t, waypoints, 2, type).SetEase(Ease::Linear);
        // Set after the path is made but before its first step, so a start taken at creation would
        // be the origin, one unit away, and fail the check on the first step.
        t.SetPosition({0, 0, -1}); // where it stands when the path starts
        std::vector<float> nearest(waypoints.size(), 1e9f);
        float firstStep = -1;
        // Small steps sample the path closely. The straight legs add up to about 11.4 units over
        // roughly 1000 steps, or 0.011 a step on average, well inside the limits of 0.05 and 0.03
        // used below.
        while (h.IsActive()) {
            _tweens.Update(0.002f, 0.002f);
            if (firstStep < 0) {
                firstStep = Vector3::Distance(t.Position(), {0, 0, -1});
            }
            for (size_t i = 0; i < waypoints.size(); ++i) {
                nearest[i] = std::min(nearest[i], Vector3::Distance(t.Position(), waypoints[i]));
            }
        }
        EXPECT_LT(firstStep, 0.05f);
        for (size_t i = 0; i < waypoints.size(); ++i) {
            EXPECT_LT(nearest[i], 0.03f) << "waypoint " << i << " type " << static_cast<int>(type);
        }
        // The last waypoint must be hit exactly, unlike the ones passed on the way.
        EXPECT_EQ(t.Position(), waypoints.back());
    }
}

TEST_F(TweensTest, PathKeepsSixteenWaypointsAndSaysSo) {
    std::vector<Vector3> waypoints;
    for (int i = 1; i <= 20; ++i) {
        waypoints.push_back({static_cast<float>(i), 0, 0});
    }
    Transform& t = NewTransform();
    _tweens.Path(t, waypoints, 1, PathType::Linear);
    Run(1.1f);
    // The four waypoints too many are reported once for the whole path, not once each, and the
    // sixteenth becomes the end.
    EXPECT_EQ(_log.ErrorLines().size(), 1u);
    EXPECT_EQ(t.Position(), (Vector3{16, 0, 0}));
}

TEST_F(TweensTest, TransformTweensMoveTurnAndScale) {
    Transform& parent = NewTransform("parent");
    parent.SetLocalPosition({10, 0, 0});
    Transform& child = _scene.CreateObject("child", &parent).GetTransform();
    // Move works in world space: with the parent at x = 10, the child's local x has to become -10
    // for this target.
    _tweens.Move(child, {0, 0, 5}, 1);
    _tweens.Scale(child, {2, 3, 4}, 1);
    Transform& wheel = NewTransform("wheel");
    // 259 degrees is the same as -101, so the short way is half done at -50.5, which reads as
    // 309.5.
    TweenHandle shortest = _tweens.RotateLocal(wheel, {0, 0, 259}, 1).SetEase(Ease::Linear);
    Transform& spinner = NewTransform("spinner");
    // Relative keeps the full 200 degrees, so half way is 100. The short way would turn 160
    // degrees in the other direction.
    _tweens.RotateLocal(spinner, {0, 200, 0}, 1).SetEase(Ease::Linear).SetRelative();
    Transform& looker = NewTransform("looker");
    looker.SetPosition({1, 0, 1});
    // The target is straight behind on z and level with the object, so it should end facing (0, 0,
    // -1).
    _tweens.LookAt(looker, {1, 0, -5}, 1);

    _tweens.Update(0.5f, 0.5f);
    // The absolute turn takes the short way round (through -50.5 degrees), the relative one keeps going.
    EXPECT_NEAR(wheel.LocalEulerAngles().z, 360 - 50.5f, 0.05f);
    EXPECT_NEAR(spinner.LocalEulerAngles().y, 100, 0.05f);
    _tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(shortest.IsActive());
    // The world position is worked out through the parent, so this is compared with a tolerance,
    // while the local scale is compared exactly.
    EXPECT_NEAR(Vector3::Distance(child.Position(), {0, 0, 5}), 0, 1e-5f);
    EXPECT_EQ(child.LocalScale(), (Vector3{2, 3, 4}));
    EXPECT_NEAR(wheel.LocalEulerAngles().z, 259, 0.05f);
    EXPECT_NEAR(spinner.LocalEulerAngles().y, 200, 0.05f);
    EXPECT_NEAR(Vector3::Distance(looker.Forward(), {0, 0, -1}), 0, 1e-5f);
}

TEST_F(TweensTest, WidgetTweensFadeColourFillAndMove) {
    GameObject& o = _scene.CreateObject("widget");
    // These references are used after more components have been added to the same object, so
    // components must keep their addresses.
    Text& text = o.AddComponent<Text>();
    Image& image = o.AddComponent<Image>();
    Image& bar = o.AddComponent<Image>();
    CanvasGroup& group = o.AddComponent<CanvasGroup>();
    RectTransform& rect = o.AddComponent<RectTransform>();
    Text& label = o.AddComponent<Text>();
    text.SetColor({0.2f, 0.4f, 0.6f, 1});
    image.SetColor({0.1f, 0.1f, 0.1f, 0.5f});
    rect.SetAnchoredPosition({10, 20});
    _tweens.Fade(text, 0, 1);
    _tweens.Fade(image, 1, 1);
    _tweens.Fade(group, 0.25f, 1);
    _tweens.Fill(bar, 0.3f, 1);
    _tweens.AnchorMove(rect, {10, 25}, 1);
    _tweens.TextColor(label, Color::Red(), 1);
    // Slightly longer than the tweens, so that rounding in the summed frames cannot leave them
    // unfinished.
    Run(1.05f);
    EXPECT_EQ(text.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0})); // a fade keeps the colour
    EXPECT_EQ(image.GetColor(), (Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(bar.Fill(), 0.3f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{10, 25}));
    EXPECT_EQ(label.GetColor(), Color::Red());
    _tweens.ImageColor(image, Color::Green(), 0.5f);
    Run(0.55f);
    EXPECT_EQ(image.GetColor(), Color::Green());
}

TEST_F(TweensTest, DestroyingAnObjectKillsTheTweensLinkedToIt) {
    // The scene has to reach the tweens when it frees an object, so they must be its own.
    Tweens& tweens = _scene.GetTweens();
    GameObject& o = _scene.CreateObject("doomed");
    Transform& child = _scene.CreateObject("child", &o.GetTransform()).GetTransform();
    Text& text = o.AddComponent<Text>();
    TweenHandle move = tweens.Move(o.GetTransform(), {5, 5, 5}, 2);
    TweenHandle fade = tweens.Fade(text, 0, 2);
    // Targets the child, not the destroyed object itself: it has to end as well, because
    // destroying the parent takes its children along.
    TweenHandle shake = tweens.ShakeScale(child, 2, {1, 1, 1});
    int completes = 0;
    TweenHandle linked = tweens.Float(0, 1, 2,
                                      [&text](float x) {
                                          text.SetColor({x, x, x, 1});
                                      })
                             .SetLink(o)
                             .OnComplete([&completes] { ++completes; });
    TweenHandle unrelated = tweens.DelayedCall(5, [] {});
    _scene.Frame(Frame);
    _scene.Destroy(o);
    _scene.Frame(Frame); // destroyed at the end of this frame
    _scene.Frame(Frame); // nothing may write into the freed object now
    _scene.Frame(Frame);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // Ended without completion, so no callback runs on behalf of an object that is gone.
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(unrelated.IsActive());
}

// While it waits a delayed call only keeps its clock and runs OnUpdate; it acts at each loop's end.
TEST_F(TweensTest, WaitingDelayedCallsKeepTheirClockAndActAtEachLoopEnd) {
    struct Case {
        float duration;
        float delay;
        int loops;
        std::vector<int> fires; // frames of 1/8 s that run the call
        int updates;
        float elapsedAfterThirdFrame;
    };
    // In the second case the third frame is 0.125 s into the second loop. In the last one the
    // delay ends exactly on frame 2, which already counts as an update with no time in it, so
    // frames 2 to 6 give five updates.
    const Case cases[] = {
        {0.5f, 0, 1, {4}, 4, 0.375f},
        {0.25f, 0, 3, {2, 4, 6}, 6, 0.125f},
        {0.5f, 0.25f, 1, {6}, 5, 0.125f}, // no step before its delay is over
    };
    for (const Case& c : cases) {
        int frame = 0;
        std::vector<int> fires;
        int updates = 0;
        int completes = 0;
        // The frame counter is captured by reference, so each entry is the frame in which the call
        // really ran.
        TweenHandle h = _tweens.DelayedCall(c.duration, [&] { fires.push_back(frame); })
                            .SetLoops(c.loops)
                            .SetDelay(c.delay)
                            .OnUpdate([&updates] { ++updates; })
                            .OnComplete([&completes] { ++completes; });
        for (frame = 1; frame <= 8; ++frame) {
            _tweens.Update(0.125f, 0.125f);
            if (frame == 3) {
                EXPECT_FLOAT_EQ(h.Elapsed(), c.elapsedAfterThirdFrame) << c.duration << " x" << c.loops;
            }
        }
        EXPECT_EQ(fires, c.fires) << c.duration << " x" << c.loops;
        EXPECT_EQ(updates, c.updates) << c.duration << " x" << c.loops;
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }

    // Paused, its clock stands still and OnUpdate rests.
    int calls = 0;
    int updates = 0;
    TweenHandle h = _tweens.DelayedCall(0.5f, [&calls] { ++calls; }).OnUpdate([&updates] { ++updates; });
    Run(0.25f, 0.125f);
    h.Pause();
    // Long enough to pass the 0.5 s mark if the clock were running, so a call count of zero later
    // on proves that the pause held.
    Run(0.375f, 0.125f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    EXPECT_EQ(updates, 2);
    h.Play();
    Run(0.125f, 0.125f);
    EXPECT_EQ(calls, 0);
    Run(0.125f, 0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updates, 4);
}

TEST(InlineFunctionTest, KeepsSmallCallablesInsideAndStillTakesLargeOnes) {
    struct Small {
        void* a;
        void* b;
        int64_t c;
        int64_t d;
    };
    // Four 8-byte fields, as much as a setter capturing a few pointers and numbers needs, must fit
    // without a heap allocation.
    EXPECT_TRUE(TweenCallback::FitsInline<Small>());
    std::array<int64_t, 16> big{};
    big[15] = 7;
    int64_t seen = 0;
    // The capture holds 128 bytes of array besides the reference, which makes it far bigger than
    // Small.
    TweenCallback large = [big, &seen] { seen = big[15]; };
    TweenCallback copy = large;
    // Emptying the original before the call shows that the copy owns its own captured array.
    large = nullptr;
    copy();
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(large);
    // An empty std::function must give an empty callback. Wrapped as if it were callable, it would
    // pass the test for emptiness and then throw when called.
    TweenCallback empty = std::function<void()>();
    EXPECT_FALSE(empty);
}

} // namespace
} // namespace Engine
