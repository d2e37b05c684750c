#include "desktop/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FixtureScene.h"
#include "Picture.h"
#include "desktop/FramePacer.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace {

using Testing::Picture;

std::string OutputPath(const std::string& name) {
    return std::string(HOLDOUT_APP_TEST_OUTPUT) + "/" + name;
}

// Runs the desktop host over the fixture scene for a few frames, writing a screenshot when asked and
// the log to a file when given one.
int RunFixture(const AppTest::FixtureOptions& fixture, int frames, const std::string& screenshot,
               const std::string& logFile = "") {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    if (!logFile.empty()) {
        EXPECT_TRUE(log.OpenFile(logFile));
    }
    Engine::SilentAudio audio;
    Engine::SilentHaptics haptics;
    Engine::Platform::Services services;
    services.log = &log;
    services.audio = &audio;
    services.haptics = &haptics;
    Engine::Platform platform(services, 1);
    platform.RegisterScene("Fixture", [&](Engine::Scene& s) { AppTest::BuildFixture(s, fixture); });
    platform.LoadScene("Fixture");
    App::HostOptions options;
    options.screenshotPath = screenshot;
    options.frames = frames;
    const int status = App::RunDesktop(options, platform);
    EXPECT_TRUE(log.ErrorLines().empty()) << log.ErrorLines().front();
    // The host hands the platform its own devices back before they go away.
    EXPECT_EQ(&platform.Audio(), &audio);
    return status;
}

// Where the fixture's first zombie stands on a 540x960 shot, as the scene's camera projects it.
Engine::Vector2 FirstZombieOnScreen() {
    Engine::Log log;
    log.SetEcho(false);
    Engine::Platform platform(Engine::Platform::Services{&log}, 1);
    Engine::Scene scene("probe", platform, 1);
    AppTest::BuildFixture(scene, {});
    const auto* camera = scene.FindComponent<Engine::Camera>();
    return camera->WorldToScreenPoint({AppTest::FixtureZombieRadius, 0.9f, 0}, {540, 960});
}

int Difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(DesktopHostTest, ScreenshotShowsTheSceneWhereTheCameraSeesItAndTheWidgetsOnTop) {
    const std::string withZombies = OutputPath("fixture-zombies.png");
    const std::string without = OutputPath("fixture-empty.png");
    std::filesystem::remove(withZombies);
    ASSERT_EQ(RunFixture({12, ""}, 3, withZombies), 0);
    ASSERT_EQ(RunFixture({0, ""}, 3, without), 0);
    const Picture a = Picture::Load(withZombies);
    const Picture b = Picture::Load(without);
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 960);
    ASSERT_EQ(b.width, 540);

    // The zombie stands where the engine's camera puts it, drawn red over the ground.
    const Engine::Vector2 z = FirstZombieOnScreen();
    const unsigned char* red = a.At(static_cast<int>(z.x), static_cast<int>(z.y));
    EXPECT_GT(red[0], 100);
    EXPECT_GT(red[0], red[1] * 2);
    EXPECT_GT(Difference(red, b.At(static_cast<int>(z.x), static_cast<int>(z.y))), 80);

    // The bottom button is green at its rectangle: 600x180 reference units, 120 above the bottom.
    const unsigned char* green = a.At(270, 960 - 105);
    EXPECT_GT(green[1], 150);
    EXPECT_LT(green[0], 80);
    // The title writes bright glyphs into the dark top bar.
    int bright = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 540; ++x) {
            bright += a.At(x, y)[0] > 200 && a.At(x, y)[1] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 200);
    EXPECT_LT(bright, 540 * 80 / 2);
}

TEST(DesktopHostTest, PlayingSourcesReachTheAudioDevice) {
    const std::string raw = OutputPath("fixture-audio.raw");
    std::filesystem::remove(raw);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    const int status = RunFixture({0, "GameMusic"}, 120, "");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(status, 0);
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) {
        samples.push_back(v);
    }
    // At least one device buffer of 1024 stereo frames went out; the loudest one carries the music.
    constexpr size_t Buffer = 2048;
    ASSERT_GE(samples.size(), Buffer);
    double loudest = 0;
    for (size_t start = 0; start + Buffer <= samples.size(); start += Buffer) {
        double energy = 0;
        for (size_t i = start; i < start + Buffer; ++i) {
            ASSERT_TRUE(std::isfinite(samples[i]));
            ASSERT_LE(std::fabs(samples[i]), 1.0f);
            energy += static_cast<double>(samples[i]) * samples[i];
        }
        loudest = std::max(loudest, std::sqrt(energy / Buffer));
    }
    EXPECT_GT(loudest, 0.02);
}

TEST(DesktopHostTest, WithoutVsyncTheHostPacesItsOwnFrames) {
    // The off-screen surface's swap waits for nothing.
    const std::string logFile = OutputPath("fixture-paced.log");
    std::filesystem::remove(logFile);
    ASSERT_EQ(RunFixture({0, ""}, 40, "", logFile), 0);
    std::ifstream in(logFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("the host paces them at 60 a second"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped after 40 frames"), std::string::npos) << log;
}

// Peak resident memory of the real game drawing `frames` frames unthrottled in an off-screen window.
long PeakKilobytes(int frames, const std::string& name) {
    const std::string profile = OutputPath(name + ".db");
    std::filesystem::remove(profile);
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LD_PRELOAD", HOLDOUT_APP_KEEP_LOADED, 1);
        // The sanitizer's quarantine of freed memory (256 MB) would pass for growth; a small one keeps it
        // out.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:quarantine_size_mb=8", 1);
        // As in the test process: the exit-time scan of thread-local storage crashes now and then here.
        setenv("LSAN_OPTIONS", "use_tls=0:suppressions=" HOLDOUT_APP_LSAN_SUPPRESSIONS, 1);
        alarm(240); // a safety net: a hung game fails the test instead of holding up the suite
        const std::string count = std::to_string(frames);
        const std::string logFile = OutputPath(name + ".log");
        execl(HOLDOUT_BINARY, HOLDOUT_BINARY, "--fps", "--frames", count.c_str(), "--seed", "3", "--profile",
              profile.c_str(), "--log-file", logFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the game did not run " << frames << " frames cleanly: status " << status;
        return -1;
    }
    return usage.ru_maxrss;
}

TEST(DesktopHostTest, DrawingUnthrottledKeepsMemoryFlat) {
    // Software GL used to queue every frame a swap did not wait for, with its vertex buffers.
    const long few = PeakKilobytes(150, "memory-few");
    const long many = PeakKilobytes(1500, "memory-many");
    ASSERT_GT(few, 0);
    ASSERT_GT(many, 0);
    EXPECT_LT(many - few, 40 * 1024) << few << " KiB after 150 frames, " << many << " KiB after 1500";
}

TEST(FramePacer, SpacesFramesARefreshApartOnlyWhenTheSwapDoesNotWait) {
    using Clock = App::FramePacer::Clock;
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    const Clock::duration refresh = App::FramePacer::RefreshOf(60);
    const Clock::time_point t0{};
    struct Case {
        const char* name;
        bool swapMayWait;
        Clock::duration frame; // how long each frame takes up to its swap
        bool paces;            // after WatchedFrames frames
    };
    const Case cases[] = {
        {"swap interval refused", false, microseconds(250), true},
        {"swap returns at once", true, microseconds(250), true},
        {"swap waits for the display", true, refresh, false},
        {"frames slower than the display", true, milliseconds(30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::FramePacer pacer(refresh, c.swapMayWait, t0);
        Clock::time_point start = t0;
        for (int i = 0; i < App::FramePacer::WatchedFrames; ++i) {
            start = pacer.NextFrameStart(start + c.frame);
        }
        EXPECT_EQ(pacer.Pacing(), c.paces);
        // From here each frame starts a refresh after the one before, or as soon as the last one ends.
        for (int i = 0; i < 5; ++i) {
            const Clock::time_point next = pacer.NextFrameStart(start + c.frame);
            EXPECT_EQ(next, c.paces ? start + std::max(refresh, c.frame) : start + c.frame);
            start = next;
        }
    }
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesRush) {
    using Clock = App::FramePacer::Clock;
    const Clock::duration refresh = App::FramePacer::RefreshOf(50);
    App::FramePacer pacer(refresh, false, Clock::time_point{});
    const Clock::time_point late = Clock::time_point{} + refresh * 5;
    EXPECT_EQ(pacer.NextFrameStart(late), late);
    EXPECT_EQ(pacer.NextFrameStart(late + std::chrono::milliseconds(1)), late + refresh);
}

TEST(FramePacer, TheRefreshFollowsTheDisplayElseSixtyASecond) {
    const struct {
        int hertz;
        double seconds;
    } cases[] = {{144, 1.0 / 144}, {60, 1.0 / 60}, {0, 1.0 / 60}, {-3, 1.0 / 60}, {100000, 1.0 / 60}};
    for (const auto& c : cases) {
        EXPECT_NEAR(std::chrono::duration<double>(App::FramePacer::RefreshOf(c.hertz)).count(), c.seconds,
                    1e-9)
            << c.hertz;
    }
}

} // namespace
