/*
 * Plays a batch of bot runs and turns them into a CSV table, a line chart and a printed summary.
 * RunProbe hands PlayAutoplay a callback through which a finished run reaches a vector, the CSV
 * file and the progress bar; the chart is drawn from that vector once play has ended.
 * PrepareProbeFolder has to succeed beforehand, because RunProbe opens its files inside the folder
 * without creating it. Progress and errors go to standard error, the closing summary to standard
 * output.
 */
#include "app/headless/Probe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>

#include "app/headless/LinePlot.h"

namespace App {

namespace {

constexpr int BarCells = 30;
constexpr int PlainLineEvery = 10;    // percent between the plain lines when standard error is no terminal
constexpr double RedrawSeconds = 0.1; // a terminal redraw at most this often, so drawing costs nothing

// The probe's progress on standard error: one line redrawn in place on a terminal, else a plain line
// every tenth of the way, so a log file stays short.
class ProgressBar {
public:
    ProgressBar(int total, int difficulty) : _total(total), _difficulty(difficulty), _tty(::isatty(2) != 0) {}

    // `done` is the count so far, not an increase, and must stay within 0 to _total: beyond it the
    // number of dots would turn negative and become a huge size_t.
    void Update(int done, int bestLevel) {
        const double seconds = Elapsed();
        const int percent = done * 100 / _total;
        if (_tty) {
            // The last update skips the time limit, so the bar ends full even when two runs finish
            // close together.
            if (done < _total && seconds - _lastDraw < RedrawSeconds) {
                return;
            }
            _lastDraw = seconds;
            // Rounded down: 7 of 40 runs give 210 / 40 = 5 filled cells and 25 dots.
            const int cells = done * BarCells / _total;
            std::fprintf(stderr, "\rprobe d%d [%s%s] %d/%d runs, best level %d, %.0fs ", _difficulty,
                         std::string(static_cast<size_t>(cells), '#').c_str(),
                         std::string(static_cast<size_t>(BarCells - cells), '.').c_str(), done, _total,
                         bestLevel, seconds);
            if (done == _total) {
                std::fputc('\n', stderr);
            }
        } else if (percent / PlainLineEvery != _lastStep || done == _total) {
            // With 40 runs, the third (7%) is still in step 0 and prints nothing; the fourth (10%)
            // enters step 1 and prints.
            _lastStep = percent / PlainLineEvery;
            std::fprintf(stderr, "probe d%d: %d/%d runs (%d%%), best level %d, %.0fs\n", _difficulty, done,
                         _total, percent, bestLevel, seconds);
        }
        std::fflush(stderr);
    }

private:
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

    int _total;
    int _difficulty;
    bool _tty;
    // -1 matches no step, so the update at 0% already prints.
    int _lastStep = -1;
    // A second before the start, so the first redraw passes the limit.
    double _lastDraw = -1;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace

bool PrepareProbeFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error for create_directories. is_directory reuses `ec`, so the
    // message gives the reason of whichever call failed, and leaves it out when there is no error
    // code.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = fmt::format("--out: cannot create the folder {}{}", dir, ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    // A folder that already existed may be read-only, which the calls above do not notice.
    if (::access(dir.c_str(), W_OK) != 0) {
        error = fmt::format("--out: cannot write into the folder {}", dir);
        return false;
    }
    return true;
}

// The names stand in the same order as the arguments in ProbeCsvRow, 15 in each; a column added to
// one needs its place in the other.
std::string ProbeCsvHeader() {
    return "run,level,best_level,coins_banked,coins_spent,caps_spent,upgrades_owned,tiers_owned,revives,"
           "game_seconds,boxes_opened,air_drops,cards_unlocked,card_stars,active_cards";
}

std::string ProbeCsvRow(const AutoplayRun& run) {
    return fmt::format("{},{},{},{},{},{},{},{},{},{:.1f},{},{},{},{},{}", run.run, run.level, run.bestLevel,
                       run.coinsBanked, run.coinsSpent, run.capsSpent, run.upgradesOwned, run.tiersOwned,
                       run.revives, run.gameSeconds, run.boxesOpened, run.airDrops, run.cardsUnlocked,
                       run.cardStars, run.activeCards);
}

int RunProbe(const HostOptions& options, Engine::Platform& platform) {
    const int total = options.runs.value_or(0);
    const int difficulty = options.difficulty.value_or(1);
    const std::filesystem::path dir(options.outDir);
    const std::string csvPath = (dir / "probe.csv").string();
    const std::string pngPath = (dir / "probe.png").string();
    std::ofstream csv(csvPath, std::ios::trunc);
    if (!csv) {
        std::fprintf(stderr, "holdout: cannot write %s\n", csvPath.c_str());
        return 1;
    }
    csv << ProbeCsvHeader() << '\n';

    std::vector<AutoplayRun> runs;
    ProgressBar bar(total, difficulty);
    bar.Update(0, 0);
    AutoplaySettings settings;
    settings.maxFrames = options.frames;
    settings.maxRuns = total;
    settings.difficulty = difficulty;
    settings.useCards = !options.noCards;
    // The captures are references to locals of this function, which live until PlayAutoplay
    // returns.
    settings.runEnded = [&](const AutoplayRun& run) {
        runs.push_back(run);
        // Row by row, so that a probe stopped half-way leaves what it played.
        csv << ProbeCsvRow(run) << '\n' << std::flush;
        bar.Update(static_cast<int>(runs.size()), run.bestLevel);
    };
    const AutoplayStats stats = PlayAutoplay(platform, settings);
    // Stream errors stick, so one test after closing covers a row that failed earlier as well as
    // the last flush.
    csv.close();
    // A stall only marks the exit status; the chart and summary are still made from the runs that
    // ended.
    int status = stats.stalled ? 1 : 0;
    if (!csv) {
        std::fprintf(stderr, "holdout: cannot write %s\n", csvPath.c_str());
        status = 1;
    }

    LinePlot plot;
    plot.SetTitle(fmt::format("Holdout balance probe: difficulty {}, {} runs{}", difficulty, runs.size(),
                              options.noCards ? ", no cards" : ""));
    plot.SetAxisLabels("run", "level");
    plot.SetMinimumStep(1); // levels are whole numbers
    LinePlot::Series reached{"level reached", {31, 119, 180}, {}};
    LinePlot::Series best{"best level", {230, 97, 1}, {}};
    LinePlot::Series stars{"card stars (all cards)", {44, 160, 44}, {}};
    bool anyCard = false;
    for (const AutoplayRun& run : runs) {
        reached.values.push_back(run.level);
        best.values.push_back(run.bestLevel);
        stars.values.push_back(run.cardStars);
        anyCard = anyCard || run.cardStars > 0;
    }
    plot.AddSeries(std::move(reached));
    plot.AddSeries(std::move(best));
    if (anyCard) {
        // What the cards grew to beside the levels they helped reach.
        plot.AddSeries(std::move(stars));
    }
    std::string error;
    if (!plot.WritePng(pngPath, ProbePlotWidth, ProbePlotHeight, error)) {
        std::fprintf(stderr, "holdout: the plot: %s\n", error.c_str());
        status = 1;
    }
    std::printf("%s\n", AutoplaySummary(stats).c_str());
    std::printf("probe: %zu runs at difficulty %d in %.1fs; wrote %s and %s\n", runs.size(), difficulty,
                stats.wallSeconds, csvPath.c_str(), pngPath.c_str());
    std::fflush(stdout);
    return status;
}

} // namespace App
