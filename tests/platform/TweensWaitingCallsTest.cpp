#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/Tweens.h"

namespace Engine {
namespace {

// Waiting delayed calls are not stepped frame by frame but read off a clock shared by all of them. A call
// with an OnUpdate is still stepped on every frame, so the same calls with an empty OnUpdate are the
// reference: both runs must fire the same calls on the same frames in the same order, and report the
// same elapsed times, bit for bit, whatever the frames' steps and whatever is done to the calls between
// frames and from callbacks in the middle of a frame.
class WaitingCalls {
public:
    explicit WaitingCalls(bool stepEveryFrame) : _stepEveryFrame(stepEveryFrame) {
        // Started first and last: their OnUpdate runs before and after the calls in each frame.
        _tweens.Float(0, 1, 1e9f, [](float) {}).OnUpdate([this] { Act("first"); });
        for (int i = 0; i < 24; ++i) {
            const float wait = 0.05f * static_cast<float>(i % 7) + 0.013f * static_cast<float>(i) + 0.01f;
            _calls.push_back(Start(wait, i % 5 == 2, i));
        }
        // On the real clock and long: they wait through the real clock's huge steps below.
        _calls.push_back(Start(4e6f, true, 24));
        _calls.push_back(Start(9e6f, true, 25));
        _tweens.Float(0, 1, 1e9f, [](float) {}).OnUpdate([this] { Act("last"); });
    }

    void Frame(float game, float real) {
        ++_frame;
        _tweens.Update(game, real);
        Note("between");
    }
    // Between frames too.
    void Control(int call, const char* what) {
        Do(call, what);
        Note(what);
    }

    void StartOnTheRealClock() {
        for (int i = 0; i < 8; ++i) {
            _calls.push_back(Start(0.05f * static_cast<float>(i + 1), true, 200 + i));
        }
    }

    const std::vector<std::string>& Log() const { return _log; }
    int Fired() const { return _fired; }

private:
    TweenHandle Start(float wait, bool realTime, int id) {
        TweenHandle h = _tweens.DelayedCall(
            wait,
            [this, id] {
                ++_fired;
                _log.push_back(fmt::format("{} fires at {}", id, _frame));
                if (id % 4 == 0) { // a call started from a callback waits from the next frame
                    _calls.push_back(Start(0.02f * static_cast<float>(id % 50 + 1), id % 3 == 0, 100 + id));
                }
            },
            realTime);
        if (_stepEveryFrame) {
            h.OnUpdate([] {});
        }
        return h;
    }

    void Do(int call, const char* what) {
        TweenHandle& h = _calls[static_cast<size_t>(call)];
        const std::string w = what;
        if (w == "pause") {
            h.Pause();
        } else if (w == "play") {
            h.Play();
        } else if (w == "restart") {
            h.Restart();
        } else if (w == "real") {
            h.SetRealTime(true);
        } else if (w == "game") {
            h.SetRealTime(false);
        } else if (w == "loops") {
            h.SetLoops(3);
        } else if (w == "complete") {
            h.Complete();
        } else if (w == "kill") {
            h.Kill();
        }
    }

    // From inside the frame: acts on calls the frame has not reached yet (from the first tween) or has
    // passed already (from the last).
    void Act(const char* who) {
        const std::string w = who;
        const int n = _frame;
        if (w == "first") {
            if (n == 3) {
                Do(12, "pause");
            } else if (n == 6) {
                Do(12, "play");
            } else if (n == 4) {
                Do(13, "restart");
            } else if (n == 5) {
                Do(14, "real");
            } else if (n == 7) {
                Do(15, "loops");
            } else if (n == 8) {
                Do(16, "complete");
                Do(17, "kill");
            }
        } else if (n == 3) {
            Do(1, "pause");
        } else if (n == 9) {
            Do(1, "play");
            Do(0, "restart");
            Do(18, "game");
            Do(19, "real");
        }
        Note(who);
    }

    void Note(const std::string& where) {
        std::string line = fmt::format("{} {}:", _frame, where);
        for (const TweenHandle& h : _calls) {
            line += fmt::format(" {}", h.Elapsed());
        }
        _log.push_back(line);
    }

    bool _stepEveryFrame;
    Tweens _tweens;
    std::vector<TweenHandle> _calls;
    std::vector<std::string> _log;
    int _frame = 0;
    int _fired = 0;
};

TEST(TweensWaitingCallsTest, FireAndReportTheirTimeExactlyAsCallsSteppedEveryFrame) {
    WaitingCalls parked(false);
    WaitingCalls stepped(true);
    auto both = [&](float game, float real) {
        parked.Frame(game, real);
        stepped.Frame(game, real);
    };
    auto control = [&](int call, const char* what) {
        parked.Control(call, what);
        stepped.Control(call, what);
    };
    // Steps of every kind: the frame's, odd ones, a stopped game clock, a backward step, a step far finer
    // than the rest (the shared clock's sums would no longer be exact: it starts over), huge real steps
    // (it starts over again) and a last one without end.
    const float steps[] = {1.0f / 60, 1.0f / 30, 0.0123f, 0,         1.0f / 60,
                           -0.01f,    1e-9f,     0.017f,  1.0f / 60, 0.021f};
    for (int round = 0; round < 6; ++round) {
        for (float dt : steps) {
            both(dt, dt * 0.75f + 0.001f);
        }
        if (round == 1) {
            control(2, "pause");
            control(3, "restart");
        }
        if (round == 2) {
            control(2, "play");
            control(5, "real");
        }
        if (round == 3) {
            control(6, "complete");
            control(7, "loops");
        }
    }
    for (int i = 0; i < 6; ++i) {
        both(1.0f / 60, 3e6f);
    }
    // Calls started now wait on a real clock far from zero.
    parked.StartOnTheRealClock();
    stepped.StartOnTheRealClock();
    for (int i = 0; i < 60; ++i) {
        both(1.0f / 60, 1.0f / 90);
    }
    both(INFINITY, INFINITY);
    both(1.0f / 60, 1.0f / 60);

    EXPECT_GT(parked.Fired(), 30);
    ASSERT_EQ(parked.Log().size(), stepped.Log().size());
    for (size_t i = 0; i < parked.Log().size(); ++i) {
        ASSERT_EQ(parked.Log()[i], stepped.Log()[i]) << "line " << i;
    }
}

} // namespace
} // namespace Engine
