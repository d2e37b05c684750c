#include <gtest/gtest.h>

#include <string>

#include "game/ui/GameUI.h"
#include "platform/Wiring.h"

namespace Game {
namespace {

// The battle screen writes its widgets without asking, so a builder that forgets one must fail at once.
TEST(GameUIWiring, AMissingWidgetStopsTheBuildWithItsName) {
    GameUI gameUI;
    try {
        gameUI.SetWidgets(GameUI::Widgets{});
        FAIL() << "an empty set of widgets was taken";
    } catch (const Engine::WiringError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("GameUI"), std::string::npos) << message;
        for (const char* name : {"waveFillAmount", "levelText", "bossImage", "halfCapsForReviwe"}) {
            EXPECT_NE(message.find(name), std::string::npos) << name;
        }
    }
}

} // namespace
} // namespace Game
