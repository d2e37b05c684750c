#include "platform/Tweens.h"

#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

void Step(Tweens& tweens, float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += Frame) {
        tweens.Update(Frame, Frame);
    }
}

// Each way an owning handle lets go of its tween: only the replacement (if any) still fires.
TEST(OwnedTweenTest, ReassignResetAndDestructionKillTheHeldTween) {
    enum class End { Reassign, Reset, Destroy, MoveOver };
    for (End end : {End::Reassign, End::Reset, End::Destroy, End::MoveOver}) {
        Tweens tweens;
        int first = 0;
        int second = 0;
        {
            std::optional<OwnedTween> held(std::in_place);
            *held = tweens.DelayedCall(0.5f, [&first] { ++first; });
            switch (end) {
            case End::Reassign:
                *held = tweens.DelayedCall(0.5f, [&second] { ++second; });
                break;
            case End::Reset:
                held->Reset();
                break;
            case End::Destroy:
                held.reset();
                break;
            case End::MoveOver: {
                OwnedTween other;
                other = tweens.DelayedCall(0.5f, [&second] { ++second; });
                *held = std::move(other);
                EXPECT_FALSE(other.IsActive());
                break;
            }
            }
            Step(tweens, 1.0f);
        }
        EXPECT_EQ(first, 0) << static_cast<int>(end);
        EXPECT_EQ(second, end == End::Reassign || end == End::MoveOver ? 1 : 0) << static_cast<int>(end);
        EXPECT_EQ(tweens.ActiveCount(), 0) << static_cast<int>(end);
    }
}

TEST(OwnedTweenTest, CompleteRunsTheCompletionAndReleaseLetsTheTweenRunOn) {
    Tweens tweens;
    int completed = 0;
    OwnedTween held;
    held = tweens.DelayedCall(5.0f, [&completed] { ++completed; });
    held.Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(held.IsActive());

    held = tweens.DelayedCall(0.5f, [&completed] { ++completed; });
    TweenHandle free = held.Release();
    held.Reset();
    EXPECT_TRUE(free.IsActive());
    Step(tweens, 1.0f);
    EXPECT_EQ(completed, 2);
}

// A tween that restarts itself from its own completion stays held, and one ended on its own leaves the
// holder inactive: a later reset must not touch the pool slot another tween took since.
TEST(OwnedTweenTest, AFinishedTweenLeavesTheHolderInactiveAndHarmless) {
    Tweens tweens;
    int repeats = 0;
    OwnedTween held;
    std::function<void()> again = [&] {
        if (++repeats < 3) {
            held = tweens.DelayedCall(0.1f, [&] { again(); });
        }
    };
    held = tweens.DelayedCall(0.1f, [&] { again(); });
    Step(tweens, 1.0f);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(held.IsActive());

    int other = 0;
    TweenHandle unrelated = tweens.DelayedCall(0.5f, [&other] { ++other; });
    held.Reset();
    Step(tweens, 1.0f);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(unrelated.IsActive());
}

TEST(TweenOwnerTest, ResetEndsEveryMemberAsToldAndOnlyThem) {
    Tweens tweens;
    int fired = 0;
    TweenOwner life;
    OwnedTween a(life);
    OwnedTween b(life);
    OwnedTween finished(life, OwnedTween::OnOwnerReset::Complete);
    std::optional<OwnedTween> leftEarly(std::in_place, life);
    OwnedTween outsider;
    a = tweens.DelayedCall(0.5f, [&fired] { fired += 1; });
    b = tweens.Float(0, 1, 0.5f, [](float) {}).OnComplete([&fired] { fired += 10; });
    finished = tweens.DelayedCall(5.0f, [&fired] { fired += 10000; });
    *leftEarly = tweens.DelayedCall(0.5f, [&fired] { fired += 100; });
    leftEarly.reset(); // a member gone before the owner leaves the list
    outsider = tweens.DelayedCall(0.5f, [&fired] { fired += 1000; });
    life.Reset();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(fired, 10000); // the member told to complete did, at once
    Step(tweens, 1.0f);
    EXPECT_EQ(fired, 11000);

    // Members keep belonging after a reset: the next life's tweens end with the next one.
    a = tweens.DelayedCall(0.5f, [&fired] { fired += 1; });
    life.Reset();
    Step(tweens, 1.0f);
    EXPECT_EQ(fired, 11000);
}

} // namespace
} // namespace Engine
