#include <string>

#include <gtest/gtest.h>

#include "headless/Autoplay.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace {

TEST(Autoplay, ABotThatGetsNowhereGivesUpWithAnErrorLine) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    Engine::Platform platform(Engine::Platform::Services{&log}, 1);
    // A scene with nothing to play: no prompt, no menu, no battle.
    platform.RegisterScene("Loading", [](Engine::Scene&) {});
    platform.LoadScene("Loading");
    std::string lines;
    // The frame limit only keeps a broken bot from spinning for ever.
    const App::AutoplayStats stats = App::PlayAutoplay(platform, App::StallFrames * 4, std::nullopt,
                                                       [&](const std::string& line) { lines += line; });
    EXPECT_TRUE(stats.stalled);
    EXPECT_LT(stats.frames, App::StallFrames * 4);
    EXPECT_EQ(stats.waves, 0);
    EXPECT_EQ(lines, "");
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("Loading"), std::string::npos) << log.ErrorLines()[0];
}

} // namespace
