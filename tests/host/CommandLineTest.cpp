#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs the real host binary with the arguments (already shell-quoted by the caller: they are ours). The
// time limit is a safety net: a host that hangs fails its test instead of holding up the suite.
HostRun RunHost(const std::string& arguments) {
    HostRun run;
    const std::string command = std::string("SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY= timeout -k 5 120 ") +
                                HOLDOUT_BINARY + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("holdout-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CommandLine, HelpListsTheOptionsAndExitsCleanly) {
    const HostRun run = RunHost("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--headless", "--profile", "--seed", "--frames", "--log-file", "--autoplay"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

TEST_F(CommandLine, BadArgumentsStopWithAMessage) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames takes a whole number"},
        {"--seed -1", "--seed takes a whole number"},
        {"--bogus", "unknown option \"--bogus\""},
        {"--headless --screenshot x.png --frames 3", "--screenshot needs the window"},
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(CommandLine, BadDataStopsStartUpNamingTheFile) {
    fs::copy(fs::path(HOLDOUT_DATA_DIR), dir / "data", fs::copy_options::recursive);
    // Break one shipped file the way a careless edit would.
    fs::path victim;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().parent_path().filename() != "localization") {
            victim = entry.path();
            break;
        }
    }
    ASSERT_FALSE(victim.empty());
    {
        FILE* f = std::fopen(victim.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("{ not json", f);
        std::fclose(f);
    }
    const HostRun run = RunHost("--headless --frames 5 --profile " + (dir / "p.db").string() + " --data " +
                                (dir / "data").string());
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find(victim.filename().string()), std::string::npos) << run.output;
}

TEST_F(CommandLine, HeadlessRunsReachTheMenuAndKeepTheProfile) {
    const std::string profile = (dir / "profile.db").string();
    const std::string log = (dir / "run.log").string();
    const HostRun first =
        RunHost("--headless --frames 600 --seed 3 --profile " + profile + " --log-file " + log);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("in scene Main"), std::string::npos) << first.output;
    {
        auto store = Engine::SqliteKeyValueStore::Open(profile);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("IsRunCompleted", 0), 1);
        // Something of our own that the second run must see untouched.
        store->SetString("Language", "German");
    }
    const HostRun second = RunHost("--headless --frames 600 --profile " + profile);
    ASSERT_EQ(second.status, 0) << second.output;
    auto store = Engine::SqliteKeyValueStore::Open(profile);
    EXPECT_EQ(store->GetString("Language", ""), "German");
    EXPECT_TRUE(fs::exists(log));
}

TEST_F(CommandLine, TheBotResumesAnUnfinishedRunAndSaysSo) {
    const std::string profile = (dir / "profile.db").string();
    {
        auto store = Engine::SqliteKeyValueStore::Open(profile);
        ASSERT_NE(store, nullptr);
        // Past the first-battle tutorial, with a run left unfinished: the loading scene asks to resume.
        store->SetInt("IsTutorialInGameActive", 0);
        store->SetInt("IsRunCompleted", 0);
        store->SetInt("LastLevelIndex", 2);
    }
    const HostRun run = RunHost("--headless --autoplay --waves 3 --seed 1 --profile " + profile);
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t resume = run.output.find("resume");
    ASSERT_NE(resume, std::string::npos) << run.output;
    EXPECT_LT(resume, run.output.find("wave 1 ")) << run.output;
    EXPECT_NE(run.output.find("\"waves\":3,"), std::string::npos) << run.output;
}

TEST_F(CommandLine, WithNoDisplayTheDemoPlaysAFewRunsAndSaysHowToGetAWindow) {
    const HostRun run = RunHost("--seed 2 --profile " + (dir / "profile.db").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t summary = run.output.find("{\"runs\":3,");
    ASSERT_NE(summary, std::string::npos) << run.output;
    const size_t hint = run.output.find("To play in a window");
    EXPECT_NE(hint, std::string::npos) << run.output;
    EXPECT_GT(hint, summary) << run.output;
}

} // namespace
