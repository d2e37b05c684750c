/*
 * Plays the game's menu, first battle and end of run in a World of its own for each test, built
 * with the profile values that the test needs. Input goes in through button clicks found by object
 * name or, where the route to a state is not the point, straight through the controllers. Time
 * moves only when a test advances it, so a check placed before an advance proves an immediate
 * effect and one after it proves an animation or a delayed step. Results are read from the
 * widgets, the key-value store and the analytics events. The widget references are taken once and
 * read again after every step, so they must show the current state.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

// Throws instead of returning null, so that callers can use the result at once and a renamed
// object fails the test with its name in the message.
Engine::GameObject& Named(World& world, std::string_view name) {
    Engine::GameObject* object = world.Scene().Find(name);
    if (object == nullptr) {
        throw std::runtime_error("no object named " + std::string(name));
    }
    return *object;
}

// Asks only whether the object is active in the hierarchy. It does not ask the button itself, so a
// true answer is no proof that a click would act; Click below checks that.
bool Clickable(World& world, std::string_view name) {
    return Named(world, name).ActiveInHierarchy();
}

// The assertion leaves only this helper. After a refused click the test is marked as failed but
// goes on with its next line.
void Click(World& world, std::string_view name) {
    ASSERT_TRUE(Named(world, name).GetComponent<Engine::Button>()->Click()) << name;
}

// No profile is given, so the tutorial flags are absent from it and the greeting comes up in place
// of the menu.
TEST(MenuScenario, ANewPlayerIsGreetedAndStartsTheFirstLevelFromTheGreeting) {
    World world;
    world.LoadLoadingScene();
    // The loading scene moves on to Main by itself. The controllers are asked for only after that,
    // since the checks below are about the main scene.
    world.AdvanceUntilScene("Main", 3);
    GameController& game = world.Game();
    ASSERT_EQ(game.GameState(), GameState::Menu);
    const UIController::Widgets& ui = game.UIController()->GetWidgets();
    // The menu stays hidden under the greeting.
    EXPECT_FALSE(ui.menu.canvas->Enabled());
    world.Advance(0.2);
    EXPECT_TRUE(ui.tutorial.canvas->Enabled());
    ASSERT_TRUE(Clickable(world, "StartButton"));
    Click(world, "StartButton");
    EXPECT_EQ(game.GameState(), GameState::Play);
    EXPECT_FALSE(ui.tutorial.canvas->Enabled());
    EXPECT_FALSE(Clickable(world, "StartButton"));
    EXPECT_TRUE(ui.game.canvas->Enabled());
    // The settings button waits for the end of the first battle; the speed button works.
    EXPECT_FALSE(Clickable(world, "SettingsButton"));
    Click(world, "SpeedButton");
    EXPECT_EQ(world.Scene().GetTime().TimeScale(), 2.0f);
    // Losing the first battle ends the battle tutorial, so the next menu is shown.
    game.Lose();
    // The default of -1 tells a missing key from a stored 0, so the check passes only if the flag
    // was really written.
    EXPECT_EQ(world.Store().GetInt("IsTutorialInGameActive", -1), 0);
    // The controller is called directly here, which skips the end panel and its button; the next
    // test takes the way through the buttons.
    game.EndGame();
    game.Menu();
    EXPECT_TRUE(ui.menu.canvas->Enabled());
}

TEST(MenuScenario, LeavingTheFirstBattleBringsTheGreetingBackAndClosesThePauseMenu) {
    World world;
    world.LoadMain();
    world.Advance(0.2);
    GameController& game = world.Game();
    const UIController::Widgets& ui = game.UIController()->GetWidgets();
    Click(world, "StartButton");
    ASSERT_EQ(game.GameState(), GameState::Play);
    world.Advance(1);
    Click(world, "PauseButton");
    Click(world, "Leave");
    Click(world, "Yes");
    // Looks at the pause menu's own canvas, not at the layer that holds all pop-ups. With only the
    // layer switched off, this canvas would still be on and would show again with the layer.
    EXPECT_FALSE(ui.interactiveCanvases[static_cast<size_t>(InteractivePanels::PauseMenu)]->Enabled())
        << "the pause menu would come back with the next pop-up";
    // The wait is bounded: if the end panel never offers its button within 600 frames, the click
    // below fails instead of the test hanging.
    for (int frame = 0; frame < 600 && !Clickable(world, "TapToContinue"); ++frame) {
        world.StepFrames(1);
    }
    Click(world, "TapToContinue");
    world.AdvanceRealtime(1);
    ASSERT_EQ(game.GameState(), GameState::Menu);
    // The battle tutorial did not end, so the menu stays hidden: the greeting is the way on.
    EXPECT_FALSE(ui.menu.canvas->Enabled());
    EXPECT_TRUE(ui.tutorial.canvas->Enabled());
    ASSERT_TRUE(Clickable(world, "StartButton"));
    Click(world, "StartButton");
    EXPECT_EQ(game.GameState(), GameState::Play);
    // Kept in one variable so that begin and end belong to the same container. The two expected
    // events come from the greeting at the start and the one after leaving the battle.
    const auto events = world.AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tutorial_Hello"), 2) << "once for each greeting";
}

// No frame is stepped between the change of language and the check, and the text component is the
// one fetched before it. The label must therefore be rewritten in place, without a reload of the
// scene.
TEST(MenuScenario, AChangeOfLanguageRelabelsTheScreensAtOnceAndIsRemembered) {
    World world(WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    world.LoadMain();
    world.Advance(0.5);
    const Engine::Text& play = *Named(world, "PlayButtonCaption").GetComponent<Engine::Text>();
    EXPECT_EQ(play.Value(), "Play");
    ASSERT_TRUE(world.Platform().GetLocalization().SetLanguage("German"));
    EXPECT_EQ(play.Value(), "Spielen");
    EXPECT_EQ(world.Store().GetString("Language", ""), "German");
}

TEST(MenuScenario, AReturningPlayerSeesTheMenuWithTheirCounters) {
    World world(WorldOptions{.profile = {{"IsTutorialInGameActive", 0},
                                         {"IsTutorialInMenuActive", 0},
                                         {"Coins", 2500},
                                         {"Bullets", 1234},
                                         {"Gasoline", 3}}});
    world.LoadMain();
    GameController& game = world.Game();
    const UIController::Widgets& ui = game.UIController()->GetWidgets();
    EXPECT_TRUE(ui.menu.canvas->Enabled());
    EXPECT_TRUE(ui.menu.group->Interactable());
    EXPECT_FALSE(ui.game.canvas->Enabled());
    // Coins are abbreviated with two decimals, so 2500 gives 2.50K, while the bullets are written
    // in full at 1234.
    EXPECT_EQ(ui.coinsMenuText->Value(), "2.50K");
    EXPECT_EQ(ui.bulletMenuText->Value(), "1234");
    EXPECT_EQ(ui.menuGasolineText->Value(), "3");
    EXPECT_EQ(ui.useGasolineText->Value(), "3x");
    EXPECT_FALSE(ui.gasolineTopPanel->ActiveSelf());
    EXPECT_FALSE(ui.bg->ActiveSelf());
    // The difficulty selector at level 1.
    EXPECT_EQ(Named(world, "DiffNumber").GetComponent<Engine::Text>()->Value(), "1");
    EXPECT_EQ(Named(world, "CoinsMulty").GetComponent<Engine::Text>()->Value(), "x1");
    EXPECT_FALSE(Clickable(world, "LeftArrow"));
    // Four steps lead from level 1 to level 5. The left arrow must be there from the first step
    // on, and the right arrow must go only after the last.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Clickable(world, "RightArrow"));
        Click(world, "RightArrow");
        EXPECT_TRUE(Clickable(world, "LeftArrow"));
    }
    EXPECT_FALSE(Clickable(world, "RightArrow"));
    // Goes past the hidden arrow to the manager itself: at level 5 a further increase must change
    // neither the number nor the multiplier.
    game.DifficultyManager()->IncreaseDifficulty();
    EXPECT_EQ(Named(world, "DiffNumber").GetComponent<Engine::Text>()->Value(), "5");
    EXPECT_EQ(Named(world, "CoinsMulty").GetComponent<Engine::Text>()->Value(), "x5");
    Click(world, "PlayButton");
    EXPECT_EQ(game.GameState(), GameState::Play);
    // The last event must carry the level chosen with the arrows, so the start of the run has to
    // read the selector's current value.
    EXPECT_EQ(world.AnalyticsEvents().back(), "Difficulty_5_Attempt_1");
}

TEST(MenuScenario, TabsSwitchTheMenuPanelsAndTheShopScrollsToItsSections) {
    World world(WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    world.LoadMain();
    GameController& game = world.Game();
    UIController& panels = *game.UIController();
    const UIController::Widgets& ui = panels.GetWidgets();
    // Returns a copy of the layer's entry, but its canvas and group are pointers, so each call
    // sees their present state.
    auto tab = [&ui](MenuPanels p) { return ui.menuCanvases[static_cast<size_t>(p)]; };
    // The highlights share the name Selected, so the search starts from the children of the tab's
    // own button rather than from the scene. The button's name is put together from ToString,
    // which must match the names in the scene.
    auto highlight = [&world](MenuPanels p) {
        for (Engine::Transform* child :
             Named(world, "TabButton" + std::string(ToString(p))).GetTransform().Children()) {
            if (child->Owner().Name() == "Selected") {
                return child->Owner().ActiveSelf();
            }
        }
        // A missing highlight must not pass for one that is switched off, hence an exception and
        // not false.
        throw std::runtime_error("a tab without its highlight");
    };
    EXPECT_TRUE(tab(MenuPanels::Battle).canvas->Enabled());
    EXPECT_TRUE(highlight(MenuPanels::Battle));

    Click(world, "TabButtonCards");
    EXPECT_TRUE(tab(MenuPanels::Cards).canvas->Enabled());
    EXPECT_TRUE(tab(MenuPanels::Cards).group->Interactable());
    EXPECT_FALSE(tab(MenuPanels::Battle).canvas->Enabled());
    EXPECT_FALSE(tab(MenuPanels::Battle).group->Interactable());
    EXPECT_TRUE(highlight(MenuPanels::Cards));
    EXPECT_FALSE(highlight(MenuPanels::Battle));
    EXPECT_TRUE(ui.bg->ActiveSelf());
    Click(world, "TabButtonBattle");
    EXPECT_FALSE(ui.bg->ActiveSelf());

    // Shop sections move further down once the gasoline item is in the shop.
    const struct {
        // With the gasoline item, index 0 goes from 1270 to 1675 and index 1 from 945 to 1360,
        // while index 2 stays at 920 either way.
        int index;
        bool hasGasoline;
        float y;
    } cases[] = {{0, false, 1270}, {1, false, 945}, {2, false, 920},
                 {0, true, 1675},  {1, true, 1360}, {2, true, 920}};
    for (const auto& c : cases) {
        // All rows share one World, so the flag has to be read each time the shop is opened, not
        // once at loading.
        world.Store().SetInt("HasGasoline", c.hasGasoline ? 1 : 0);
        // Puts the content where no row expects it. Without this, a call that did not scroll could
        // pass on the position left by the row before.
        ui.scrollContent->SetAnchoredPosition({0, -1});
        panels.OpenStoreForBuyingItem(c.index);
        EXPECT_EQ(ui.scrollContent->AnchoredPosition().y, c.y) << c.index << " " << c.hasGasoline;
        EXPECT_EQ(ui.scrollContent->AnchoredPosition().x, 0);
    }
    // Leaves the shop first, so that the canvas check below proves that the call itself opens the
    // tab.
    Click(world, "TabButtonBattle");
    // An index beyond those in the table ends at the same place as index 2.
    panels.OpenStoreForBuyingItem(5);
    EXPECT_TRUE(tab(MenuPanels::Shop).canvas->Enabled());
    EXPECT_EQ(ui.scrollContent->AnchoredPosition().y, 920);
}

TEST(MenuScenario, RunCountersShakeLiftOrChangeAtOnce) {
    World world(WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    MoneyController& money = *game.MoneyController();
    Engine::Text& coins = *game.UIController()->GetWidgets().coinsGameText;
    Engine::Text& caps = *game.GameUI()->GetWidgets().currentGameMoney;

    // A shake shows the new number at once, abbreviated as always, and settles at scale 1 in game time.
    money.SetCoinsInGame(12345, MoneyTextAnimation::WithShake);
    money.SetCapsInGame(1234, MoneyTextAnimation::WithShake, true);
    // The thousands are rounded to two decimals: 12345 is 12.345 thousand and shows as 12.35K,
    // 1234 shows as 1.23K.
    EXPECT_EQ(coins.Value(), "12.35K");
    EXPECT_EQ(caps.Value(), "1.23K");
    world.Advance(0.2);
    EXPECT_EQ(coins.Value(), "12.35K");
    EXPECT_EQ(caps.Value(), "1.23K");
    // The extra parentheses are needed because the commas inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ(coins.GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(caps.GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
    // With false as the last argument the label keeps its old text, although the amount passed is
    // 0.
    money.SetCapsInGame(0, MoneyTextAnimation::Simple, false);
    EXPECT_EQ(caps.Value(), "1.23K");

    // The "+N" text rises 5 over one second of real time, even with the clock stopped, then drops back.
    Engine::Text& added = *game.UIController()->GetWidgets().addedCoinsText;
    Engine::RectTransform& rise = *game.UIController()->GetWidgets().coinsTextForLiftingAnimationTr;
    // Taken before the animation starts, as both later checks measure from this resting height.
    const float restY = rise.AnchoredPosition().y;
    // Opening the settings stops the game clock, so the rise below can only come from real time.
    game.UIController()->ActiveSettingPanel(true);
    money.SetCoinsInGame(5, MoneyTextAnimation::LiftingAnimation);
    // The lifting animation leaves the total as it was at first and shows the amount in its own
    // text.
    EXPECT_EQ(coins.Value(), "12.35K");
    EXPECT_EQ(added.Value(), "+5");
    EXPECT_TRUE(added.Owner().ActiveSelf());
    world.AdvanceRealtime(0.5);
    // Half of the second gives half of the rise, 2.5 of 5; the tolerance leaves room for the
    // length of a frame.
    EXPECT_NEAR(rise.AnchoredPosition().y, restY + 2.5f, 0.2f);
    world.AdvanceRealtime(0.6);
    // 1.1 seconds have passed in all, just beyond the end of the animation.
    EXPECT_FALSE(added.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(rise.AnchoredPosition().y, restY);
}

TEST(MenuScenario, TheEndOfARunBanksItsCoinsAndTheBonusAddsTheRoundedUpHalf) {
    // From 100 coins, a run of 7 banks 107, and its half of 3.5 is rounded up to 4, which makes
    // 111. A run of 0 adds nothing in either step, and 10 gives 110 and then 115.
    const struct {
        int runCoins;
        int banked;
        int withBonus;
    } cases[] = {{7, 107, 111}, {0, 100, 100}, {10, 110, 115}};
    for (const auto& c : cases) {
        // A new World for each row, so that every run starts from 100 coins and none are carried
        // over.
        World world(WorldOptions{
            .profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}, {"Coins", 100}}});
        world.LoadMain();
        GameController& game = world.Game();
        game.StartGame();
        game.MoneyController()->SetCoinsInGame(c.runCoins, MoneyTextAnimation::Simple);
        game.EndGame();
        // The coins are stored as soon as the run ends, before any button of the panel is pressed.
        EXPECT_EQ(world.Store().GetInt("Coins", 0), c.banked) << c.runCoins;
        // The panel counts up, then offers the bonus and the way back to the menu.
        world.Advance(1);
        // The panel shows what this run earned, not the stored total.
        EXPECT_EQ(Named(world, "EndGameCoins").GetComponent<Engine::Text>()->Value(),
                  std::to_string(c.runCoins));
        ASSERT_TRUE(Clickable(world, "RewardButton"));
        Click(world, "RewardButton");
        // The bonus is stored by the click itself; no time passes before this check.
        EXPECT_EQ(world.Store().GetInt("Coins", 0), c.withBonus) << c.runCoins;
        world.Advance(1);
        EXPECT_FALSE(Clickable(world, "RewardButton"));
        Click(world, "TapToContinue");
        EXPECT_EQ(game.GameState(), GameState::Menu);
        // Going back to the menu must not bank the run or the bonus a second time.
        EXPECT_EQ(world.Store().GetInt("Coins", 0), c.withBonus);
    }
}

} // namespace
} // namespace Game
