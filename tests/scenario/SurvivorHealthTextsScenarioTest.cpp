/*
 * Runs one battle through a fixed table of steps and reads two on-screen texts after each. The
 * steps share the battle and its survivor, so health carries over: 100 falls to 75, 50, 20 and at
 * last 17, and a row cannot be moved or dropped without working out the ones below it again. The
 * rising text shows the last hit, so a change of the maximum leaves it alone.
 */
#include <functional>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/CharacterController.h"
#include "game/ui/GameUI.h"
#include "platform/Decimal.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

// The HUD label and the text rising over the survivor keep what they showed while their number stays:
// each step checks that they still follow every new number.
TEST(SurvivorHealthTexts, TheLabelAndTheRisingTextFollowEveryNewHitAndMaximum) {
    Battle b;
    b.Quiet();
    // Health must not climb between the steps, or the plain subtraction behind the expected labels
    // would not hold.
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    CharacterController& survivor = b.Character();
    ASSERT_EQ(survivor.MaxHealth(), Decimal(100));
    const Engine::Text& label = *b.Game().GameUI()->GetWidgets().healthCount;
    const Engine::Text& rising = *b.world.Scene().Find("HealthText")->GetComponent<Engine::Text>();
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* label;
        const char* rising;
    };
    const Step steps[] = {
        {"a punch", [&] { survivor.GetHit(Decimal(25)); }, "75 / 100", "-25"},
        {"the same punch", [&] { survivor.GetHit(Decimal(25)); }, "50 / 100", "-25"},
        {"a harder punch", [&] { survivor.GetHit(Decimal(30)); }, "20 / 100", "-30"},
        {"a new maximum",
         [&] {
             b.Defence(ImproveDefence::Health) = Decimal(2500);
             survivor.SetNewHealth();
         },
         "20 / 2.50K", "-30"},
        {"a punch written with a decimal", [&] { survivor.GetHit(Decimal::FromScaled(30, 1)); }, "17 / 2.50K",
         "-3"},
        {"the maximum back where it was",
         [&] {
             b.Defence(ImproveDefence::Health) = Decimal(100);
             survivor.SetNewHealth();
         },
         "17 / 100", "-3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(label.Value(), step.label);
        EXPECT_EQ(rising.Value(), step.rising);
    }
}

} // namespace
} // namespace Game
