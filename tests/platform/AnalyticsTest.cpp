/*
 * Checks the analytics sinks: the local one, which appends events to a file as JSON lines, and the
 * recording one, whose dependency status a test can set. Event tests write through LogEvent and
 * read the file back, either by exact form or through a JSON parser. Dependency tests queue a
 * callback and then drive it with Poll, directly or through a platform frame. The fixture gives
 * each test an empty folder and a silent log whose error lines can be counted.
 */
#include "platform/Analytics.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;
using Engine::DependencyStatus;

// {"time":"YYYY-MM-DDTHH:MM:SS","event":"<name>"}, members in that order.
bool IsEventLine(const std::string& line, const std::string& name) {
    // The name is put in unescaped, so this helper suits names that JSON writes unchanged; names
    // with quotes or control characters are parsed instead.
    const std::string head = "{\"time\":\"";
    const std::string tail = "\",\"event\":\"" + name + "\"}";
    const std::string shape = "dddd-dd-ddTdd:dd:dd";
    // The length is compared first, which keeps the later offsets inside the line. The head takes
    // 9 characters and the time 19, so the tail must start at 28.
    if (line.size() != head.size() + shape.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
        line.compare(head.size() + shape.size(), tail.size(), tail) != 0) {
        return false;
    }
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = line[head.size() + i];
        // A 'd' in the shape stands for a digit, and other characters must match themselves. The
        // cast matters because isdigit is undefined for negative char values.
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) {
            return false;
        }
    }
    return true;
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        log.SetEcho(false);
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("holdout-analytics-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind, since the sink
        // appends.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AnalyticsTest() override { fs::remove_all(dir); }

    static std::vector<std::string> Lines(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    Engine::Log log;
    // Built from log, so it must be declared after it; it is then also destroyed first.
    Engine::ScopedLog scope{log};
    fs::path dir;
};

TEST(DependencyStatusName, NamesEveryStatus) {
    const std::pair<DependencyStatus, const char*> cases[] = {
        {DependencyStatus::Available, "Available"},
        {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
        {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {DependencyStatus::UnavailableOther, "UnavailableOther"},
    };
    for (const auto& [status, name] : cases) {
        EXPECT_EQ(Engine::DependencyStatusName(status), name);
    }
}

TEST_F(AnalyticsTest, AppendsOneJsonLinePerEvent) {
    const fs::path path = dir / "analytics.jsonl";
    {
        // The inner scope closes this stream, so its line is on disk before the sink writes to the
        // same file.
        std::ofstream earlier(path);
        earlier << "{\"time\":\"2026-01-01T00:00:00\",\"event\":\"earlier\"}\n";
    }
    Engine::LocalAnalyticsSink sink(path.string());
    sink.LogEvent("Attempt_12");
    sink.LogEvent("odd \"name\"\\\n");

    const auto lines = Lines(path);
    // The last event's name ends in a newline. Written raw it would split the record and give a
    // fourth line, so the count of three also shows that it was escaped.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "earlier");
    EXPECT_TRUE(IsEventLine(lines[1], "Attempt_12")) << lines[1];
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "odd \"name\"\\\n");
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(AnalyticsTest, AnUnwritableFileLogsOneErrorAndTheGameGoesOn) {
    // The parent folder is never created, so the file can't be opened. Two events but one error
    // line show that the failure is reported once, not per event.
    Engine::LocalAnalyticsSink sink((dir / "missing-folder" / "analytics.jsonl").string());
    sink.LogEvent("one");
    sink.LogEvent("two");
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("missing-folder"), std::string::npos);
}

TEST_F(AnalyticsTest, InvalidUtf8StillMakesAValidLine) {
    const fs::path path = dir / "analytics.jsonl";
    Engine::LocalAnalyticsSink sink(path.string());
    // The byte 0xFF occurs in no valid UTF-8 text, and the JSON library's default dump throws on
    // it, so the sink has to handle such names itself.
    sink.LogEvent("bad \xff byte");
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(lines[0])) << lines[0];
}

// Both sinks answer the dependency check on a later Poll, never inside the call, and once per request.
TEST_F(AnalyticsTest, DependencyChecksCompleteOnTheNextPoll) {
    Engine::LocalAnalyticsSink local((dir / "a.jsonl").string());
    Engine::RecordingAnalytics recording;
    recording.SetStatus(DependencyStatus::UnavailableMissing);
    const std::pair<Engine::Analytics*, DependencyStatus> cases[] = {
        {&local, DependencyStatus::Available},
        {&recording, DependencyStatus::UnavailableMissing},
    };
    for (const auto& [analytics, expected] : cases) {
        std::vector<DependencyStatus> answers;
        analytics->CheckAndFixDependenciesAsync([&, a = analytics](DependencyStatus s) {
            answers.push_back(s);
            // The guard lets just the first answer ask again; without it each answer would queue
            // another request and the final count of two could not hold.
            if (answers.size() == 1) {
                a->CheckAndFixDependenciesAsync([&](DependencyStatus again) { answers.push_back(again); });
            }
        });
        EXPECT_TRUE(answers.empty());
        analytics->Poll();
        EXPECT_EQ(answers, std::vector<DependencyStatus>{expected});
        // The request made from inside the answer waits for the following poll.
        analytics->Poll();
        EXPECT_EQ(answers, (std::vector<DependencyStatus>{expected, expected}));
        // A third poll adds nothing, so an answered request is not kept.
        analytics->Poll();
        EXPECT_EQ(answers.size(), 2u);
    }
}

TEST_F(AnalyticsTest, ThePlatformPollsAnalyticsEveryFrame) {
    Engine::RecordingAnalytics analytics;
    Engine::Platform platform({.log = &log, .analytics = &analytics});
    analytics.SetStatus(DependencyStatus::UnavailableOther);
    bool answered = false;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        answered = true;
        EXPECT_EQ(s, DependencyStatus::UnavailableOther);
    });
    platform.Frame(1.0 / 60);
    // The flag proves that the callback ran; without it the expectation inside could be skipped
    // unnoticed.
    EXPECT_TRUE(answered);
}

} // namespace
