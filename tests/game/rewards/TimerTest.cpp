/*
 * Checks a countdown that writes its remaining time to a label once per second and raises an event
 * when it ends. The fixture adds the timer to a loaded scene, links it to a label and counts the
 * end events. The tests move the world's time forward and read the label between ticks, covering
 * the end, zero spans, resets and a span set over a running one.
 */
#include "game/rewards/Timer.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

// A countdown made by hand in the real scene, with its label and a count of its end events.
struct CountdownTest : ::testing::Test {
    void SetUp() override {
        world.LoadMain();
        Engine::GameObject& object = world.Scene().CreateObject("TestCountdown");
        text = &object.AddComponent<Engine::Text>();
        // This text is no time the timer could write, so a label that was never touched can be
        // told from one showing zero.
        text->SetText("before");
        timer = &object.AddComponent<Timer>();
        timer->SetText(text);
        timer->AddOnTimerEnd([this] { ++ends; });
    }
    // The label between two ticks: half a second in, then one tick per call, so a frame's rounding never
    // decides which side of a tick the label is read on.
    std::vector<std::string> Labels(int ticks) {
        std::vector<std::string> labels;
        world.Advance(0.5);
        labels.push_back(text->Value());
        for (int i = 0; i < ticks; ++i) {
            world.Advance(1);
            // Once the event has been raised, the mark stays on the labels that follow, so a list
            // shows at which tick the end came.
            labels.push_back(text->Value() + (ends > 0 ? " end" : ""));
        }
        return labels;
    }
    Testing::World world;
    Engine::Text* text = nullptr;
    Timer* timer = nullptr;
    int ends = 0;
};

// With 3.5 s the ticks leave 2.5, 1.5, 0.5, -0.5 and -1.5. At -0.5 the label shows zero and the
// countdown goes on; the end comes at -1.5. With 3 s it comes at -1, the fourth tick.
TEST_F(CountdownTest, CountsDownOncePerSecondAndEndsOnTheFirstTickAWholeSecondBelowZero) {
    const struct {
        const char* what;
        Timer::Span span;
        std::vector<std::string> labels;
    } cases[] = {
        {"3 s", 3s, {"before", "00h00m02s", "00h00m01s", "00h00m00s", "00h00m00s end", "00h00m00s end"}},
        {"3.5 s",
         milliseconds(3500),
         {"before", "00h00m02s", "00h00m01s", "00h00m00s", "00h00m00s", "00h00m00s end"}},
    };
    // The same timer serves both cases, so label and count are set back first; this also shows
    // that a finished timer can be started again.
    for (const auto& c : cases) {
        text->SetText("before");
        ends = 0;
        timer->SetTime(c.span);
        EXPECT_FALSE(timer->IsEnd()) << c.what;
        EXPECT_EQ(Labels(static_cast<int>(c.labels.size()) - 1), c.labels) << c.what;
        EXPECT_TRUE(timer->IsEnd()) << c.what;
        EXPECT_EQ(ends, 1) << c.what << ": the end is raised once";
    }
}

TEST_F(CountdownTest, ShowsTheHoursWithinTheDayOnly) {
    timer->SetTime(std::chrono::hours(25));
    // After one tick 24h59m59s remain, and the full day is dropped from the hours.
    EXPECT_EQ(Labels(1).back(), "00h59m59s");
    EXPECT_EQ(Timer::Format(1h + 5min + 9s), "01h05m09s");
    EXPECT_EQ(Timer::Format(23h + 59min + 59s), "23h59m59s");
}

TEST_F(CountdownTest, AZeroSpanChangesNothing) {
    timer->SetTime(0s);
    // A zero span neither starts a countdown nor counts as a finished one.
    EXPECT_FALSE(timer->IsEnd());
    EXPECT_EQ(Labels(2), (std::vector<std::string>{"before", "before", "before"}));
    timer->SetTime(2s);
    world.Advance(0.5);
    timer->SetTime(0s);
    EXPECT_FALSE(timer->IsEnd()) << "a countdown running goes on";
    world.Advance(1);
    // Only the tick at one second has passed, taking 2 s to 1 s; the zero span set before it had
    // no effect.
    EXPECT_EQ(text->Value(), "00h00m01s");
}

TEST_F(CountdownTest, AResetLetsTheTickAlreadyScheduledRunOnceAndNoMore) {
    timer->SetTime(10s);
    world.Advance(0.5);
    timer->ResetTimer();
    // A reset counts as ended straight away, yet the end event is not raised, as the count below
    // confirms.
    EXPECT_TRUE(timer->IsEnd());
    for (int tick = 0; tick < 3; ++tick) {
        world.Advance(1);
        EXPECT_EQ(text->Value(), "00h00m09s") << "after tick " << tick;
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(CountdownTest, ANewSpanReplacesTheCountdownInsteadOfRunningBesideIt) {
    timer->SetTime(10s);
    world.Advance(0.5);
    timer->SetTime(5s);
    // The label loses one second per second advanced, so no tick left from the ten-second span
    // takes off an extra one.
    for (const char* label : {"00h00m04s", "00h00m03s"}) {
        world.Advance(1);
        EXPECT_EQ(text->Value(), label);
    }
}

} // namespace
} // namespace Game
