/*
 * Plays the air drop through a running battle, from the wave counter and its draw, over the plane,
 * the fall and the box on the ground, to the panel that pays the reward. The tests start a drop
 * through the controller, move time on and then tap, press or wait. Two kinds of time are used:
 * Advance carries the plane and the fall, and AdvanceRealtime carries the box's remaining life,
 * which runs on while the game is stopped. The box has to be released before it can be tapped, and
 * the reward is drawn when the drop starts.
 */
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/flow/GameSpeedController.h"
#include "game/rewards/AirDrop.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/BoxRewardController.h"
#include "game/rewards/Plane.h"
#include "game/services/AdsController.h"
#include "game/ui/BlinkColor.h"
#include "game/ui/UIController.h"
#include "platform/Camera.h"
#include "platform/KeyValueStore.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/Visual.h"

namespace Game {
namespace {

using Testing::Battle;
using Testing::BattleOptions;
using Testing::WorldOptions;

constexpr Engine::Vector2 kScreen{1080, 1920};
// From the plane's start until the box lies still: the release, the fall and the bounce.
constexpr double kUntilLanded = AirDrop::DropDelay + 1.8;

// The best level decides what a drop may hold, so tests about the reward set it in the profile
// before the world is built.
WorldOptions BestLevel(int maxLevel) {
    WorldOptions options = BattleOptions();
    options.profile["MaxLevel"] = maxLevel;
    return options;
}

// A run with no zombies coming, so that the box waits on a quiet field.
struct AirDropBattle : Battle {
    explicit AirDropBattle(WorldOptions options = BattleOptions()) : Battle(std::move(options)) {
        // A veteran is offered a later chapter first; the run starts from the first.
        if (Game().GameState() == GameState::Menu) {
            Game().StartFromBegin();
        }
        // Chapters a veteran has passed greet him with their reward panel; he closes it.
        Game().UIController()->ActiveChapterReward(false);
        Quiet();
    }

    AirDropRewardController& Controller() { return *Game().AirDropRewardController(); }
    // The name before the colons is looked up among namespaces and types alone, so this Game is
    // the namespace although the battle has a method of that name.
    Game::AirDrop& Sequence() { return *world.Scene().FindComponent<Game::AirDrop>(); }
    Plane& GetPlane() { return *world.Scene().FindComponent<Plane>(); }
    // The crate is found while it is inactive too: tests use this to see that it has gone.
    Engine::GameObject& Crate() { return *world.Scene().Find("AirDropBox"); }
    Engine::GameObject& PlaneModel() { return *world.Scene().Find("AirDropPlane"); }
    Engine::Image& Ring() { return *world.Scene().Find("AirDropClockRing")->GetComponent<Engine::Image>(); }
    Engine::Time& Clock() { return world.Scene().GetTime(); }
    int Coins() { return world.Store().GetInt("Coins", 0); }

    // The drop sequence and the plane's flight are separate states, and either one counts as a
    // drop on its way.
    bool Dropping() { return Sequence().IsDropping() || GetPlane().IsFlying(); }

    void DropAndLand() {
        // Asks for the drop directly, past the wave count and its draw. The assertions below leave
        // only this helper when they fail, not the test that called it.
        Controller().AirDrop();
        world.Advance(kUntilLanded);
        ASSERT_TRUE(Controller().AirDropIsActive());
        ASSERT_TRUE(Crate().ActiveInHierarchy());
    }

    // A player's tap on the crate where the camera shows it: true when it hit the crate.
    bool TapCrate() {
        const Engine::Camera& camera = *world.Scene().FindComponent<Engine::Camera>();
        // Aims 0.6 above the crate's origin, at its body. The same screen size has to go into the
        // projection and into the tap, or the point would miss.
        const Engine::Vector3 centre = Crate().GetTransform().Position() + Engine::Vector3{0, 0.6f, 0};
        const Engine::Vector2 point = camera.WorldToScreenPoint(centre, kScreen);
        Engine::Collider* hit = world.Scene().GetPhysics().Tap(camera, point, kScreen);
        // Something else in front of the crate would be hit instead, and that counts as a miss.
        return hit != nullptr && &hit->Owner() == &Crate();
    }

    bool PanelOpen() {
        // The panel shows when both the canvas shared by the interactive panels and its own canvas
        // are enabled; one alone is not enough.
        const UIController::Widgets& w = Game().UIController()->GetWidgets();
        return w.interactive.canvas->Enabled() &&
               w.interactiveCanvases[static_cast<size_t>(InteractivePanels::AirDrop)]->Enabled();
    }

    Engine::Button& ButtonNamed(std::string_view name) {
        // A missing button throws with its name, which fails the test with a readable message
        // instead of a null dereference. Press goes through here and returns false for a button
        // that is there but cannot be clicked.
        Engine::GameObject* object = world.Scene().Find(name);
        if (object == nullptr || object->GetComponent<Engine::Button>() == nullptr) {
            throw std::runtime_error("no button named " + std::string(name));
        }
        return *object->GetComponent<Engine::Button>();
    }
    bool Press(std::string_view name) { return ButtonNamed(name).Click(); }
    std::string TextOf(std::string_view name) {
        return world.Scene().Find(name)->GetComponent<Engine::Text>()->Value();
    }

    // Draws drops until one holds coins, so that its amount is known.
    void DrawCoins() {
        // Each round starts a drop anew and replaces the reward drawn before. When coins come up
        // their drop is already on its way, so the caller goes straight on to advancing the time.
        for (int i = 0; i < 100; ++i) {
            Controller().AirDrop();
            if (Controller().AirDropRewardTemp()->Type() == RewardType::Coins) {
                return;
            }
        }
        FAIL() << "no coins in 100 draws";
    }
};

TEST(AirDropScenario, NoDropComesInARunsFirstFourNewWavesAndTheFifthDropsWhenTheDrawAllows) {
    // The run's first wave has been counted; each row gives the draws of the next waves and which of
    // them sends the plane (-1: none).
    const struct {
        const char* what;
        std::vector<float> draws;
        int dropAt;
    } cases[] = {
        {"the surest draws in waves 2 to 4", {0, 0, 0}, -1},
        {"the fifth wave's draw at the chance", {0, 0, 0, 0.33f}, 3},
        {"the fifth refused, the sixth allowed", {0, 0, 0, 0.34f, 0.2f}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AirDropBattle b;
        // The first wave is already counted, so draw i belongs to wave i + 2: the fourth draw, at
        // index 3, is the fifth wave's.
        ASSERT_EQ(b.Controller().LevelCounter(), 1);
        for (size_t i = 0; i < c.draws.size(); ++i) {
            // The draw is passed in, so nothing is left to chance: 0.33 sends the plane and 0.34
            // does not, while in waves 2 to 4 even 0 is refused.
            b.Controller().CheckAirDrop(c.draws[i]);
            EXPECT_EQ(b.Dropping(), static_cast<int>(i) == c.dropAt) << "wave " << i + 2;
            if (static_cast<int>(i) == c.dropAt) {
                EXPECT_EQ(b.Controller().LevelCounter(), 0) << "a drop starts the count again";
                EXPECT_TRUE(b.PlaneModel().ActiveInHierarchy()) << "the plane is in the sky";
            }
        }
        if (c.dropAt >= 0) {
            EXPECT_FALSE(b.Controller().AirDropIsActive()) << "the box falls after the plane has come";
            b.world.Advance(kUntilLanded);
            EXPECT_TRUE(b.Controller().AirDropIsActive());
        }
    }
}

TEST(AirDropScenario, TheWavesDoNotCountWhileABoxIsOnTheGroundAndANewRunCountsFromZero) {
    AirDropBattle b;
    b.DropAndLand();
    // Read after the landing and compared later, so the test does not depend on what the direct
    // drop did to the count.
    const int32_t counted = b.Controller().LevelCounter();
    for (int wave = 0; wave < 6; ++wave) {
        // With a draw of 0, six counted waves would be enough to send another plane.
        b.Controller().CheckAirDrop(0);
    }
    EXPECT_EQ(b.Controller().LevelCounter(), counted);
    EXPECT_FALSE(b.Sequence().IsDropping());
    // Once its time is up the next wave counts again, from where the count stood.
    b.world.AdvanceRealtime(BoxRewardController::BoxLifetime);
    ASSERT_FALSE(b.Controller().AirDropIsActive());
    b.Controller().CheckAirDrop(0);
    EXPECT_EQ(b.Controller().LevelCounter(), counted + 1);
    b.Waves().ResetWave();
    EXPECT_EQ(b.Controller().LevelCounter(), 0);
}

TEST(AirDropScenario, TheRewardFollowsTheBestLevel) {
    // 19 and 20 stand on either side of the level where gasoline joins the rewards and the coins
    // go from 300 to 600.
    const struct {
        int maxLevel;
        bool gasoline;
        int coins;
    } cases[] = {{19, false, 300}, {20, true, 600}, {35, true, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLevel);
        AirDropBattle b(BestLevel(c.maxLevel));
        std::set<RewardType> drawn;
        std::set<int32_t> coins;
        // The kinds are gathered by sampling. A kind that came up in none of the 200 draws would
        // fail the check on their number.
        for (int i = 0; i < 200; ++i) {
            b.Controller().AirDrop();
            const AirDropReward& reward = *b.Controller().AirDropRewardTemp();
            drawn.insert(reward.Type());
            if (reward.Type() == RewardType::Coins) {
                coins.insert(reward.Count());
            }
        }
        EXPECT_EQ(drawn.count(RewardType::Gasoline) == 1, c.gasoline);
        // Comparing with a set of one value shows that no coin draw gave another amount.
        EXPECT_EQ(coins, std::set<int32_t>{c.coins});
        EXPECT_EQ(drawn.size(), c.gasoline ? 6u : 5u) << "every other entry comes too";
    }
}

TEST(AirDropScenario, TakingTheRewardPaysItOnceOverAStoppedGameAndTheBoxGoes) {
    // At best level 35 a coin drop holds 900, the amount looked for on the panel and in the store
    // below.
    AirDropBattle b(BestLevel(35));
    b.DrawCoins();
    b.world.Advance(kUntilLanded);
    ASSERT_TRUE(b.TapCrate());
    ASSERT_TRUE(b.PanelOpen());
    EXPECT_EQ(b.TextOf("AirDropRewardValue"), "900");
    EXPECT_EQ(b.world.Scene().Find("AirDropRewardIcon")->GetComponent<Engine::Image>()->Sprite(), "coin");
    EXPECT_EQ(b.Clock().TimeScale(), 0.0f);

    const int before = b.Coins();
    ASSERT_TRUE(b.Press("AirDropTake"));
    EXPECT_EQ(b.Coins(), before + 900);
    EXPECT_FALSE(b.PanelOpen());
    // The box is out of play as soon as it is taken, while the crate is hidden only after
    // HideDelay.
    EXPECT_FALSE(b.Controller().AirDropIsActive());
    EXPECT_EQ(b.Clock().TimeScale(), 0.0f) << "the reward shows over a stopped game";
    const int smoke =
        b.world.Scene().Find("AirDropSmoke")->GetComponent<Engine::ParticleEffect>()->PlayCount();
    EXPECT_GE(smoke, 1);
    b.world.AdvanceRealtime(BoxRewardController::HideDelay + 0.1);
    EXPECT_FALSE(b.Crate().ActiveInHierarchy());

    // Asked again, by the video reward or by a tap where the box was, nothing more is paid.
    b.Game().AdsController()->ShowRewardedAd(VideoRewardType::AirDrop);
    EXPECT_FALSE(b.ButtonNamed("AirDropTake").IsClickable());
    // The tap is aimed at the same place, but the hidden crate no longer answers it.
    EXPECT_FALSE(b.TapCrate());
    b.Controller().OpenAirDropPanel();
    EXPECT_FALSE(b.PanelOpen());
    EXPECT_EQ(b.Coins(), before + 900);
}

TEST(AirDropScenario, AnOpenPanelHoldsTheBoxsTimeAndClosingItResumesTheRest) {
    AirDropBattle b;
    b.DropAndLand(); // the box has waited kUntilLanded - DropDelay of its time
    b.Game().GameSpeedController()->ChangeGameSpeed();
    ASSERT_EQ(b.Clock().TimeScale(), 2.0f);
    b.world.AdvanceRealtime(5);
    // The five seconds count as five although the game runs at double speed: the box's life is
    // kept in real time. With the 1.8 since the release, 6.8 seconds are used up.
    const double waited = kUntilLanded - AirDrop::DropDelay + 5;
    ASSERT_TRUE(b.TapCrate());
    ASSERT_TRUE(b.PanelOpen());
    EXPECT_EQ(b.Clock().TimeScale(), 0.0f);
    const float fill = b.Ring().Fill();
    EXPECT_LT(fill, 1.0f) << "the ring runs once the box has settled";

    b.world.AdvanceRealtime(30);
    EXPECT_TRUE(b.Controller().AirDropIsActive());
    // The fill is read before and after the long wait. Equal values show that the ring's own run
    // is held, not just the box's end.
    EXPECT_FLOAT_EQ(b.Ring().Fill(), fill);
    ASSERT_TRUE(b.Press("AirDropClose"));
    EXPECT_FALSE(b.PanelOpen());
    EXPECT_EQ(b.Clock().TimeScale(), 2.0f) << "the chosen speed comes back";

    // The box can be looked at again; closing the panel by its key works the same.
    ASSERT_TRUE(b.TapCrate());
    ASSERT_TRUE(b.PanelOpen());
    // The key works through a shortcut on the button's own object. Its presence is checked here,
    // and the click then goes through the button.
    ASSERT_TRUE(b.ButtonNamed("AirDropClose").Owner().GetComponent<Engine::Shortcut>() != nullptr);
    ASSERT_TRUE(b.Press("AirDropClose"));

    // Stops 0.3 seconds short of the end, and the 0.6 below go 0.3 past it. Had the 30 seconds
    // under the panel counted, the box would be gone sooner.
    b.world.AdvanceRealtime(BoxRewardController::BoxLifetime - waited - 0.3);
    EXPECT_TRUE(b.Controller().AirDropIsActive()) << "the paused time was not counted";
    b.world.AdvanceRealtime(0.6);
    EXPECT_FALSE(b.Controller().AirDropIsActive());
    EXPECT_FLOAT_EQ(b.Ring().Fill(), 1.0f) << "the ring is back at rest";
}

TEST(AirDropScenario, TheRingStartsAfterTheBoxsFirstSecondsOutsideItsPanel) {
    AirDropBattle b;
    b.Controller().AirDrop();
    // Stops 0.3 seconds after the release, with the box still in the air.
    b.world.Advance(AirDrop::DropDelay + 0.3);
    ASSERT_TRUE(b.Controller().AirDropIsActive());
    Engine::GameObject& icon = *b.world.Scene().Find("AirDropClockIcon");
    Engine::GameObject& parachute = *b.world.Scene().Find("AirDropParachute");
    EXPECT_TRUE(parachute.ActiveSelf()) << "the box falls under its parachute";
    // Caught in the air, the box's panel holds the ring's start as well as its end.
    ASSERT_TRUE(b.TapCrate());
    ASSERT_TRUE(b.PanelOpen());
    b.world.AdvanceRealtime(5);
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_FLOAT_EQ(b.Ring().Fill(), 1.0f);
    ASSERT_TRUE(b.Press("AirDropClose"));
    // The 0.3 seconds before the panel opened are already used, so this ends 0.2 short of the
    // ring's start and the 0.4 below pass it by 0.2. The five seconds under the panel count for
    // neither.
    b.world.AdvanceRealtime(BoxRewardController::ClockDelay - 0.3 - 0.2);
    EXPECT_FALSE(icon.ActiveSelf());
    b.world.AdvanceRealtime(0.4);
    EXPECT_TRUE(icon.ActiveSelf());
    b.world.AdvanceRealtime(1);
    EXPECT_LT(b.Ring().Fill(), 1.0f);
    EXPECT_FALSE(parachute.ActiveSelf()) << "landed, the parachute is folded away";
}

TEST(AirDropScenario, TheBoxVanishesOnRealTimeWhileThePauseMenuStopsTheGame) {
    AirDropBattle b;
    b.DropAndLand();
    b.Game().UIController()->ActiveSimpleRewardCanvas(true);
    // The result of the tap is not checked: whether or not the crate is hit, the panel has to stay
    // shut.
    b.TapCrate();
    EXPECT_FALSE(b.PanelOpen()) << "a tap under a reward panel opens nothing";
    b.Game().UIController()->ActiveSimpleRewardCanvas(false);
    ASSERT_TRUE(b.Press("PauseButton"));
    ASSERT_EQ(b.Clock().TimeScale(), 0.0f);
    b.TapCrate();
    EXPECT_FALSE(b.PanelOpen()) << "a tap under the pause menu opens nothing";
    const int before = b.Coins();
    b.world.AdvanceRealtime(3);
    EXPECT_LT(b.Ring().Fill(), 1.0f) << "the ring runs on real time too";
    // Takes off the 1.8 seconds since the release and the 3 just waited, and ends 0.2 past the
    // box's life, all with the game stopped.
    b.world.AdvanceRealtime(BoxRewardController::BoxLifetime - (kUntilLanded - AirDrop::DropDelay) - 3 + 0.2);
    EXPECT_FALSE(b.Controller().AirDropIsActive());
    b.world.AdvanceRealtime(BoxRewardController::HideDelay);
    EXPECT_FALSE(b.Crate().ActiveInHierarchy());
    EXPECT_EQ(b.Coins(), before);
    EXPECT_EQ(b.Clock().TimeScale(), 0.0f) << "the pause menu still holds the game";
}

TEST(AirDropScenario, ReturningToTheMenuTakesTheBoxOrTheComingDropAwayWithoutAReward) {
    const struct {
        const char* what;
        bool landed;
    } cases[] = {{"a box on the ground", true}, {"a plane on its way", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AirDropBattle b;
        if (c.landed) {
            b.DropAndLand();
        } else {
            b.Controller().AirDrop();
            // Half the delay leaves the plane in the air with the box not yet released.
            b.world.Advance(AirDrop::DropDelay / 2);
        }
        const int before = b.Coins();
        b.Game().Menu();
        EXPECT_FALSE(b.Controller().AirDropIsActive());
        // Longer than what was left of the delay, so a release that was still pending would have
        // happened by now.
        b.world.AdvanceRealtime(AirDrop::DropDelay + BoxRewardController::SmokeStopDelay);
        EXPECT_FALSE(b.Crate().ActiveInHierarchy());
        EXPECT_FALSE(b.PlaneModel().ActiveInHierarchy());
        EXPECT_FALSE(b.Controller().AirDropIsActive()) << "nothing falls into the menu";
        // The video reward is another way to the payment, and it too finds nothing to pay.
        b.Game().AdsController()->ShowRewardedAd(VideoRewardType::AirDrop);
        EXPECT_EQ(b.Coins(), before);
    }
}

TEST(AirDropScenario, ABoxTappedOrARewardAskedAfterTheRunEndedDoesNothing) {
    AirDropBattle b(BestLevel(35));
    // With coins drawn, a payment made by mistake would show in the coin count; another kind of
    // reward would leave it unchanged.
    b.DrawCoins();
    b.world.Advance(kUntilLanded);
    ASSERT_TRUE(b.Controller().AirDropIsActive());
    const int before = b.Coins();
    b.Game().Lose();
    ASSERT_EQ(b.Game().GameState(), GameState::Lose);
    // The crate can still be hit after the run is lost. It is the panel that refuses to open.
    EXPECT_TRUE(b.TapCrate());
    EXPECT_FALSE(b.PanelOpen());
    b.Game().AdsController()->ShowRewardedAd(VideoRewardType::AirDrop);
    EXPECT_EQ(b.Coins(), before);
    EXPECT_TRUE(b.Controller().AirDropIsActive()) << "the box waits out its time";
}

TEST(AirDropScenario, TheBoxBlinksOverItsLastSecondsHoldsTheBlinkUnderItsPanelAndStopsWhenItGoes) {
    AirDropBattle b;
    BlinkColor& blink = *b.Crate().GetComponent<BlinkColor>();
    Engine::MeshOutline& outline = *b.Crate().GetComponent<Engine::MeshOutline>();
    const BoxRewardController& box = *b.world.Scene().FindComponent<BoxRewardController>();
    // The blink has to begin its own length before the box's end; a change to either time alone
    // would break this match.
    ASSERT_FLOAT_EQ(box.BlinkStart() + blink.duration, BoxRewardController::BoxLifetime)
        << "the run ends with the box's life";
    b.DropAndLand();
    const double landed = kUntilLanded - AirDrop::DropDelay;
    EXPECT_FALSE(blink.IsBlinking()) << "a fresh box does not hurry the player";

    // The box has already lived 1.8 seconds when it lies still, so this stops half a second into
    // the blink.
    b.world.AdvanceRealtime(box.BlinkStart() - landed + 0.5);
    ASSERT_TRUE(blink.IsBlinking());
    EXPECT_TRUE(outline.Enabled());

    // Looking at the box in its panel holds the blink with the box's time.
    ASSERT_TRUE(b.TapCrate());
    ASSERT_TRUE(b.PanelOpen());
    // Time spent in the panel must not move this value, and a second after closing it has to have
    // grown.
    const float held = blink.ElapsedTime();
    b.world.AdvanceRealtime(20);
    EXPECT_FLOAT_EQ(blink.ElapsedTime(), held);
    EXPECT_TRUE(b.Controller().AirDropIsActive());
    ASSERT_TRUE(b.Press("AirDropClose"));
    b.world.AdvanceRealtime(1);
    EXPECT_GT(blink.ElapsedTime(), held);

    // The box's time runs out: the blink ends with it, the outline off in its own colour.
    b.world.AdvanceRealtime(BoxRewardController::BoxLifetime);
    EXPECT_FALSE(b.Controller().AirDropIsActive());
    EXPECT_FALSE(blink.IsBlinking());
    EXPECT_FALSE(outline.Enabled());
    // The blink may end in the middle of a colour change, so the outline's first colour has to be
    // put back.
    EXPECT_EQ(outline.GetColor(), blink.OriginalColor());
}

} // namespace
} // namespace Game
