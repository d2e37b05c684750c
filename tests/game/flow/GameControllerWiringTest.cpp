#include <gtest/gtest.h>

#include <string>

#include "game/flow/GameController.h"
#include "platform/Wiring.h"

namespace Game {
namespace {

// The controller trusts its links from then on, so a builder that forgets one must fail at once.
TEST(GameControllerWiring, AnUnwiredLinkStopsTheBuildWithItsName) {
    GameController game;
    GameControllerLinks links;
    try {
        game.SetLinks(links);
        FAIL() << "an empty set of links was taken";
    } catch (const Engine::WiringError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("GameController"), std::string::npos) << message;
        for (const char* name : {"uiController", "chapterController", "rateUs"}) {
            EXPECT_NE(message.find(name), std::string::npos) << name;
        }
    }
}

} // namespace
} // namespace Game
