/*
 * Plays the tutorial in a simulated world and checks which window shows, what is reported to
 * analytics and which saved flags remain. Small helpers read that state or move it on by pressing
 * a control, changing the caps or advancing time, and the tests chain them. The order of calls
 * matters: the battle half opens the Caps window about three seconds after the start control is
 * pressed and goes on from there once an upgrade is affordable, so tests put the player in debt
 * before waiting. The steps after that move on with the Next button.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "MenuQueries.h"
#include "game/economy/GameImproveItem.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/ArrowsAnimation.h"
#include "game/ui/GameUI.h"
#include "game/ui/HandAnimation.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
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
using Testing::Menu::Named;
using Testing::Menu::Press;
using Testing::Menu::Shown;
using Testing::Menu::TextOf;

// More caps than any first-level upgrade costs, and a debt that kills in a few seconds cannot repay.
constexpr int kPlenty = 1000000;

// Step values double as positions in the widget arrays, so the enum has to stay contiguous from
// zero and in the order of the windows.
size_t Index(TutorialType step) {
    return static_cast<size_t>(step);
}

TutorialController& Tutorial(World& world) {
    return *world.Game().TutorialController();
}

const UIController::Widgets& Panels(World& world) {
    return world.Game().UIController()->GetWidgets();
}

// The steps whose windows show now; the layer itself must be up for any of them to be seen.
std::vector<TutorialType> OpenWindows(World& world) {
    // The result is in step order and holds whatever is open, so comparing it with a one-element
    // vector checks both that the right window shows and that no second one does.
    std::vector<TutorialType> open;
    const UIController::Widgets& w = Panels(world);
    for (size_t i = 0; i < TutorialController::kSteps; ++i) {
        if (w.tutorialCanvases[i]->Enabled()) {
            open.push_back(static_cast<TutorialType>(i));
        }
    }
    // With nothing open the layer's own state is left unchecked, so a test that needs it hidden
    // has to say so itself.
    if (!open.empty()) {
        EXPECT_TRUE(w.tutorial.canvas->Enabled()) << "a window is open under a hidden layer";
    }
    return open;
}

// Keeps the order of reporting, so a comparison with EventsOf checks the sequence as well as the
// names.
std::vector<std::string> TutorialEvents(World& world) {
    std::vector<std::string> events;
    for (const std::string& event : world.AnalyticsEvents()) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        if (event.rfind("Tutorial_", 0) == 0) {
            events.push_back(event);
        }
    }
    return events;
}

// Both ends are included, so LevelBonus to GoodLuck gives Tutorial_LevelBonus and
// Tutorial_GoodLuck; a start past the end gives an empty list.
std::vector<std::string> EventsOf(int from, int to) {
    std::vector<std::string> events;
    for (int i = from; i <= to; ++i) {
        events.push_back("Tutorial_" + std::string(ToString(static_cast<TutorialType>(i))));
    }
    return events;
}

// The amount is a change, not a new total. After a debt of kPlenty it takes 2 * kPlenty to leave
// the player rich again.
void AddCaps(World& world, int caps) {
    world.Game().MoneyController()->SetCapsInGame(caps, MoneyTextAnimation::Simple, true);
}

// A new player's first frames: the greeting is up.
void Greeted(World& world) {
    world.LoadMain();
    world.Advance(0.2);
    // A failed ASSERT returns from this helper alone; the calling test runs on, so further
    // failures after it may just be its echo.
    ASSERT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Hello});
}

// From the greeting to the Caps window, with no upgrade within reach meanwhile.
void ToCaps(World& world) {
    // Needs the greeting to be up, since the start control belongs to it.
    ASSERT_TRUE(Press(world, "StartButton"));
    // The debt comes before the wait: caps still in hand when the Caps window opens could pay for
    // an upgrade and carry the walk past it.
    AddCaps(world, -kPlenty);
    world.Advance(3.1);
    ASSERT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::Caps);
}

// A player past the battle tutorial, who enters the menu with the menu tutorial still to come.
WorldOptions MenuTutorialPlayer() {
    return WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 1}}};
}

void PressNextUntil(World& world, TutorialType step) {
    // The number of presses is capped at kSteps, so a walk that misses its step ends in the
    // failing check below instead of looping forever. If the step is already current, nothing is
    // pressed.
    for (size_t i = 0; i < TutorialController::kSteps && Tutorial(world).CurrentTutorialType() != step; ++i) {
        ASSERT_TRUE(Press(world, "NextButton")) << ToString(Tutorial(world).CurrentTutorialType());
    }
    ASSERT_EQ(Tutorial(world).CurrentTutorialType(), step);
}

TEST(TutorialScenario, CompletingTheTutorialReportsOnlyTheStepsLeftOut) {
    struct Case {
        TutorialType at;
        std::vector<std::string> skipped;
    };
    // Each list begins with the step after the current one. The current window was reported when
    // it opened, so ending the tutorial must not report it a second time, and at GoodLuck nothing
    // is left to report.
    const std::vector<Case> cases = {
        {TutorialType::Hello,
         EventsOf(static_cast<int>(TutorialType::Caps), static_cast<int>(TutorialType::GoodLuck))},
        {TutorialType::Shop,
         EventsOf(static_cast<int>(TutorialType::Quests), static_cast<int>(TutorialType::GoodLuck))},
        {TutorialType::LevelBonus, {"Tutorial_GoodLuck"}},
        {TutorialType::GoodLuck, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.at));
        // The greeting needs a fresh profile; the other rows lie in the menu half and are reached
        // with a player whose battle half is already done.
        const bool greeting = c.at == TutorialType::Hello;
        World world(greeting ? WorldOptions{} : MenuTutorialPlayer());
        if (greeting) {
            Greeted(world);
            EXPECT_FALSE(Panels(world).menu.canvas->Enabled()) << "the greeting stands alone";
        } else {
            world.LoadMain();
            PressNextUntil(world, c.at);
        }
        // Walking to the step has reported events too, so they are counted first and what the
        // ending adds is compared alone.
        const size_t before = TutorialEvents(world).size();
        // The last window ends through its button and the other rows through a direct call, and
        // both ways out are held to the same final state below.
        if (c.at == TutorialType::GoodLuck) {
            ASSERT_TRUE(Press(world, "NextButton")) << "the last window's Next ends the tutorial";
        } else {
            Tutorial(world).TutorialComplete();
        }
        const std::vector<std::string> events = TutorialEvents(world);
        EXPECT_EQ(
            std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(before), events.end()),
            c.skipped);
        EXPECT_FALSE(world.Game().PrefsController()->IsTutorialInGameActive());
        EXPECT_FALSE(world.Game().PrefsController()->IsTutorialInMenuActive());
        EXPECT_TRUE(OpenWindows(world).empty());
        EXPECT_FALSE(Panels(world).tutorial.canvas->Enabled());
        EXPECT_FALSE(Tutorial(world).GetWidgets().bacground->ActiveSelf());
        EXPECT_TRUE(Panels(world).menu.canvas->Enabled());
        EXPECT_TRUE(Named(world, "PlayButton").GetComponent<Engine::Button>()->IsClickable())
            << "nothing of the tutorial covers the menu any more";
    }
}

TEST(TutorialScenario, TheUpgradeItemsWindowFollowsCapsOnlyAndCapsWaitsForAnAffordableUpgrade) {
    World world;
    Greeted(world);
    ASSERT_TRUE(Press(world, "StartButton"));
    // One second is too early for the Caps window. The 2.1 seconds further down bring the wait to
    // the 3.1 that ToCaps uses.
    world.Advance(1);
    // Affordable before the Caps window: the battle tutorial does not skip ahead.
    AddCaps(world, kPlenty);
    EXPECT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::Hello);
    EXPECT_TRUE(OpenWindows(world).empty());
    // Taking twice kPlenty from a player who was just given it once leaves a debt of about
    // kPlenty, so nothing is affordable when the Caps window opens.
    AddCaps(world, -2 * kPlenty);
    world.Advance(2.1);
    ASSERT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Caps});
    EXPECT_TRUE(Shown(world, "NextButton"));
    EXPECT_FALSE(Shown(world, "StartButton"));
    EXPECT_EQ(world.Scene().GetTime().TimeScale(), 1.0f) << "the battle goes on behind the window";
    // Next only puts the window away; nothing to buy keeps the walk at Caps.
    ASSERT_TRUE(Press(world, "NextButton"));
    EXPECT_TRUE(OpenWindows(world).empty());
    EXPECT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::Caps);
    // Asking for the check outright and then letting time pass shows that the missing caps hold
    // the walk here, not a check that has yet to run.
    world.Game().GameImprovesController()->CheckAvailableGameImproves();
    world.Advance(0.5);
    EXPECT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::Caps);
    EXPECT_FALSE(Press(world, "NextButton")) << "no window, no Next";
    // The debt turns into a surplus of about kPlenty. The next window is expected within this very
    // call, with no frame advanced in between.
    AddCaps(world, 2 * kPlenty);
    EXPECT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::ImproveItems});
    // Once past Caps, more affordable upgrades change nothing.
    AddCaps(world, 10);
    EXPECT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::ImproveItems);
}

// Every hand's fingertip rests on the control its step talks about, as the screens lay them out.
TEST(TutorialScenario, EveryHandPointsAtTheControlOfItsStep) {
    World world;
    world.LoadMain();
    const GameImprovesController::Widgets& improves = world.Game().GameImprovesController()->GetWidgets();
    const auto attack = static_cast<size_t>(ImproveType::Attack);
    auto named = [&world](std::string_view name) { return &Named(world, name); };
    struct Case {
        TutorialType step;
        std::vector<Engine::GameObject*> targets; // in the order of the step's hands
    };
    // Play and GoodLuck have empty lists because no hand belongs to them, and the size comparison
    // in the loop holds them to that.
    const std::vector<Case> cases = {
        {TutorialType::Hello, {named("StartButton")}},
        {TutorialType::Caps, {named("CapsText")}},
        {TutorialType::ImproveItems,
         {&improves.items[attack][0]->Owner(), &improves.items[attack][1]->Owner()}},
        {TutorialType::ImproveTypes,
         {named("GameImproveTabAttack"), named("GameImproveTabDefence"), named("GameImproveTabProfit")}},
        {TutorialType::Speed, {named("SpeedButton")}},
        {TutorialType::Play, {}},
        {TutorialType::Upgrades, {named("TabButtonImproves")}},
        {TutorialType::Cards, {named("TabButtonCards")}},
        {TutorialType::Shop, {named("TabButtonShop")}},
        {TutorialType::Quests, {named("QuestsButton")}},
        {TutorialType::FreeLoot, {named("FreeLootButton")}},
        {TutorialType::LevelBonus, {named("RewardBox0")}},
        {TutorialType::GoodLuck, {}},
    };
    // Ties the table to the number of steps, so a newly added step cannot go unchecked.
    ASSERT_EQ(cases.size(), TutorialController::kSteps);
    const TutorialController::Widgets& w = Tutorial(world).GetWidgets();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.step));
        const std::vector<HandAnimation*>& hands = w.hands[Index(c.step)];
        ASSERT_EQ(hands.size(), c.targets.size());
        for (size_t i = 0; i < hands.size(); ++i) {
            EXPECT_EQ(hands[i]->GetTutorialType(), c.step);
            // Both rectangles are resolved against the same reference size, which makes their
            // coordinates comparable without opening the step's window.
            const Engine::Rect hand =
                hands[i]->Owner().GetComponent<Engine::RectTransform>()->WorldRect(Engine::ReferenceSize);
            const Engine::Rect target =
                c.targets[i]->GetComponent<Engine::RectTransform>()->WorldRect(Engine::ReferenceSize);
            // The fingertip is the middle of the hand's top edge, with y growing upwards. A hand
            // at (100, 200), 60 wide and 80 high, has its tip at (130, 280). The comparisons below
            // are strict, so a tip lying exactly on the target's border fails.
            const float tipX = hand.x + hand.width / 2;
            const float tipY = hand.y + hand.height;
            EXPECT_TRUE(tipX > target.x && tipX < target.x + target.width && tipY > target.y &&
                        tipY < target.y + target.height)
                << "hand " << i << " points at (" << tipX << ", " << tipY << "), off " << c.targets[i]->Name()
                << " at (" << target.x << ", " << target.y << ") " << target.width << "x" << target.height;
            // Nor does the speech box cover it.
            const float boxHeight = w.characterDescribe->SizeDelta().y;
            // The step's offset leads from the middle of the screen to the middle of the box, and
            // half the box height from there to its lower edge. On a screen 2000 high, an offset
            // of 300 and a box 400 high give a span from 1100 to 1500. Heights alone are compared,
            // so a target beside the box at the same height fails as well, while touching edges
            // pass.
            const float boxY = Engine::ReferenceSize.y / 2 + w.yPosForDescribe[Index(c.step)] - boxHeight / 2;
            EXPECT_TRUE(target.y >= boxY + boxHeight || target.y + target.height <= boxY)
                << c.targets[i]->Name() << " under the speech box";
        }
    }
}

TEST(TutorialScenario, AHandBobsOnRealTimeWhileItsStepIsCurrentAndRestsAfter) {
    World world;
    world.LoadMain();
    const TutorialController::Widgets& w = Tutorial(world).GetWidgets();
    HandAnimation& hello = *w.hands[Index(TutorialType::Hello)][0];
    HandAnimation& caps = *w.hands[Index(TutorialType::Caps)][0];
    Engine::RectTransform& helloRect = *hello.Owner().GetComponent<Engine::RectTransform>();
    Engine::RectTransform& capsRect = *caps.Owner().GetComponent<Engine::RectTransform>();
    // The rest positions are read before the clock is advanced, because the greeting's hand leaves
    // its own as soon as it bobs.
    const Engine::Vector2 helloRest = helloRect.AnchoredPosition();
    const Engine::Vector2 capsRest = capsRect.AnchoredPosition();
    world.Advance(0.2);
    ASSERT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::Hello);

    // On its way up, at 25 units each 0.75 s, with the game's clock stopped.
    world.Scene().GetTime().SetTimeScale(0);
    const float before = helloRect.AnchoredPosition().y;
    EXPECT_GT(before, helloRest.y);
    world.AdvanceRealtime(0.3);
    // The expected climb is 25 * 0.3 / 0.75 = 10 units. The hand has been moving for at most 0.2 s
    // before this, so 0.3 s more still falls in the upward half and the motion is a straight line;
    // the tolerance takes up the rounding to whole frames.
    EXPECT_NEAR(helloRect.AnchoredPosition().y - before,
                HandAnimation::kDistance * 0.3f / HandAnimation::kHalfPeriod, 0.5f);
    EXPECT_EQ(helloRect.AnchoredPosition().x, helloRest.x) << "a vertical hand keeps its x";
    world.Scene().GetTime().SetTimeScale(1);

    // A hand whose step is not current does not move.
    caps.StartAnim();
    world.AdvanceRealtime(0.5);
    EXPECT_EQ(capsRect.AnchoredPosition().x, capsRest.x);
    EXPECT_EQ(capsRect.AnchoredPosition().y, capsRest.y);

    // Shown again, a step's hands start afresh from rest instead of bobbing twice over.
    Tutorial(world).ShowNextTutorInGame(TutorialType::Hello);
    EXPECT_EQ(helloRect.AnchoredPosition().y, helloRest.y);

    // Once the step moves on, the hand ends its bob at rest and stays there.
    ToCaps(world);
    // Two half periods are one bob up and down, the longest a running bob can need to come home;
    // the extra 0.1 s takes up frame rounding.
    world.AdvanceRealtime(2 * HandAnimation::kHalfPeriod + 0.1);
    EXPECT_EQ(helloRect.AnchoredPosition().y, helloRest.y);
    // Another whole bob's time passes, which would show the hand moving if it had started again.
    world.AdvanceRealtime(2 * HandAnimation::kHalfPeriod);
    EXPECT_EQ(helloRect.AnchoredPosition().y, helloRest.y);
    EXPECT_NE(capsRect.AnchoredPosition().y, capsRest.y) << "the Caps hand bobs now";
}

TEST(TutorialScenario, ReEnablingAnArrowRestartsItsPulseFromItsOwnSize) {
    World world;
    world.LoadMain();
    ArrowsAnimation& arrow = *Tutorial(world).GetWidgets().arrows[Index(TutorialType::ImproveTypes)][0];
    Engine::Transform& tr = arrow.Owner().GetTransform();
    ASSERT_FALSE(arrow.Owner().ActiveSelf()) << "arrows wait for their window";
    arrow.Owner().SetActive(true);
    world.Advance(0.5);
    const float swollen = tr.LocalScale().x;
    // The bounds say that the pulse is under way without fixing its curve. The value itself is
    // kept to compare with the same moment after the restart.
    EXPECT_GT(swollen, 1.0f);
    EXPECT_LT(swollen, 1.2f);
    arrow.Owner().SetActive(false);
    EXPECT_EQ(tr.LocalScale().x, 1.0f) << "a hidden arrow rests at its own size";
    arrow.Owner().SetActive(true);
    // If the restart took the swollen scale as its base, each reopening would leave the arrow
    // larger than before.
    EXPECT_EQ(tr.LocalScale().x, 1.0f);
    EXPECT_EQ(tr.LocalScale().z, 1.0f);
    world.Advance(0.5);
    EXPECT_NEAR(tr.LocalScale().x, swollen, 1e-3f) << "the pulse began again from the start";
    // Ten swells and back, ending at its own size.
    world.Advance(ArrowsAnimation::kDuration * ArrowsAnimation::kRepetitions);
    // The half second played before this wait comes on top of the full run, so the pulse is past
    // its end here and not just at it.
    EXPECT_FALSE(arrow.IsPulsing());
    EXPECT_NEAR(tr.LocalScale().x, 1.0f, 1e-4f);
}

// A fresh profile through both halves as a player reads it: each window's text, place and Next.
TEST(TutorialScenario, ANewPlayerWalksThroughBothHalvesInOrder) {
    World world;
    world.LoadLoadingScene();
    world.AdvanceUntilScene("Main", 3);
    world.Advance(0.2);
    TutorialController& tutorial = Tutorial(world);
    const TutorialController::Widgets& w = tutorial.GetWidgets();
    const Engine::Localization& words = world.Platform().GetLocalization();
    // Compares one open window with the widget tables: its text, the height of the speech box, and
    // the step's hands and arrows. It reads the tutorial without moving it on, so the caller has
    // to bring the step up first and press its control afterwards.
    auto expectWindow = [&](TutorialType step) {
        SCOPED_TRACE(ToString(step));
        EXPECT_EQ(tutorial.CurrentTutorialType(), step);
        EXPECT_EQ(OpenWindows(world), std::vector<TutorialType>{step});
        EXPECT_EQ(TextOf(world, "TutorialText"), words.Get(w.termsForTutor[Index(step)]));
        EXPECT_EQ(w.characterDescribe->AnchoredPosition().y, w.yPosForDescribe[Index(step)]);
        for (const HandAnimation* hand : w.hands[Index(step)]) {
            EXPECT_TRUE(hand->Owner().ActiveInHierarchy());
        }
        for (const ArrowsAnimation* arrow : w.arrows[Index(step)]) {
            EXPECT_TRUE(arrow->Owner().ActiveInHierarchy() && arrow->IsPulsing());
        }
        // The greeting is left through its start control and has no Next to check.
        if (step != TutorialType::Hello) {
            EXPECT_TRUE(Named(world, "NextButton").GetComponent<Engine::Button>()->IsClickable());
        }
    };
    expectWindow(TutorialType::Hello);
    EXPECT_FALSE(Shown(world, "NextButton")) << "the greeting goes on with its start control";
    ASSERT_TRUE(Press(world, "StartButton"));
    EXPECT_FALSE(world.Game().GameUI()->GetWidgets().settings->ActiveSelf());
    AddCaps(world, -kPlenty);
    world.Advance(3.1);
    expectWindow(TutorialType::Caps);
    ASSERT_TRUE(Press(world, "NextButton"));
    // Next has put the Caps window away but left the step where it was; it is these caps that open
    // ImproveItems, the first window of the loop.
    AddCaps(world, 2 * kPlenty);
    for (TutorialType step : {TutorialType::ImproveItems, TutorialType::ImproveTypes, TutorialType::Speed}) {
        expectWindow(step);
        EXPECT_FALSE(Named(world, "SpeedButton").GetComponent<Engine::Button>()->IsClickable())
            << "the window takes the touches while it is read";
        ASSERT_TRUE(Press(world, "NextButton"));
    }
    expectWindow(TutorialType::Play);
    // The battle half counts as done once the Play window opens, before its own Next is pressed:
    // the flag is already clear and the settings are back.
    EXPECT_FALSE(world.Game().PrefsController()->IsTutorialInGameActive());
    EXPECT_TRUE(world.Game().PrefsController()->IsTutorialInMenuActive());
    EXPECT_TRUE(world.Game().GameUI()->GetWidgets().settings->ActiveSelf());
    ASSERT_TRUE(Press(world, "NextButton"));
    EXPECT_TRUE(OpenWindows(world).empty());
    EXPECT_TRUE(Named(world, "SpeedButton").GetComponent<Engine::Button>()->IsClickable());
    EXPECT_EQ(world.Game().GameState(), GameState::Play);

    // The run ends; the menu half begins on the way back.
    world.Game().EndGame();
    world.Game().Menu();
    EXPECT_TRUE(Panels(world).menu.canvas->Enabled());
    EXPECT_TRUE(w.bacground->ActiveInHierarchy());
    // The window is checked before its Next is pressed, so the last press, on GoodLuck, is the one
    // that ends the tutorial.
    for (int i = static_cast<int>(TutorialType::Upgrades); i <= static_cast<int>(TutorialType::GoodLuck);
         ++i) {
        expectWindow(static_cast<TutorialType>(i));
        EXPECT_FALSE(Named(world, "PlayButton").GetComponent<Engine::Button>()->IsClickable());
        ASSERT_TRUE(Press(world, "NextButton"));
    }
    EXPECT_TRUE(OpenWindows(world).empty());
    EXPECT_FALSE(w.bacground->ActiveInHierarchy());
    EXPECT_FALSE(world.Game().PrefsController()->IsTutorialInMenuActive());
    // Equality with the full list means that each window was reported once and in order across
    // both halves.
    EXPECT_EQ(TutorialEvents(world), EventsOf(0, static_cast<int>(TutorialType::GoodLuck)));
    // Nothing comes back with the next visit to the menu.
    ASSERT_TRUE(Press(world, "PlayButton"));
    world.Game().EndGame();
    world.Game().Menu();
    EXPECT_TRUE(OpenWindows(world).empty());
    // A second run and a second visit to the menu must add no report.
    EXPECT_EQ(TutorialEvents(world).size(), TutorialController::kSteps);
}

// Leaving the first battle before its tutorial ended: the settlement, then the greeting alone over the
// 3D scene with its start control, and the walk begins again with the next battle.
TEST(TutorialScenario, LeavingTheFirstBattleLandsOnTheGreetingWithNothingElseLeftUp) {
    // Leaves once while the step is still Hello and once at Caps with its window put away; both
    // have to come back to the greeting.
    for (const bool atCaps : {false, true}) {
        SCOPED_TRACE(atCaps ? "after the Caps window" : "before it");
        World world;
        Greeted(world);
        if (atCaps) {
            ToCaps(world);
            ASSERT_TRUE(Press(world, "NextButton"));
        } else {
            ASSERT_TRUE(Press(world, "StartButton"));
            world.Advance(1);
        }
        ASSERT_TRUE(Press(world, "PauseButton"));
        ASSERT_TRUE(Press(world, "Leave"));
        ASSERT_TRUE(Press(world, "Yes"));
        // The wait ends as soon as the settlement's control shows and gives up after 600 frames,
        // so a control that stays away fails at the press below instead of hanging the test.
        for (int frame = 0; frame < 600 && !Shown(world, "TapToContinue"); ++frame) {
            world.StepFrames(1);
        }
        ASSERT_TRUE(Press(world, "TapToContinue"));
        // Real time is advanced so that the way back does not depend on how the game clock stands
        // after the pause.
        world.AdvanceRealtime(2);
        ASSERT_EQ(world.Game().GameState(), GameState::Menu);
        EXPECT_FALSE(Panels(world).game.canvas->Enabled()) << "the battle screen stays behind";
        EXPECT_FALSE(Panels(world).menu.canvas->Enabled());
        EXPECT_FALSE(Panels(world).interactive.canvas->Enabled());
        EXPECT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Hello});
        EXPECT_FALSE(Shown(world, "NextButton"));
        ASSERT_TRUE(Named(world, "StartButton").GetComponent<Engine::Button>()->IsClickable());
        // Leaving, unlike losing, does not finish the battle half, so its flag has to be still
        // set.
        EXPECT_TRUE(world.Game().PrefsController()->IsTutorialInGameActive());
        ASSERT_TRUE(Press(world, "StartButton"));
        AddCaps(world, -kPlenty);
        world.Advance(3.1);
        EXPECT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Caps});
    }
}

// Losing inside the battle tutorial ends it there: the window goes, the flag clears, the settings come
// back and the menu half follows.
TEST(TutorialScenario, LosingDuringTheBattleTutorialEndsIt) {
    World world;
    Greeted(world);
    ToCaps(world);
    ASSERT_TRUE(Press(world, "NextButton"));
    AddCaps(world, 2 * kPlenty);
    // This Next belongs to ImproveItems, which the new caps have just opened. It leads to
    // ImproveTypes, a step with arrows, so the loss has an arrow to hide as well as a window.
    ASSERT_TRUE(Press(world, "NextButton"));
    ASSERT_EQ(Tutorial(world).CurrentTutorialType(), TutorialType::ImproveTypes);
    world.Game().Lose();
    // These checks stand before EndGame and Menu, because the loss itself has to clear the
    // tutorial and not the way back.
    EXPECT_TRUE(OpenWindows(world).empty());
    EXPECT_FALSE(
        Tutorial(world).GetWidgets().arrows[Index(TutorialType::ImproveTypes)][0]->Owner().ActiveSelf());
    EXPECT_FALSE(world.Game().PrefsController()->IsTutorialInGameActive());
    EXPECT_TRUE(world.Game().GameUI()->GetWidgets().settings->ActiveSelf());
    world.Game().EndGame();
    world.Game().Menu();
    EXPECT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Upgrades});
}

// The step is not stored: a restart inside the menu half shows Upgrades again, in the language chosen.
TEST(TutorialScenario, ARestartDuringTheMenuTutorialShowsUpgradesAgain) {
    World world(MenuTutorialPlayer());
    world.LoadLoadingScene();
    world.AdvanceUntilScene("Main", 3);
    ASSERT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Upgrades});
    PressNextUntil(world, TutorialType::Quests);
    // The same world passes through the loading scene again: the profile's menu flag is kept,
    // while the step reached, Quests, is not.
    world.LoadLoadingScene();
    world.AdvanceUntilScene("Main", 3);
    EXPECT_EQ(OpenWindows(world), std::vector<TutorialType>{TutorialType::Upgrades});
    EXPECT_TRUE(Tutorial(world).GetWidgets().bacground->ActiveInHierarchy());
    const std::vector<std::string> events = TutorialEvents(world);
    // Each of the two starts reports Upgrades once, and the walk to Quests between them adds no
    // further one.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tutorial_Upgrades"), 2);
    // The window's text follows a change of language at once.
    Engine::Localization& words = world.Platform().GetLocalization();
    ASSERT_TRUE(words.SetLanguage("French"));
    // The expected words are looked up after the switch, so they are in the new language. The
    // check against an empty text below keeps two missing entries from passing as equal.
    EXPECT_EQ(TextOf(world, "TutorialText"), words.Get("Tutorial Upgrades"));
    EXPECT_NE(TextOf(world, "TutorialText"), "");
}

} // namespace
} // namespace Game
