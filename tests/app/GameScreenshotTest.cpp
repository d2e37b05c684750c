#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Picture.h"
#include "game/profile/PrefsController.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

using Shot = Testing::Picture;

const std::string Folder = std::string(HOLDOUT_APP_TEST_OUTPUT) + "/game-shots";

// Runs the real game with no display for `frames` frames and loads the screenshot it wrote.
Shot Capture(const std::string& name, const std::string& profile, int frames, bool battle) {
    const std::string png = Folder + "/" + name + ".png";
    std::filesystem::remove(png);
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LD_PRELOAD=" HOLDOUT_APP_KEEP_LOADED
        " ASAN_OPTIONS=verify_asan_link_order=0 "
        "LSAN_OPTIONS=use_tls=0:suppressions=" HOLDOUT_APP_LSAN_SUPPRESSIONS " " +
        std::string(HOLDOUT_BINARY) + " --seed 7 --profile " + profile + " --screenshot " + png +
        " --frames " + std::to_string(frames) + (battle ? " --start-battle" : "") + " --log-file " + Folder +
        "/" + name + ".log > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Shot::Load(png);
}

size_t Colours(const Shot& s) {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < s.rgb.size(); i += 3) {
        seen.insert((s.rgb[i] >> 3) << 10 | (s.rgb[i + 1] >> 3) << 5 | (s.rgb[i + 2] >> 3));
    }
    return seen.size();
}

TEST(GameScreenshotTest, MenuAndBattleDrawWithoutADisplay) {
    std::filesystem::create_directories(Folder);
    // A player past the first-run tutorial, so the menu shows.
    const std::string menuProfile = Folder + "/menu.db";
    std::filesystem::remove(menuProfile);
    {
        auto store = Engine::SqliteKeyValueStore::Open(menuProfile);
        ASSERT_NE(store, nullptr);
        store->SetInt(std::string(Game::PrefsKeys::IsTutorialInGameActive), 0);
        store->SetInt(std::string(Game::PrefsKeys::IsTutorialInMenuActive), 0);
    }
    const Shot menu = Capture("menu", menuProfile, 300, false);
    ASSERT_EQ(menu.width, 540);
    ASSERT_EQ(menu.height, 960);
    EXPECT_GT(Colours(menu), 40u); // scene, panels and anti-aliased text, not a cleared screen

    // The same run twice: just after the battle starts, and seconds later with zombies on the field.
    std::filesystem::remove(Folder + "/early.db");
    std::filesystem::remove(Folder + "/battle.db");
    const Shot early = Capture("early", Folder + "/early.db", 330, true);
    const Shot battle = Capture("battle", Folder + "/battle.db", 900, true);
    ASSERT_EQ(battle.width, 540);
    ASSERT_EQ(early.width, 540);
    EXPECT_GT(Colours(battle), 40u);
    // Below the counters and above the bottom panel only the field is drawn: zombies walking in
    // change it, and their colour (green skin) is there only later.
    int changed = 0;
    int greener = 0;
    for (int y = 180; y < 820; ++y) {
        for (int x = 0; x < 540; ++x) {
            const unsigned char* a = early.At(x, y);
            const unsigned char* b = battle.At(x, y);
            const int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            changed += d > 40 ? 1 : 0;
            greener += d > 40 && b[1] > a[1] ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 150);
    EXPECT_GT(greener, 50);
}

} // namespace
