/*
 * Plays the battle screen as a player would meet it and checks what is shown and heard: level and
 * chapter banners, the speed button, health and money counters, the end panel, the not-enough
 * flash and the wave info. Most tests build a Hud, start a level or raise a game event, let time
 * pass and then read a widget's text, colour, fill or active state. A check made with no time step
 * between it and the action demands that the effect is immediate. Where time does pass, the steps
 * add up, so a moment in a test is the sum of its advances since the action.
 */
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/economy/MoneyController.h"
#include "game/ui/EndGamePanelUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "game/ui/UIController.h"
#include "game/ui/WaveInfoInGame.h"
#include "platform/Audio.h"
#include "platform/Decimal.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

// Wraps a battle whose run has already started, because Battle starts it in its own constructor. A
// test that needs other profile values has to build a Battle itself, since this constructor takes
// no options.
struct Hud {
    Battle b;

    Hud() {
        // Spawning is stopped before the clock moves, so the wave's start delay does not run on
        // during the wait.
        b.Quiet();
        // The run's own first banner and sounds are over.
        b.world.AdvanceRealtime(2.5);
    }

    const GameUI::Widgets& W() { return b.Game().GameUI()->GetWidgets(); }
    // Throws on an unknown name, so a test fails with that name in the message instead of
    // dereferencing null. Hidden objects have to be found too: the end panel tests look up
    // RewardButton while it is inactive.
    Engine::GameObject& Find(std::string_view name) {
        Engine::GameObject* object = b.world.Scene().Find(name);
        if (object == nullptr) {
            throw std::runtime_error("nothing named " + std::string(name));
        }
        return *object;
    }
    // The result says that the button took the click, not that the click had an effect:
    // WaveInfoButton returns true even while the wave info ignores it.
    bool Press(std::string_view name) { return Find(name).GetComponent<Engine::Button>()->Click(); }
    // Looks through the pooled audio sources for an active one that holds the clip. The active
    // check matters because a source that has been switched off may still carry the clip it played
    // last.
    bool Sounding(std::string_view clip) {
        for (Engine::AudioSource* source : b.Game().ObjectPoolingController()->AudioSources()) {
            if (source->Owner().ActiveSelf() && source->Clip() == clip) {
                return true;
            }
        }
        return false;
    }
    // Starts the level inside its own chapter (the shipped chapters are 30 levels each), so that it is a
    // wave of its chapter and not a passage into the next.
    void StartLevel(int level) {
        // Integer division gives a chapter index from zero: level 30 gives 29 / 30 = 0 and level
        // 31 gives 30 / 30 = 1.
        b.Prefs().SetActiveChapter((level - 1) / 30);
        // The index is set one below the wanted level because SetNewWave moves on by one: for
        // level 10 it is set to 9 and the new wave becomes 10.
        b.Waves().SetIndexes(level - 1);
        b.Game().SetNewWave(true, false);
        // The constructor's Quiet reached the first wave's spawning alone, so whatever this new
        // wave has set up is stopped again.
        b.Quiet();
    }
    Engine::RectTransform& Banner() { return *W().levelText->Owner().GetComponent<Engine::RectTransform>(); }
};

TEST(BattleHud, EveryTenthLevelWarnsOfItsBossBesideTheNewLevelBanner) {
    const struct {
        int level;
        bool boss;
    } cases[] = {{10, true}, {15, false}, {20, true}, {30, true}, {31, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Hud h;
        h.StartLevel(c.level);
        EXPECT_EQ(h.W().currentLevelCount->Value(), std::to_string(c.level));
        EXPECT_EQ(h.W().nextLevelCount->Value(), std::to_string(c.level + 1));
        EXPECT_TRUE(h.W().levelText->Owner().ActiveSelf());
        EXPECT_EQ(h.W().levelText->Value(), "Level " + std::to_string(c.level));
        EXPECT_TRUE(h.Sounding("NewWave"));
        EXPECT_EQ(h.Sounding("BossZombieStart"), c.boss);
        EXPECT_EQ(h.W().bossImage->Owner().ActiveSelf(), c.boss);
        // The warning dims and comes back twice, then goes, all in real time.
        h.b.world.AdvanceRealtime(0.5);
        if (c.boss) {
            // The dimmed image stays visible at about 0.7 alpha. By 0.5 + 1.6 = 2.1 s both the
            // warning and the level banner have to be gone.
            EXPECT_NEAR(h.W().bossImage->GetColor().a, 0.7f, 0.05f);
        }
        h.b.world.AdvanceRealtime(1.6);
        EXPECT_FALSE(h.W().bossImage->Owner().ActiveSelf());
        EXPECT_FALSE(h.W().levelText->Owner().ActiveSelf());
    }
}

TEST(BattleHud, ANewLevelBannerCutsTheLastOneShortAndNeverDriftsUp) {
    Hud h;
    // The resting height is read before a level starts, as the banner rises while it shows. Both
    // later comparisons depend on this value.
    const float rest = h.Banner().AnchoredPosition().y;
    h.StartLevel(4);
    h.b.world.AdvanceRealtime(0.5);
    ASSERT_GT(h.Banner().AnchoredPosition().y, rest);
    // The second level starts half a second into the first banner's rise, so the banner has to
    // begin again from its resting height and not from where it was.
    h.StartLevel(5);
    EXPECT_TRUE(h.W().levelText->Owner().ActiveSelf());
    EXPECT_EQ(h.W().levelText->Value(), "Level 5");
    h.b.world.AdvanceRealtime(0.5);
    EXPECT_GT(h.Banner().AnchoredPosition().y, rest);
    // Half a second of rising from rest stays under 40. A banner that started from the height the
    // first one had reached would carry that offset along.
    EXPECT_LT(h.Banner().AnchoredPosition().y, rest + 40);
    h.b.world.AdvanceRealtime(1.1);
    EXPECT_FALSE(h.W().levelText->Owner().ActiveSelf());
    // Back at exactly the resting height, so repeated interruptions cannot add up to a drift.
    EXPECT_FLOAT_EQ(h.Banner().AnchoredPosition().y, rest);
}

TEST(BattleHud, TheChapterBannerNamesTheChapterAndGivesWayToTheNextLevel) {
    Hud h;
    // The text is composed from the arguments alone: the run is still on its first level, yet the
    // banner says chapter 2.
    h.b.Game().GameUI()->ChapterCompleted(2, "Chapter Desert");
    EXPECT_TRUE(h.W().chapterCompleted->ActiveSelf());
    EXPECT_EQ(h.W().chapterCompletedText->Value(), "Chapter 2 completed: Chapter Desert");
    h.StartLevel(31);
    // No time has passed since the level started, so the chapter banner is hidden by the start
    // itself and not by running out.
    EXPECT_FALSE(h.W().chapterCompleted->ActiveSelf());
}

// The composed texts keep their numbers when the player switches language.
TEST(BattleHud, TheLevelTextsFollowAChangeOfLanguage) {
    Hud h;
    h.StartLevel(14);
    h.b.Game().GameUI()->ChapterCompleted(1, "City");
    // The end panel's level text is checked as well, so the run has to end before the language
    // changes.
    h.b.Game().EndGame();
    ASSERT_EQ(h.W().endGameWave->Value(), "Level reached: 14");
    // The three texts are read straight after the switch, with no frame between. Each is composed
    // again from the number it was given, while the chapter name "City" stays as it was passed in.
    ASSERT_TRUE(h.b.world.Platform().GetLocalization().SetLanguage("French"));
    EXPECT_EQ(h.W().endGameWave->Value(), "Niveau atteint : 14");
    EXPECT_EQ(h.W().levelText->Value(), "Niveau 14");
    EXPECT_EQ(h.W().chapterCompletedText->Value(), "Chapitre 1 terminé : City");
}

TEST(BattleHud, TheSpeedButtonNamesTheSpeedAndTheDeathSetsItBack) {
    Hud h;
    EXPECT_EQ(h.W().gameSpeed->Value(), "x1");
    // Three presses go round the whole cycle from x1 back to x1. The fourth leaves the speed at
    // x2, so that the loss below has something to set back.
    for (const char* label : {"x2", "x5", "x1", "x2"}) {
        ASSERT_TRUE(h.Press("SpeedButton"));
        EXPECT_EQ(h.W().gameSpeed->Value(), label);
    }
    h.b.Game().Lose();
    EXPECT_EQ(h.W().gameSpeed->Value(), "x1");
}

TEST(BattleHud, TheSettingsButtonWaitsForTheFirstBattlesTutorial) {
    for (const int tutorial : {1, 0}) {
        SCOPED_TRACE(tutorial);
        Testing::WorldOptions options = Testing::BattleOptions();
        // The profile is filled in before the Battle is built, because its constructor loads the
        // scene and starts the run.
        options.profile["IsTutorialInGameActive"] = tutorial;
        Battle b(options);
        EXPECT_EQ(b.Game().GameUI()->GetWidgets().settings->ActiveSelf(), tutorial == 0);
    }
}

TEST(BattleHud, HealthAndCapsFollowTheRun) {
    Hud h;
    // Without regeneration the health cannot climb between the hit and the reading, so 100 - 25
    // shows as exactly 75.
    h.b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    const Decimal max = h.b.Character().MaxHealth();
    ASSERT_EQ(max, Decimal(100));
    h.b.Character().GetHit(Decimal(25));
    EXPECT_EQ(h.W().healthCount->Value(), "75 / 100");
    EXPECT_FLOAT_EQ(h.W().healthFillAmount->Fill(), 0.75f);
    // The 3 ends up in the battle screen's money text and the 2 in the coin text of the
    // UIController. Both are read 0.3 s later, once the counters have had time to catch up.
    h.b.Game().SetZombieDeath(ZombieType::Simple, 3, 2, nullptr);
    h.b.world.Advance(0.3);
    EXPECT_EQ(h.W().currentGameMoney->Value(), "3");
    EXPECT_EQ(h.b.Game().UIController()->GetWidgets().coinsGameText->Value(), "2");
}

TEST(BattleHud, TheEndPanelCountsTheCoinsThenOffersTheBonusAndLaterTheWayOut) {
    const struct {
        int coins;
        int withBonus;
    } cases[] = {{0, 0}, {7, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        Hud h;
        h.b.Game().MoneyController()->SetCoinsInGame(c.coins, MoneyTextAnimation::Simple);
        // Read before the run ends, because the panel pays into the store. With 7 coins the store
        // grows by 7 after the count and by 11 in all after the bonus, so the bonus adds the
        // difference and does not pay the 7 again.
        const int banked = h.b.world.Store().GetInt("Coins", 0);
        const Engine::Text& count = *h.Find("EndGameCoins").GetComponent<Engine::Text>();
        h.b.Game().EndGame();
        EXPECT_TRUE(h.Sounding("Coins"));
        EXPECT_FALSE(h.Find("RewardButton").ActiveSelf());
        h.b.world.Advance(0.35);
        EXPECT_EQ(count.Value(), std::to_string(c.coins));
        EXPECT_EQ(h.b.world.Store().GetInt("Coins", 0), banked + c.coins);
        EXPECT_TRUE(h.Find("RewardButton").ActiveSelf());
        h.b.world.Advance(1.3);
        // At 0.35 + 1.3 = 1.65 s after the end the way out is still hidden; at 1.95 s it shows.
        // The bonus thus stands alone on the panel for more than a second.
        EXPECT_FALSE(h.Find("TapToContinue").ActiveSelf());
        h.b.world.Advance(0.3);
        EXPECT_TRUE(h.Find("TapToContinue").ActiveSelf());

        ASSERT_TRUE(h.Press("RewardButton"));
        EXPECT_FALSE(h.Find("RewardButton").ActiveSelf());
        h.b.world.Advance(0.35);
        EXPECT_EQ(count.Value(), std::to_string(c.withBonus));
        EXPECT_EQ(h.b.world.Store().GetInt("Coins", 0), banked + c.withBonus);
        // The bonus is offered once.
        h.b.world.Advance(2);
        EXPECT_FALSE(h.Find("RewardButton").ActiveSelf());
        EXPECT_TRUE(h.Find("TapToContinue").ActiveSelf());
    }
}

// A bonus left untaken belongs to its run: the next run's panel offers it again only after its count.
TEST(BattleHud, AnUntakenBonusIsOfferedAgainOnlyAfterTheNextCount) {
    Hud h;
    h.b.Game().EndGame();
    // Two seconds are enough for both the bonus and the way out to appear, and the bonus is then
    // left untaken.
    h.b.world.Advance(2);
    ASSERT_TRUE(h.Find("RewardButton").ActiveSelf());
    ASSERT_TRUE(h.Press("TapToContinue"));
    h.b.world.AdvanceRealtime(2);
    h.b.Game().StartGame();
    h.b.Game().MoneyController()->SetCoinsInGame(4, MoneyTextAnimation::Simple);
    h.b.Game().EndGame();
    // Both buttons were showing when the first panel was left. They have to be hidden the moment
    // the second panel opens, before its count has run.
    EXPECT_FALSE(h.Find("RewardButton").ActiveSelf());
    EXPECT_FALSE(h.Find("TapToContinue").ActiveSelf());
    h.b.world.Advance(0.35);
    EXPECT_TRUE(h.Find("RewardButton").ActiveSelf());
}

// Taking the bonus before the way out appears must not lose the way out.
TEST(BattleHud, TheBonusTakenQuicklyStillLeavesTheWayOut) {
    Hud h;
    h.b.Game().MoneyController()->SetCoinsInGame(10, MoneyTextAnimation::Simple);
    h.b.Game().EndGame();
    h.b.world.Advance(0.35);
    ASSERT_TRUE(h.Press("RewardButton"));
    // This is 0.35 + 1.6 = 1.95 s after the end, the time by which the way out also shows when
    // nobody takes the bonus.
    h.b.world.Advance(1.6);
    EXPECT_TRUE(h.Find("TapToContinue").ActiveSelf());
    ASSERT_TRUE(h.Press("TapToContinue"));
    EXPECT_EQ(h.b.Game().GameState(), GameState::Menu);
    EXPECT_FALSE(h.Find("TapToContinue").ActiveSelf());
}

// Follows one flash from start to end: coloured at once, white at about 0.35 s, coloured again at
// about 0.6 s, white and finished at about 0.85 s. Both counters take a turn as the short one.
TEST(BattleHud, NotEnoughFlashesTheShortCounterOnceAtATime) {
    for (const bool isBullets : {true, false}) {
        SCOPED_TRACE(isBullets);
        Hud h;
        NotEnoughBulletsUIAnimation& shake = *h.b.Game().NotEnoughBulletsUIAnimation();
        const UIController::Widgets& w = h.b.Game().UIController()->GetWidgets();
        const Engine::Text& shortText = isBullets ? *w.bulletMenuText : *w.menuGasolineText;
        const Engine::Text& otherText = isBullets ? *w.menuGasolineText : *w.bulletMenuText;
        const Engine::Color white{1, 1, 1, 1};
        shake.NotEnoughAnimation(isBullets);
        EXPECT_TRUE(h.Sounding("NotEnoughBullets"));
        EXPECT_NE(shortText.GetColor(), white);
        EXPECT_EQ(otherText.GetColor(), white);
        // The colour changes within the call itself, but the tilt needs a few frames before it can
        // be seen.
        h.b.world.StepFrames(3);
        EXPECT_NE(shortText.GetTransform().LocalEulerAngles(), Engine::Vector3{});
        // Asked again while it plays: nothing more.
        shake.NotEnoughAnimation(!isBullets);
        EXPECT_EQ(shake.Count(), 1);
        EXPECT_EQ(otherText.GetColor(), white);
        h.b.world.AdvanceRealtime(0.3);
        EXPECT_EQ(shortText.GetColor(), white);
        h.b.world.AdvanceRealtime(0.25);
        EXPECT_NE(shortText.GetColor(), white);
        // White text alone does not mean the end, since the text is also white between the two
        // flashes. CanShake tells the two apart.
        EXPECT_FALSE(shake.CanShake());
        h.b.world.AdvanceRealtime(0.25);
        EXPECT_EQ(shortText.GetColor(), white);
        EXPECT_TRUE(shake.CanShake());
        EXPECT_EQ(shortText.GetTransform().LocalEulerAngles(), Engine::Vector3{});
        // Once the flash has ended and the tilt is back to zero, a new request is taken and the
        // count goes to 2.
        shake.NotEnoughAnimation(isBullets);
        EXPECT_EQ(shake.Count(), 2);
    }
}

TEST(BattleHud, TheWaveInfoShowsOnceUntilItHasFadedOut) {
    Hud h;
    const Engine::Text& attack = *h.Find("ZombieAttackInfo").GetComponent<Engine::Text>();
    const Engine::Text& health = *h.Find("ZombieHealthInfo").GetComponent<Engine::Text>();
    // The info is hidden by a transparent colour, so the checks read alpha and not the active
    // state.
    ASSERT_EQ(attack.GetColor().a, 0);
    ASSERT_TRUE(h.Press("WaveInfoButton"));
    h.b.world.Advance(0.6);
    EXPECT_EQ(attack.GetColor().a, 1);
    EXPECT_EQ(health.GetColor().a, 1);
    WaveInfoInGame& info = *h.Find("GameCanvas").GetComponent<WaveInfoInGame>();
    EXPECT_FALSE(info.CanShow());
    h.b.world.AdvanceRealtime(2.2);
    // At 0.6 + 2.2 = 2.8 s the info is still up. Had this press started the showing over, the
    // texts would not be fading at 3.4 s and gone at 3.7 s.
    ASSERT_TRUE(h.Press("WaveInfoButton")); // pressed, but ignored
    h.b.world.AdvanceRealtime(0.6);
    EXPECT_LT(health.GetColor().a, 1);
    h.b.world.Advance(0.3);
    EXPECT_EQ(attack.GetColor().a, 0);
    EXPECT_EQ(health.GetColor().a, 0);
    EXPECT_TRUE(info.CanShow());
    // After the fade-out has ended a press works again and brings the texts back to full alpha.
    ASSERT_TRUE(h.Press("WaveInfoButton"));
    h.b.world.Advance(0.6);
    EXPECT_EQ(health.GetColor().a, 1);
}

} // namespace
} // namespace Game
