#include "desktop/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FixtureScene.h"
#include "Picture.h"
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

// Runs the desktop host over the fixture scene for a few frames, writing a screenshot when asked.
int RunFixture(const AppTest::FixtureOptions& fixture, int frames, const std::string& screenshot) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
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

} // namespace
