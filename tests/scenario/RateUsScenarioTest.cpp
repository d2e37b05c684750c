/*
 * Plays whole runs through the loaded main scene and checks when the rating question comes up,
 * what each answer stores and opens, and what the player sees when the browser fails. RateWorld
 * owns the world, puts a recorder in place of the URL opener and drives start, end and menu, while
 * the tests press buttons by name and then read the canvases, the stored flag and the recorded
 * addresses. Two things decide whether the question comes: a count of finished runs, which starts
 * over with each restart, and the stored flag, which has to outlast one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuQueries.h"
#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"
#include "game/services/ServiceLinks.h"
#include "game/ui/UIController.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Testing::World;
using namespace Testing::Menu;

// The links are read once, on the first call, and kept for the whole process, so the returned
// reference stays valid. Expected addresses come from the game's own data file, so a changed link
// needs no change in the tests.
const ServiceLinks& ShippedLinks() {
    static const ServiceLinks links = LoadServiceLinks(DataReader(DefaultDataDir(), "services/links.json"));
    return links;
}

// The game with the platform's browser replaced: it records what it is asked to open and answers as told.
struct RateWorld {
    World world{Player({})};
    std::vector<std::string> opened;
    bool browserWorks = true;

    RateWorld() { Restart(); }

    // The opener captures this object by pointer, so a RateWorld has to stay where it was built
    // for as long as its world may open pages.
    void Restart() {
        world.Platform().SetUrlOpener([this](const std::string& url) {
            // Recorded before the answer is given, so a refused attempt counts in `opened` just
            // like a successful one.
            opened.push_back(url);
            return browserWorks;
        });
        world.LoadMain();
    }
    // A run played and ended, then the menu again.
    void FinishRun() {
        world.Game().StartGame();
        world.Game().EndGame();
        world.Game().Menu();
    }
    // The canvas shared by the interactive panels and the panel's own canvas must both be enabled;
    // one without the other does not count as asked.
    bool Asked() {
        const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
        return w.interactive.canvas->Enabled() &&
               w.interactiveCanvases[static_cast<size_t>(InteractivePanels::RateUs)]->Enabled();
    }
    // The runs until the question comes, at most `limit`: 0 when it did not.
    int RunsUntilAsked(int limit) {
        for (int run = 1; run <= limit; ++run) {
            FinishRun();
            if (Asked()) {
                return run;
            }
        }
        // Runs are counted from 1, so 0 cannot be mistaken for a run.
        return 0;
    }
    // The default of -1 stands for a flag that was never written, which keeps "not answered" apart
    // from the stored 0 that ends the asking.
    int MayAsk() { return world.Store().GetInt("CanRateUS", -1); }
};

TEST(RateUsScenario, TheThirdFinishedRunOfALaunchAsksAndLaterAsksAgainThreeRunsOnAlsoAfterARestart) {
    RateWorld r;
    EXPECT_FALSE(r.Asked());
    // Exactly 3 also proves that runs 1 and 2 stayed quiet, since the helper returns at the first
    // run that asks.
    EXPECT_EQ(r.RunsUntilAsked(3), 3);
    EXPECT_TRUE(Shown(r.world, "RateUsQuestion"));
    EXPECT_FALSE(Shown(r.world, "RateUsThankYou"));
    EXPECT_FALSE(Shown(r.world, "RateUsOpenFailed"));
    // Escape is "Later": it loses nothing.
    EXPECT_EQ(Named(r.world, "RateUsLater").GetComponent<Engine::Shortcut>()->Key(),
              Engine::ShortcutKey::Back);
    ASSERT_TRUE(Press(r.world, "RateUsLater"));
    EXPECT_FALSE(r.Asked());
    EXPECT_EQ(r.MayAsk(), -1) << "the profile's flag is left as it was";
    EXPECT_EQ(r.RunsUntilAsked(3), 3);
    ASSERT_TRUE(Press(r.world, "RateUsLater"));

    // A restart counts the runs from nothing.
    r.FinishRun();
    // Two runs are already counted when the restart comes. If the count survived it, the next call
    // would return 1 instead of 3.
    r.FinishRun();
    r.Restart();
    EXPECT_EQ(r.RunsUntilAsked(3), 3);
    EXPECT_TRUE(r.opened.empty());
}

TEST(RateUsScenario, ADueQuestionComesBackAtEveryMenuUntilAnsweredAndARunUnderItClosesIt) {
    RateWorld r;
    ASSERT_EQ(r.RunsUntilAsked(3), 3);
    // The menu's unfinished-run resume, or anything else, starting a run under the question.
    r.world.Game().StartGame();
    // The pop-up is looked at one frame after the run has started under it.
    r.world.StepFrames(1);
    EXPECT_FALSE(r.Asked());
    r.world.Game().EndGame();
    r.world.Game().Menu();
    EXPECT_TRUE(r.Asked()) << "no choice was made";
}

TEST(RateUsScenario, RatingOrDecliningNeverAsksAgainAlsoAfterARestart) {
    const struct {
        const char* choice;
        bool thanks; // a low rating thanks the player and waits for the close
        bool store;  // a rating opens the store page
    } cases[] = {
        {"RateUsRate", false, true},
        {"RateUsLowRating", true, false},
        {"RateUsNoThanks", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        RateWorld r;
        ASSERT_EQ(r.RunsUntilAsked(3), 3);
        ASSERT_TRUE(Press(r.world, c.choice));
        EXPECT_EQ(r.MayAsk(), 0);
        EXPECT_EQ(r.opened,
                  c.store ? std::vector<std::string>{ShippedLinks().storeUrl} : std::vector<std::string>{});
        // The thanks are shown on the same panel as the question, so after a low rating Asked()
        // stays true until the close button is pressed.
        EXPECT_EQ(r.Asked(), c.thanks);
        if (c.thanks) {
            EXPECT_TRUE(Shown(r.world, "RateUsThankYou"));
            EXPECT_FALSE(Shown(r.world, "RateUsQuestion"));
            ASSERT_TRUE(Press(r.world, "RateUsThanksClose"));
            EXPECT_FALSE(r.Asked());
        }
        // Four runs are one more than the three that bring a due question, so 0 means it is off
        // and not just early.
        EXPECT_EQ(r.RunsUntilAsked(4), 0);
        r.Restart();
        EXPECT_EQ(r.RunsUntilAsked(4), 0);
        EXPECT_TRUE(r.world.ErrorLines().empty());
    }
}

TEST(RateUsScenario, APageTheBrowserCannotOpenIsReportedInOneLineAndTheGameGoesOn) {
    RateWorld r;
    ASSERT_EQ(r.RunsUntilAsked(3), 3);
    r.browserWorks = false;
    ASSERT_TRUE(Press(r.world, "RateUsRate"));
    EXPECT_EQ(r.opened, std::vector<std::string>{ShippedLinks().storeUrl});
    EXPECT_TRUE(r.Asked()) << "the pop-up stays to say so";
    EXPECT_TRUE(Shown(r.world, "RateUsOpenFailed"));
    EXPECT_EQ(r.world.ErrorLines().size(), 1u);
    EXPECT_EQ(r.MayAsk(), -1) << "the player could not rate, so may be asked another time";

    ASSERT_TRUE(Press(r.world, "RateUsPrivacy"));
    // The failed store page is still first in the list, so only the last entry belongs to this
    // press.
    EXPECT_EQ(r.opened.back(), ShippedLinks().privacyUrl);
    EXPECT_TRUE(Shown(r.world, "PrivacyOpenFailed"));
    EXPECT_EQ(r.world.ErrorLines().size(), 2u);

    // With a browser the pages open and the lines go.
    r.browserWorks = true;
    ASSERT_TRUE(Press(r.world, "RateUsPrivacy"));
    EXPECT_FALSE(Shown(r.world, "PrivacyOpenFailed"));
    EXPECT_TRUE(r.Asked()) << "the policy is read beside the question";
    ASSERT_TRUE(Press(r.world, "RateUsRate"));
    EXPECT_FALSE(r.Asked());
    EXPECT_EQ(r.MayAsk(), 0);
    // Two refused attempts and two successful ones, store and privacy page each tried twice. The
    // error lines stay at 2 because only the refusals write one.
    EXPECT_EQ(r.opened.size(), 4u);
    EXPECT_EQ(r.world.ErrorLines().size(), 2u);
    EXPECT_EQ(r.world.Game().GameState(), GameState::Menu);
}

} // namespace
} // namespace Game
