/*
 * Checks the two looping effects of a claimable box, the pulse of its scale and the turn of its
 * glow, against the switch that starts them and the game state that ends them. The fixture builds
 * the box in a loaded scene and makes sure the game is in the menu, because the loops run on only
 * there.
 */
#include "game/rewards/BoxAnimation.h"

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

// A claimable box made by hand in the real menu: the box with its button and the glow behind it.
struct BoxAnimationTest : ::testing::Test {
    void SetUp() override {
        world.LoadMain();
        Engine::GameObject& box = world.Scene().CreateObject("TestBox");
        button = &box.AddComponent<Engine::Button>();
        glow = &world.Scene().CreateObject("TestGlow");
        animation = &box.AddComponent<BoxAnimation>();
        // The parts are handed over before the first frame is stepped, so the component has its
        // links by the time it is updated.
        animation->SetParts({button, &box.GetTransform(), glow});
        world.StepFrames(1);
        ASSERT_EQ(world.Game().GameState(), GameState::Menu);
    }
    // Degrees around z, read in the range 0 to 360, so a turn back by 50.5 shows as 309.5.
    float GlowTurn() const { return glow->GetTransform().LocalEulerAngles().z; }
    Testing::World world;
    Engine::Button* button = nullptr;
    Engine::GameObject* glow = nullptr;
    BoxAnimation* animation = nullptr;
};

TEST_F(BoxAnimationTest, AnActiveBoxPulsesAndItsGlowTurnsWhileTheGameStaysInTheMenu) {
    animation->ActiveBox(false);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(animation->Pulsing() || animation->Turning());
    animation->ActiveBox(true);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(glow->ActiveSelf());
    world.Advance(5);
    // Half of the ten-second turn to 259 degrees, taken the short way: back by 101 degrees.
    EXPECT_NEAR(GlowTurn(), 360.0f - 50.5f, 3.0f);
    // Thirty-five seconds have now passed, more than three turns of ten seconds, so a loop that
    // ran once would have stopped.
    world.Advance(30);
    EXPECT_TRUE(animation->Pulsing()) << "shake, pause, shake again";
    EXPECT_TRUE(animation->Turning()) << "the turn starts again from zero";
    animation->ActiveBox(false);
    EXPECT_FALSE(animation->Pulsing() || animation->Turning());
    // Switching off must also undo the pulse, or the box would keep the size it had in mid-shake.
    EXPECT_EQ(animation->Owner().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(BoxAnimationTest, LeavingTheMenuEndsBothLoopsForGoodUntilTheBoxIsSwitchedOnAgain) {
    animation->ActiveBox(true);
    world.Game().StartGame();
    // Eleven seconds outlast a ten-second turn that was under way when the game started.
    world.Advance(11);
    EXPECT_FALSE(animation->Pulsing());
    EXPECT_FALSE(animation->Turning());
    world.Game().Menu();
    world.AdvanceRealtime(3);
    EXPECT_FALSE(animation->Pulsing() || animation->Turning()) << "the menu alone does not restart them";
    animation->ActiveBox(true);
    EXPECT_TRUE(animation->Pulsing() && animation->Turning());
}

} // namespace
} // namespace Game
