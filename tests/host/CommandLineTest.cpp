/*
 * Drives the real host program from outside and judges it by its exit status, its printed output
 * and the files it leaves. RunHost starts it through a shell with the display variables blanked,
 * and the fixture gives each test an empty folder for profiles, logs and output. Some tests
 * prepare or inspect a profile through the key-value store, and close it before the host opens the
 * same file. The probe's table and plot are taken apart by two small readers, ReadCsv and
 * ReadPngHeader.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "headless/Probe.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct HostRun {
    // Stays -1 when the command could not be started or did not exit normally. Real exit statuses
    // run from 0 to 255, so the two cannot be confused.
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs the real host binary with the arguments (already shell-quoted by the caller: they are ours). The
// time limit is a safety net: a host that hangs fails its test instead of holding up the suite.
// `environment` is prepended as VAR=value words.
HostRun RunHost(const std::string& arguments, const std::string& environment = "") {
    HostRun run;
    // The blank variables hide the desktop's display from the host, and the extra words come after
    // them, so a caller can override them. The timeout command stops the host after 120 seconds
    // and kills it 5 seconds later if it is still running. The closing 2>&1 folds standard error
    // into the pipe.
    const std::string command = "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY= " + environment +
                                " timeout -k 5 120 " + HOLDOUT_BINARY + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // The pipe is read to its end before pclose. Closing it early could cut the host off in the
    // middle of its output, and waiting without reading could block the host once the pipe is
    // full.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status and not the exit code: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test's name
        // separates tests within one process.
        dir = fs::temp_directory_path() / ("holdout-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder from a run that crashed before TearDown may still be
        // here, and an old profile in it would change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CommandLine, HelpListsTheOptionsAndExitsCleanly) {
    const HostRun run = RunHost("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--headless", "--profile", "--seed", "--frames", "--log-file", "--autoplay",
                               "--probe", "--difficulty", "--out", "--no-cards"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

// Malformed values and options that do not belong together both end with status 2, which sets them
// apart from the status 3 expected for bad data. The messages are matched as fragments, so the
// text around them may change.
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
        {"--probe", "--probe needs --runs N with N of 1 or more"},
        {"--probe --runs 0", "--probe needs --runs N with N of 1 or more"},
        {"--probe --runs -2", "--runs takes a whole number"},
        {"--probe --runs 2 --difficulty 0", "--difficulty takes a level from 1 to 5, not \"0\""},
        {"--probe --runs 2 --difficulty 6", "--difficulty takes a level from 1 to 5, not \"6\""},
        {"--probe --runs 2 --difficulty hard", "--difficulty takes a level from 1 to 5"},
        {"--probe --runs 2 --profile p.db", "--probe plays on a fresh profile of its own"},
        {"--probe --runs 2 --autoplay", "--probe and --autoplay are two ways to play"},
        {"--headless --out somewhere", "--out goes with --probe"},
        {"--headless --difficulty 2", "--difficulty goes with --autoplay or --probe"},
        {"--headless --no-cards", "--no-cards goes with --autoplay or --probe"},
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(CommandLine, BadDataStopsStartUpNamingTheFile) {
    // The damage is done to a copy, so the shipped data stays whole for the other tests.
    fs::copy(fs::path(HOLDOUT_DATA_DIR), dir / "data", fs::copy_options::recursive);
    // Break one shipped file the way a careless edit would.
    fs::path victim;
    // Directory order is unspecified, so another machine may break another file. The test
    // therefore looks for the victim's own name in the output, and it holds only while the host
    // reads every .json file outside a localization folder at start-up.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().parent_path().filename() != "localization") {
            victim = entry.path();
            break;
        }
    }
    ASSERT_FALSE(victim.empty());
    {
        // Opening for writing empties the file, and closing it before the host starts makes sure
        // the broken text has been written out.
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

// Two host runs share one profile: the first must reach the main scene within its 600 frames, and
// the second must leave alone a value planted between them.
TEST_F(CommandLine, HeadlessRunsReachTheMenuAndKeepTheProfile) {
    const std::string profile = (dir / "profile.db").string();
    const std::string log = (dir / "run.log").string();
    const HostRun first =
        RunHost("--headless --frames 600 --seed 3 --profile " + profile + " --log-file " + log);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("in scene Main"), std::string::npos) << first.output;
    {
        // The inner block ends this store's life before the second host run opens the same file.
        auto store = Engine::SqliteKeyValueStore::Open(profile);
        ASSERT_NE(store, nullptr);
        // The fallback is 0, so reading 1 shows that the first run really stored the key.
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
    // The order counts as well as the presence: the word must come before the first wave line. The
    // space after the 1 keeps wave 10 from being taken for wave 1.
    const size_t resume = run.output.find("resume");
    ASSERT_NE(resume, std::string::npos) << run.output;
    EXPECT_LT(resume, run.output.find("wave 1 ")) << run.output;
    // The comma closes the number, so a count of 30 would not pass for 3.
    EXPECT_NE(run.output.find("\"waves\":3,"), std::string::npos) << run.output;
}

TEST_F(CommandLine, WithNoDisplayTheDemoPlaysAFewRunsAndSaysHowToGetAWindow) {
    // There is no --headless here: the blank display variables from RunHost are what leave the
    // host without a window. No run count is given either, so the three runs below are the host's
    // own default.
    const HostRun run = RunHost("--seed 2 --profile " + (dir / "profile.db").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t summary = run.output.find("{\"runs\":3,");
    ASSERT_NE(summary, std::string::npos) << run.output;
    const size_t hint = run.output.find("To play in a window");
    EXPECT_NE(hint, std::string::npos) << run.output;
    EXPECT_GT(hint, summary) << run.output;
}

// The first bytes of a PNG: its signature, then the IHDR chunk with the width and height.
struct PngHeader {
    bool valid = false;
    uint32_t width = 0;
    uint32_t height = 0;
};
// Reads just the first 24 bytes: 8 of signature, 4 of chunk length, 4 spelling IHDR, then the
// width at 16 and the height at 20. A missing or shorter file leaves the stream failed, and the
// result stays invalid with a size of zero. A valid result speaks for the header alone, not for
// the picture data after it.
PngHeader ReadPngHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> b{};
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    PngHeader h;
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(signature.begin(), signature.end(), b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        return h;
    }
    // PNG stores its numbers with the highest byte first: bytes 0, 0, 3, 32 give 3 * 256 + 32 =
    // 800. Each shifted byte is widened to 32 unsigned bits first, so a large top byte cannot run
    // into the sign bit of an int.
    const auto be = [&b](size_t at) {
        return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
    };
    h.valid = true;
    h.width = be(16);
    h.height = be(20);
    return h;
}

// Splits at every comma and knows nothing of quotes, so it suits only cells without commas. An
// empty last cell is lost: "1,2," gives two cells, and such a row then fails the caller's
// comparison with the header's length.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        std::string cell;
        while (std::getline(cellsIn, cell, ',')) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(CommandLine, TheProbeWritesARowPerRunAndAPlotAndLeavesTheUsersProfileAlone) {
    // None of these nested folders exists yet, so the probe has to create the whole path itself.
    const fs::path out = dir / "made" / "for" / "it";
    const fs::path home = dir / "home";
    // An empty home for the host, passed through HOME and XDG_DATA_HOME. Whatever the probe writes
    // to the user's usual places lands here, and the loop at the end reports each entry it finds.
    fs::create_directories(home);
    const HostRun run = RunHost("--probe --runs 3 --seed 5 --out " + out.string(),
                                "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string());
    ASSERT_EQ(run.status, 0) << run.output;
    // Standard error is no terminal here: plain progress lines, the last one at the end.
    EXPECT_NE(run.output.find("3/3 runs"), std::string::npos) << run.output;
    // A carriage return would mean a progress line redrawn in place, which suits only a terminal.
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << run.output;

    const auto rows = ReadCsv(out / "probe.csv");
    ASSERT_EQ(rows.size(), 4u) << "a header and a row per run";
    const std::vector<std::string>& header = rows[0];
    ASSERT_EQ(header.size(), 15u);
    // Looks a column up by name, so the checks do not depend on the order of the columns. An
    // unknown name gives header.size(), one past the last index, which is what the loop below
    // tests for.
    const auto column = [&header](const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name);
        return static_cast<size_t>(at - header.begin());
    };
    for (const char* name : {"run", "level", "best_level", "coins_banked", "coins_spent", "caps_spent",
                             "upgrades_owned", "tiers_owned", "revives", "game_seconds", "boxes_opened",
                             "air_drops", "cards_unlocked", "card_stars", "active_cards"}) {
        EXPECT_LT(column(name), header.size()) << name;
    }
    // Starting at -1 lets a first best of 0 pass. For levels 4, 2 and 6 the best column should
    // read 4, 4, 6: it may not fall from row to row, nor lie below the level in its own row.
    int best = -1;
    for (size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), header.size()) << "row " << r;
        // The header sits at index 0, so a row's index is also its run number, counted from 1.
        EXPECT_EQ(std::stoi(rows[r][column("run")]), static_cast<int>(r));
        const int level = std::stoi(rows[r][column("level")]);
        const int rowBest = std::stoi(rows[r][column("best_level")]);
        EXPECT_GE(rowBest, best) << "row " << r << ": the best level never falls";
        EXPECT_GE(rowBest, level) << "row " << r;
        best = rowBest;
        EXPECT_GT(std::stod(rows[r][column("game_seconds")]), 0) << "row " << r;
    }

    const PngHeader png = ReadPngHeader(out / "probe.png");
    ASSERT_TRUE(png.valid);
    EXPECT_EQ(png.width, static_cast<uint32_t>(App::ProbePlotWidth));
    EXPECT_EQ(png.height, static_cast<uint32_t>(App::ProbePlotHeight));

    // Neither a profile nor analytics went where the user's own live.
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        ADD_FAILURE() << "the probe wrote " << entry.path();
    }
}

TEST_F(CommandLine, AProbeFolderThatCannotBeMadeStopsBeforePlaying) {
    // A plain file stands where a parent folder is needed, so creating anything below it fails for
    // every user. A folder with its permissions removed would not stop root.
    const fs::path file = dir / "a-file";
    std::ofstream(file) << "in the way";
    const HostRun run = RunHost("--probe --runs 2 --out " + (file / "below").string());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--out: cannot create the folder"), std::string::npos) << run.output;
    // The progress lines and the closing summary both contain this word, so its absence shows that
    // the host stopped before the first run.
    EXPECT_EQ(run.output.find("runs"), std::string::npos) << "nothing was played\n" << run.output;
}

} // namespace
