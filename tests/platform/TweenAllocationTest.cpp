/*
 * Runs a heavy, self-renewing tween load and checks that, after a warm-up, stepping it makes no
 * counted allocations. The load keeps itself going: completion callbacks start the next tween,
 * while each frame also restarts one endless loop and replaces another. A running total of
 * completions proves that the measured frames really ended tweens, since an idle scene would
 * allocate nothing either.
 */
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Tweens.h"
#include "platform/UI.h"
#include "testing/AllocationCounter.h"

namespace Engine {
namespace {

// A battle-like load: tweens and delayed calls that finish and start their successors from their
// completion callbacks, endless loops, restarts, shakes, punches, fades, paths and sequences.
class Churn {
public:
    static constexpr int Floats = 400;
    static constexpr int Chained = 300;
    static constexpr int Calls = 200;
    static constexpr int Objects = 25;

    // The callbacks started here capture this, so the object must stay at its address for as long
    // as the scene runs frames.
    Churn(Scene& scene) : _scene(scene), _tweens(scene.GetTweens()) {
        for (int i = 0; i < Objects; ++i) {
            GameObject& o = scene.CreateObject("o");
            _transforms[i] = &o.GetTransform();
            _texts[i] = &o.AddComponent<Text>();
        }
        for (int i = 0; i < Floats; ++i) {
            _looping[i] = _tweens.Float(0, 1, 0.5f + 0.01f * i, [this, i](float v) { _values[i] = v; })
                              .SetLoops(-1, i % 2 == 0 ? LoopType::Yoyo : LoopType::Restart);
        }
        for (int i = 0; i < Chained; ++i) {
            StartChained(i, 0);
        }
        for (int i = 0; i < Calls; ++i) {
            StartCall(i);
        }
        for (int i = 0; i < Objects; ++i) {
            StartEffects(i);
        }
    }

    void Frame(int frame) {
        _scene.Frame(1.0 / 60.0);
        // Some owners restart their tween, others kill it and start it again.
        _looping[frame % Floats].Restart();
        // 7 and 400 share no factor, so 400 consecutive frames replace each slot once; frame 100
        // restarts slot 100 and replaces slot 700 % 400 = 300.
        const int replaced = (frame * 7) % Floats;
        _looping[replaced].Kill();
        _looping[replaced] =
            _tweens.Float(1, 0, 0.3f, [this, replaced](float v) { _values[replaced] = v; }).SetLoops(-1);
    }

    int64_t Completions() const { return _completions; }

private:
    // The capture (this, two ints and a pointer) is larger than std::function keeps inline.
    void StartChained(int i, int round) {
        float* slot = &_values[i % Floats];
        // Durations run from 0.05 to 0.148 seconds, so the chains drift apart instead of all
        // finishing on the same frame.
        _tweens.Float(0, 1, 0.05f + 0.002f * (i % 50), [slot](float v) { *slot = v; })
            .SetEase(static_cast<Ease>(i % 15))
            .OnComplete([this, i, round, slot] {
                ++_completions;
                *slot = static_cast<float>(round);
                // Starts the successor from inside the completion, which keeps one tween per chain
                // and makes the tween system cope with additions while it is finishing others.
                StartChained(i, round + 1);
            });
    }

    void StartCall(int i) {
        _tweens
            .DelayedCall(
                0.02f * (1 + i % 10), [this, i] { _values[i % Floats] += 1; }, i % 3 == 0)
            .OnComplete([this, i] {
                ++_completions;
                StartCall(i);
            });
    }

    // One round goes shake, punch, path sequence and back here, adding three completions: one each
    // from the shake, the punch and the sequence's appended callback.
    void StartEffects(int i) {
        Transform& t = *_transforms[i];
        _tweens.ShakeScale(t, 0.15f, {0.5f, 0.5f, 0.5f}, 7, 15).OnComplete([this, i] {
            ++_completions;
            Transform& again = *_transforms[i];
            _tweens.PunchRotation(again, {1, 1, 20}, 0.25f).OnComplete([this, i] {
                ++_completions;
                StartPath(i);
            });
        });
        // Four loops of 0.2 seconds last 0.8, longer than the round's 0.15 + 0.25 + 0.2 + 0.05 =
        // 0.65, so this fade overlaps the sequence's fade on the same text.
        _tweens.Fade(*_texts[i], i % 2 == 0 ? 0.0f : 1.0f, 0.2f).SetLoops(4, LoopType::Yoyo);
    }

    void StartPath(int i) {
        const std::array<Vector3, 4> points{Vector3{1, 0, 0}, Vector3{1, 0, 1}, Vector3{0, 1, 1},
                                            Vector3{0, 0, 0}};
        Transform& t = *_transforms[i];
        TweenHandle seq = _tweens.Sequence();
        seq.Append(_tweens.Path(t, points, 0.2f))
            .Join(_tweens.Fade(*_texts[i], 0.5f, 0.1f))
            .AppendInterval(0.05f)
            .AppendCallback([this] { ++_completions; })
            .OnComplete([this, i] { StartEffects(i); });
    }

    Scene& _scene;
    Tweens& _tweens;
    std::array<float, Floats> _values{};
    std::array<TweenHandle, Floats> _looping{};
    std::array<Transform*, Objects> _transforms{};
    std::array<Text*, Objects> _texts{};
    int64_t _completions = 0;
};

TEST(TweenAllocationTest, RunningFinishingAndRestartingTweensAllocatesNothingOnceWarm) {
    Log log;
    log.SetEcho(false);
    ScopedLog scope(log);
    Platform platform(Platform::Services{&log});
    Scene scene("t", platform, 1);
    Churn churn(scene);
    for (int frame = 0; frame < 300; ++frame) {
        churn.Frame(frame);
    }
    // Loops, chains and delayed calls make 400 + 300 + 200 = 900 tweens, so reaching 1000 needs
    // the effects running as well.
    ASSERT_GE(scene.GetTweens().ActiveCount(), 1000);

    const int64_t before = churn.Completions();
    Testing::AllocationCounter counter;
    for (int frame = 300; frame < 900; ++frame) {
        churn.Frame(frame);
    }
    // Read before the checks below, so that nothing they allocate can enter the count.
    const int64_t allocations = counter.Count();
    EXPECT_EQ(allocations, 0);
    // 600 frames are 10 seconds; even the slowest chain ends about 60 times in that span, so the
    // 300 chains alone pass 5000.
    EXPECT_GT(churn.Completions() - before, 5000); // the counted frames did finish and restart tweens
    EXPECT_TRUE(log.ErrorLines().empty());
}

} // namespace
} // namespace Engine
