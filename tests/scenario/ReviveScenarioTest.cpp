/*
 * Kills the survivor at a chosen level and checks the revive offer: when it opens, what each kind
 * of revive costs and pays, how it runs out, and how the lost run is settled. Lost sets up the
 * level and gives the tests their controls: a sure death, button presses by name, and reads of
 * panels, sounds and caps. A death leads to the Lose state, two seconds later to the offer, and
 * from there either back to Play or, after six more seconds, to Complete with the end panel. The
 * waits in the tests stop just before and just after those limits, so changing either delay means
 * changing the sums here too.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/economy/MoneyController.h"
#include "game/ui/AudioController.h"
#include "game/ui/CounterTextAnimation.h"
#include "game/ui/EndGamePanelUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/Audio.h"
#include "platform/Decimal.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;
using Testing::WorldOptions;

// The bullets go into the profile before the world is built from it, so the game starts with them
// as if they had been saved earlier.
WorldOptions WithBullets(int bullets) {
    WorldOptions options = Testing::BattleOptions();
    options.profile["Bullets"] = bullets;
    return options;
}

// A run at the start of `level` with nothing spawning, the survivor not regenerating and paying 5
// caps per wave, so a replay that paid the wave's income would show.
struct Lost {
    Battle b;

    explicit Lost(int level, WorldOptions options = Testing::BattleOptions()) : b(std::move(options)) {
        // SetNewWave steps on to the following level, so the index is set one lower: for level 14
        // it is set to 13 and the new wave makes it 14.
        b.Waves().SetIndexes(level - 1);
        b.Game().SetNewWave(true, false);
        b.Quiet();
        b.Defence(ImproveDefence::Regeneration) = Decimal(0);
        b.Game()
            .ImproveController()
            ->ProfitImprovesInGame()[static_cast<size_t>(ImproveProfit::CapsPerWave)] = Decimal(5);
    }

    GameController& Game() { return b.Game(); }
    // A hundred times the maximum health, so one hit is enough however much health is left.
    void Die() { b.Character().GetHit(b.Character().MaxHealth() * Decimal(100)); }

    bool Open(InteractivePanels panel) {
        const UIController::Widgets& w = Game().UIController()->GetWidgets();
        return w.interactive.canvas->Enabled() &&
               w.interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
    }
    bool OfferOpen() { return Open(InteractivePanels::RevivePopUp); }
    bool EndPanelOpen() { return Open(InteractivePanels::EndGame); }

    bool Press(std::string_view name) {
        Engine::GameObject* object = b.world.Scene().Find(name);
        if (object == nullptr || object->GetComponent<Engine::Button>() == nullptr) {
            // Click() can return false for a button that is there, so a missing or misspelt name
            // throws instead of passing for a refused press.
            throw std::runtime_error("no button named " + std::string(name));
        }
        return object->GetComponent<Engine::Button>()->Click();
    }
    // Whether an effect player is sounding the clip now.
    bool Sounding(std::string_view clip) {
        for (Engine::AudioSource* source : Game().ObjectPoolingController()->AudioSources()) {
            // The clip alone is not enough: a pooled player whose object is inactive is not
            // counted, even if it holds the same name.
            if (source->Owner().ActiveSelf() && source->Clip() == clip) {
                return true;
            }
        }
        return false;
    }
    int Caps() { return Game().MoneyController()->CapsCount(); }
    std::string ReviveText(bool half) {
        const GameUI::Widgets& w = Game().GameUI()->GetWidgets();
        return (half ? w.halfCapsForReviwe : w.fullCapsForReviwe)->Value();
    }
    // Dies and waits out the decision; true when the offer then stands open.
    bool DieAndWaitForTheOffer() {
        Die();
        if (Game().GameState() != GameState::Lose) {
            return false;
        }
        // 1.9 seconds is just short of the wait and 0.2 more makes 2.1, so an offer that opens too
        // early or too late both give false. When this returns true the offer has been open for
        // about 0.1 seconds, which the later timings include.
        b.world.Advance(1.9);
        if (OfferOpen()) {
            return false; // it must wait its two seconds
        }
        b.world.Advance(0.2);
        return OfferOpen();
    }
};

TEST(Revive, AFreeReviveAtLevelFourteenPaysItsCapsAndReplaysTheLevelFromItsStart) {
    Lost l(14);
    // Part of the level fought before the death.
    for (int kill = 0; kill < 3; ++kill) {
        // These kills pay 0 caps and 0 coins, so the 140 caps checked below can only come from the
        // revive.
        l.Game().SetZombieDeath(ZombieType::Simple, 0, 0, nullptr);
    }
    ASSERT_EQ(l.b.Waves().DeadZombiesCount(), 3);
    ASSERT_TRUE(l.DieAndWaitForTheOffer());
    // The full revive offers twice the caps of the half one. The 140 on the button must be the
    // amount the wallet gains after the press.
    EXPECT_EQ(l.ReviveText(true), "+140");
    EXPECT_EQ(l.ReviveText(false), "+280");

    ASSERT_TRUE(l.Press("HalfRevive"));
    EXPECT_EQ(l.Game().GameState(), GameState::Play);
    EXPECT_FALSE(l.OfferOpen());
    EXPECT_EQ(l.b.Character().CurrentHealth(), l.b.Character().MaxHealth() / Decimal(2));
    EXPECT_EQ(l.Caps(), 140); // and not the wave's 5
    EXPECT_EQ(l.Game().GameUI()->GetWidgets().capsCounter->Added().Value(), "+140");
    EXPECT_EQ(l.b.Waves().GameWaveIndex(), 14);
    EXPECT_EQ(l.b.Waves().DeadZombiesCount(), 0);
    EXPECT_EQ(l.Game().GameUI()->GetWidgets().waveFillAmount->Fill(), 0);
    // The store counts levels from zero, so level 14 is saved as 13. The replay must save the lost
    // level, not the one after it.
    EXPECT_EQ(l.b.world.Store().GetInt("LastLevelIndex", -1), 13);
    EXPECT_EQ(l.b.world.Store().GetInt("IsGameRevived", 0), 1);

    // The offer is spent: the next death goes to the end panel after the same two seconds.
    l.b.Quiet();
    l.Die();
    ASSERT_EQ(l.Game().GameState(), GameState::Lose);
    l.b.world.Advance(1.9);
    EXPECT_EQ(l.Game().GameState(), GameState::Lose);
    l.b.world.Advance(0.2);
    EXPECT_EQ(l.Game().GameState(), GameState::Complete);
    EXPECT_TRUE(l.EndPanelOpen());
    EXPECT_FALSE(l.OfferOpen());
    EXPECT_NE(l.Game().GameUI()->GetWidgets().endGameWave->Value().find("14"), std::string::npos);
}

TEST(Revive, AFullReviveNeedsTwentyFiveBullets) {
    const struct {
        int bullets;
        bool revived;
        int bulletsAfter;
    } cases[] = {{24, false, 24}, {25, true, 0}, {40, true, 15}};
    // The cases sit on both sides of the price: 24 bullets are refused and kept, 25 are just
    // enough and leave 0, and 40 leave 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bullets);
        Lost l(14, WithBullets(c.bullets));
        ASSERT_TRUE(l.DieAndWaitForTheOffer());
        l.b.world.Advance(1); // the countdown has run for a while
        ASSERT_TRUE(l.Press("FullRevive"));
        EXPECT_EQ(l.b.world.Store().GetInt("Bullets", -1), c.bulletsAfter);
        if (c.revived) {
            EXPECT_EQ(l.Game().GameState(), GameState::Play);
            EXPECT_FALSE(l.OfferOpen());
            EXPECT_EQ(l.b.Character().CurrentHealth(), l.b.Character().MaxHealth());
            EXPECT_EQ(l.Caps(), 280);
            EXPECT_FALSE(l.Sounding("NotEnoughBullets"));
        } else {
            EXPECT_TRUE(l.Sounding("NotEnoughBullets"));
            EXPECT_EQ(l.Game().GameState(), GameState::Lose);
            EXPECT_TRUE(l.OfferOpen());
            EXPECT_EQ(l.Caps(), 0);
            // The countdown goes on and still ends the run in its time.
            l.b.world.Advance(4.7);
            EXPECT_EQ(l.Game().GameState(), GameState::Lose);
            l.b.world.Advance(0.4);
            EXPECT_EQ(l.Game().GameState(), GameState::Complete);
        }
    }
}

TEST(Revive, TheOfferLeftAloneEndsTheRunSixSecondsAfterItOpenedAndCannotBeTakenAfter) {
    Lost l(14, WithBullets(100));
    ASSERT_TRUE(l.DieAndWaitForTheOffer());
    EXPECT_TRUE(l.Sounding("Lose"));
    const Engine::Image& timer = *l.Game().UIController()->GetWidgets().reviveTimer;
    l.b.world.Advance(3);
    // About 3.1 of the six seconds are gone, so the fill is near one half, and the tolerance
    // covers the extra 0.1.
    EXPECT_NEAR(timer.Fill(), 0.5f, 0.05f);
    // This brings the offer to about 5.9 seconds, still open; the 0.3 that follows carries it to
    // 6.2 and ends the run.
    l.b.world.Advance(2.8);
    EXPECT_EQ(l.Game().GameState(), GameState::Lose);
    EXPECT_TRUE(l.OfferOpen());
    l.b.world.Advance(0.3);
    EXPECT_EQ(l.Game().GameState(), GameState::Complete);
    EXPECT_FALSE(l.OfferOpen());
    EXPECT_TRUE(l.EndPanelOpen());
    EXPECT_TRUE(l.Sounding("EndGame"));
    EXPECT_EQ(l.Game().AudioController()->CurrentMusic(), MusicType::NONE);

    // A revive that arrives late (a video reward, a held key) leaves the settled run settled.
    l.Game().Reviving(true);
    l.Game().Reviving(false);
    l.Game().ReviveByCard();
    EXPECT_EQ(l.Game().GameState(), GameState::Complete);
    // The profile started with 100 bullets, enough for the full revive, so an unchanged 100 shows
    // that the late call took no payment.
    EXPECT_EQ(l.b.world.Store().GetInt("Bullets", -1), 100);
    EXPECT_EQ(l.Caps(), 0);
    EXPECT_TRUE(l.EndPanelOpen());
}

// Each way a lost run ends banks all its coins, once.
TEST(Revive, EveryEndingBanksTheWholeRunOnce) {
    const struct {
        const char* what;
        std::function<void(Lost&)> end;
    } cases[] = {
        {"countdown", [](Lost& l) { l.b.world.Advance(6.1); }},
        {"no thanks", [](Lost& l) { ASSERT_TRUE(l.Press("NoThanks")); }},
        {"half reward", [](Lost& l) { l.Game().ShowEndGameReward(true); }},
        {"second death",
         [](Lost& l) {
             ASSERT_TRUE(l.Press("HalfRevive"));
             l.b.Quiet();
             l.Die();
             l.b.world.Advance(2.1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lost l(14, WithBullets(0));
        l.Game().MoneyController()->SetCoinsInGame(7, MoneyTextAnimation::Simple);
        // Read after the run's 7 coins are set and before the death, so the difference later is
        // what the ending alone banked.
        const int banked = l.b.world.Store().GetInt("Coins", 0);
        ASSERT_TRUE(l.DieAndWaitForTheOffer());
        c.end(l);
        // An ASSERT that fails inside an ending returns only from its lambda, so this check is
        // what stops the case when the run was not settled.
        ASSERT_EQ(l.Game().GameState(), GameState::Complete);
        EXPECT_EQ(l.b.world.Store().GetInt("Coins", 0), banked + 7);
        // Any further ending is ignored.
        l.Game().ShowEndGameReward(false);
        l.Game().ShowEndGameReward(true);
        EXPECT_EQ(l.b.world.Store().GetInt("Coins", 0), banked + 7);
        l.b.world.Advance(0.5);
        // The half and full rewards asked for after the settlement must not change the figure on
        // the panel either.
        EXPECT_EQ(l.Game().UIController()->EndGamePanelUI()->ShownCoins(), 7);
    }
}

} // namespace
} // namespace Game
