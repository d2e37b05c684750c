/*
 * Opens boxes and grants single rewards in the main scene, then compares what the reward panels
 * show with what the wallet gained. Panels gives short access to the reward controller, its
 * widgets and the saved balances. The amounts are random within a range, so the box tests take the
 * balance before and after opening and expect the panel to show that difference. Several tests
 * open one reward after another in the same world on purpose, because anything left from the one
 * before would then show.
 */
#include <string>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/cards/CardsController.h"
#include "game/cards/RewardCard.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/BoxRewardOpenAmimation.h"
#include "game/rewards/RewardController.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::Battle;
using Testing::BattleOptions;
using Testing::World;

struct Panels {
    World world{BattleOptions()};
    Panels() { world.LoadMain(); }
    RewardController& Rewards() { return *world.Game().RewardController(); }
    const RewardController::Widgets& W() { return Rewards().GetWidgets(); }
    PrefsController& Prefs() { return *world.Game().PrefsController(); }
    bool Shown(RewardPanels panel) {
        return world.Game()
            .UIController()
            ->GetWidgets()
            .rewardCanvases[static_cast<size_t>(panel)]
            ->Enabled();
    }
    // The list holds card views whether in use or not, so only those with an active object count
    // as shown.
    int ViewsShown() {
        int shown = 0;
        for (const RewardCard* card : W().boxRewardCards) {
            shown += card->Owner().ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST(RewardPanelScenario, ASimpleRewardShowsItsIconNameAndAmountCoinsAbbreviated) {
    struct Case {
        RewardType type;
        int count;
        const char* name;
        const char* amount;
        const char* icon;
    };
    // Only coins are shortened: 1500 coins read "1.50K" while 1500 bullets stay "1500", and 999
    // coins are still written in full.
    const Case cases[] = {
        {RewardType::Coins, 1500, "Coins", "1.50K", "coin"},
        {RewardType::Coins, 999, "Coins", "999", "coin"},
        {RewardType::Bullets, 1500, "Bullets", "1500", "bullet"},
        {RewardType::Gasoline, 3, "Gasoline", "3", "gasoline"},
        {RewardType::SimpleBoxSilverKey, 2, "Silver key", "2", "key_silver"},
        {RewardType::GoldenBoxGoldKey, 1, "Golden key", "1", "key_golden"},
        {RewardType::LegendaryBoxPinkKey, 1, "Epic key", "1", "key_legendary"},
    };
    Panels p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The panel is not closed between cases, so each call has to replace the name, amount and
        // icon of the reward before it.
        p.Rewards().SetReward(c.type, c.count);
        EXPECT_TRUE(p.Shown(RewardPanels::SimpleReward));
        EXPECT_EQ(p.W().simpleRewardName->Value(), c.name);
        EXPECT_EQ(p.W().simpleRewardCount->Value(), c.amount);
        EXPECT_EQ(p.W().simpleRewardImage->Sprite(), c.icon);
    }
    // The wallet pays and shows its rewards through the panel.
    const int coins = p.Prefs().Coins();
    p.world.Game().MoneyController()->GetReward(RewardType::Coins, 1500);
    EXPECT_EQ(p.Prefs().Coins(), coins + 1500);
    EXPECT_EQ(p.W().simpleRewardCount->Value(), "1.50K");
    p.Rewards().CloseSimpleReward();
    EXPECT_FALSE(p.Shown(RewardPanels::SimpleReward));
}

TEST(RewardPanelScenario, ASilverBoxAboveNineTenthsGivesItsCoinsAndNoCard) {
    Panels p;
    // Silver boxes are opened until one rolls above 0.9, which with the fixed seed is always the same box.
    for (int box = 0; box < 200; ++box) {
        // Each box adds to the same wallet, so the balance is read again before every opening.
        const int coins = p.Prefs().Coins();
        p.Rewards().OpenBox(BoxType::SilverBox);
        const int paid = p.Prefs().Coins() - coins;
        EXPECT_EQ(p.W().coinsBoxReward->Value(), std::to_string(paid));
        // A silver box pays from 150 to 399 coins; the upper limit itself is not reached.
        EXPECT_GE(paid, 150);
        EXPECT_LT(paid, 400);
        // The roll is read after the opening and belongs to the box just opened. A roll of 0.9 or
        // less may bring cards, so such a box is checked for its coins only.
        if (p.world.Game().CardsController()->RandomIndexForBox() > 0.9f) {
            EXPECT_EQ(p.Rewards().CardsInRewardCount(), 0);
            EXPECT_EQ(p.ViewsShown(), 0);
            EXPECT_TRUE(p.Shown(RewardPanels::RewardBox));
            return;
        }
    }
    FAIL() << "no silver box drew above 0.9";
}

TEST(RewardPanelScenario, OnlyTheLegendaryBoxShowsItsBullets) {
    Panels p;
    const int bullets = p.Prefs().Bullets();
    p.Rewards().OpenBox(BoxType::LegendaryBox);
    EXPECT_TRUE(p.W().bulletsContainer->ActiveSelf());
    // The legendary box pays from 10 to 29 bullets, and the text must match the gain in the
    // wallet.
    const int paid = p.Prefs().Bullets() - bullets;
    EXPECT_EQ(p.W().bulletsBoxReward->Value(), std::to_string(paid));
    EXPECT_GE(paid, 10);
    EXPECT_LT(paid, 30);
    EXPECT_GE(p.ViewsShown(), 2) << "a legendary box gives at least a C and a B card";
    EXPECT_EQ(p.W().boxImage->Sprite(), "box_legendary");
    // These boxes open after the legendary one on the same panel, so a bullets container or card
    // view that was not reset would still be there.
    for (const BoxType box : {BoxType::SilverBox, BoxType::GoldenBox}) {
        p.Rewards().OpenBox(box);
        EXPECT_FALSE(p.W().bulletsContainer->ActiveSelf()) << ToString(box);
        // The balance stays at what the legendary box left, so the other two are shown to pay no
        // bullets, not merely to hide them.
        EXPECT_EQ(p.Prefs().Bullets(), bullets + paid);
        EXPECT_EQ(p.ViewsShown(), p.Rewards().CardsInRewardCount()) << "the views of the box before are gone";
    }
}

TEST(RewardPanelScenario, TheLidOpensWithTheBoxAndTheCloseControlHidesThePanel) {
    Panels p;
    p.Rewards().OpenBox(BoxType::GoldenBox);
    const BoxRewardOpenAmimation& animation = *p.W().boxRewardOpenAmimation;
    Engine::Transform& lid = *animation.Lid();
    // With equal angles both checks below would pass for a lid that never moved.
    ASSERT_NE(animation.lidShutAngle, animation.lidOpenAngle);
    p.world.Advance(0.6);
    EXPECT_NEAR(lid.LocalEulerAngles().x, animation.lidOpenAngle, 0.5);
    p.Rewards().OpenBox(BoxType::GoldenBox);
    // No time passes between the second opening and this check, so OpenBox itself must put the lid
    // back to shut and cannot leave that to the animation.
    EXPECT_NEAR(lid.LocalEulerAngles().x, animation.lidShutAngle, 0.5) << "every box opens from shut";
    p.Rewards().CloseBoxPanel();
    EXPECT_FALSE(p.Shown(RewardPanels::RewardBox));
}

// The button under `root` that the Escape key presses.
Engine::Button* BackButton(Engine::Transform& root) {
    // Searches depth first and starts with the children, so a shortcut on `root` itself is not
    // found.
    for (Engine::Transform* child : root.Children()) {
        const Engine::Shortcut* key = child->Owner().GetComponent<Engine::Shortcut>();
        if (key != nullptr && key->Key() == Engine::ShortcutKey::Back) {
            // A Back shortcut without a button gives null here. The search then skips what lies
            // below that object, and the caller goes on with its next child.
            return child->Owner().GetComponent<Engine::Button>();
        }
        if (Engine::Button* found = BackButton(*child)) {
            return found;
        }
    }
    return nullptr;
}

TEST(RewardPanelScenario, EscapeClosesEachRewardPanel) {
    Panels p;
    for (const RewardPanels panel : {RewardPanels::RewardBox, RewardPanels::SimpleReward}) {
        SCOPED_TRACE(ToString(panel));
        if (panel == RewardPanels::RewardBox) {
            p.Rewards().OpenBox(BoxType::SilverBox);
        } else {
            p.Rewards().SetReward(RewardType::Gasoline, 1);
        }
        Engine::Transform& canvas = p.world.Game()
                                        .UIController()
                                        ->GetWidgets()
                                        .rewardCanvases[static_cast<size_t>(panel)]
                                        ->GetTransform();
        // The search starts at this panel's own canvas, so a Back button that belongs to another
        // panel cannot satisfy the test.
        Engine::Button* back = BackButton(canvas);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->Click());
        EXPECT_FALSE(p.Shown(panel));
    }
}

TEST(RewardPanelScenario, ClosingTheSimpleRewardInBattleLetsTheGameRunAgain) {
    Battle b;
    // Time is stopped by hand to stand for a battle held still under the panel; closing the reward
    // must set the scale back to 1.
    b.world.Scene().GetTime().SetTimeScale(0);
    b.Game().RewardController()->SetReward(RewardType::Bullets, 5);
    b.Game().RewardController()->CloseSimpleReward();
    EXPECT_EQ(b.world.Scene().GetTime().TimeScale(), 1);
}

} // namespace
} // namespace Game
