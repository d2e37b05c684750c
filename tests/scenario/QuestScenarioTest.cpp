/*
 * Takes the daily quests from the stored profile to the quest window and back: the draw, the
 * change of day, the repair of damaged values, progress, claims and the badge that counts what is
 * waiting. A day is two lists of three, quest indexes and progress, where the same position means
 * the same row. Progress climbs to the quest's target and becomes -1 once the reward is claimed.
 * The cases change it through DailyQuestController or press buttons by name, then read texts and
 * stored keys. Loading the main scene again in the same World acts as a restart, because the store
 * is kept.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuQueries.h"
#include "game/flow/GameController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/rewards/BoxAnimation.h"
#include "game/rewards/RewardLevel.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;
using namespace Testing::Menu;

// Catalogue indexes of the shipped quests the cases pick.
constexpr int kKill100 = 0;
constexpr int kSurvive5 = 3;
constexpr int kKill1Boss = 6;
constexpr int kUpgrade1 = 8;
constexpr int kPlay1 = 10;

// A player whose quests of today (the world's clock) are the given ones with their progress.
WorldOptions Today(const std::string& indexes, const std::string& progress,
                   std::map<std::string, std::variant<int, std::string>> more = {}) {
    // emplace does not replace a key that is already there, so a caller's value wins over the
    // three given here. The cases with damaged values rely on this: a PrevDay of "yesterday-ish"
    // is kept and the world's clock is not put over it.
    more.emplace("PrevDay", std::string(kNow));
    more.emplace("DailyQuestsIndexesString", indexes);
    more.emplace("DailyQuestsItemContString", progress);
    return Player(std::move(more));
}

std::vector<int32_t> Indexes(World& world) {
    // Goes through world.Game() on each call and returns a copy, so a list taken before a restart
    // can still be compared with one taken after it.
    return world.Game().DailyQuestController()->QuestsIndexes();
}

void OpenQuests(World& world) {
    // A failed ASSERT leaves just this helper, so the calling test goes on even when the window
    // did not open.
    ASSERT_TRUE(Press(world, "QuestsButton"));
}

TEST(QuestScenario, AFreshProfileDrawsThreeDifferentQuestsShownAtZero) {
    World world(Player({}));
    world.LoadMain();
    const std::vector<int32_t> indexes = Indexes(world);
    ASSERT_EQ(indexes.size(), 3u);
    // A set drops repeats, so three entries left in it mean three different quests.
    EXPECT_EQ(std::set<int32_t>(indexes.begin(), indexes.end()).size(), 3u);
    // The draw has to be saved at once, or a restart would hand out other quests on the same day.
    EXPECT_EQ(world.Store().GetString("DailyQuestsIndexesString", ""),
              "[" + std::to_string(indexes[0]) + "," + std::to_string(indexes[1]) + "," +
                  std::to_string(indexes[2]) + "]");
    EXPECT_EQ(world.Store().GetString("PrevDay", ""), kNow);
    OpenQuests(world);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // The draw decides the target behind the slash, so just the part before it can be known in
        // advance.
        EXPECT_EQ(TextOf(world, "Quest" + n + "Progress").substr(0, 2), "0/");
        EXPECT_FALSE(Shown(world, "QuestClaim" + n));
        EXPECT_TRUE(Shown(world, "QuestCoins" + n));
    }
    EXPECT_FALSE(Shown(world, "QuestsBadge"));
    EXPECT_TRUE(world.ErrorLines().empty());
}

TEST(QuestScenario, TheTextReadsLikeTheQuestWithItsTarget) {
    // The rows follow the order of the list: index 2 is the first row, 13 the second and 6 the
    // third. The 12 therefore belongs to the quest to kill 25.
    World world(Today("[2,13,6]", "[12,0,0]"));
    world.LoadMain();
    OpenQuests(world);
    EXPECT_EQ(TextOf(world, "QuestText0"), "Kill 25 enemies");
    EXPECT_EQ(TextOf(world, "Quest0Progress"), "12/25");
    EXPECT_EQ(TextOf(world, "QuestText1"), "Spend 250 coins");
    EXPECT_EQ(TextOf(world, "QuestText2"), "Kill 1 boss");
    // The reward is worked out by the game's own function instead of a fixed number, so the check
    // holds if the reward table changes.
    EXPECT_EQ(TextOf(world, "QuestCoins0Count"), std::to_string(RewardLevel::GetCurrentReward(60)));
    // A change of language writes the rows again.
    ASSERT_TRUE(world.Platform().GetLocalization().SetLanguage("French"));
    // The window was not closed and opened again, so the rows have to be rewritten while they are
    // on show. The achievement below is on a page that has not been opened yet.
    EXPECT_EQ(TextOf(world, "QuestText0"), "Tuer 25 ennemis");
    EXPECT_EQ(TextOf(world, "AchieveText0"), "Tuer 100 ennemis");
}

TEST(QuestScenario, ARestartKeepsOrRenewsTheDayByTheWholeDate) {
    // The month and year cases repeat the day of the month, so comparing that number alone would
    // miss them. The clock set back is a different date as well, yet it must not count as a new
    // day and costs one error line.
    const struct {
        const char* what;
        std::string restart;
        bool newDay;
        size_t errorLines;
    } cases[] = {
        {"later the same day", "2026-01-15 23:59:00", false, 0},
        {"the next day", "2026-01-16 08:00:00", true, 0},
        {"a month later on the same day of the month", "2026-02-15 12:00:00", true, 0},
        {"a year later on the same day", "2027-01-15 12:00:00", true, 0},
        {"a clock set back a day", "2026-01-14 12:00:00", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world(Today("[0,3,6]", "[40,2,0]",
                          {{"ForAllDailyQuestsCompletedCount", 1}, {"All5DailyQuestsCompletedCount", 2}}));
        world.LoadMain();
        // Makes sure that the first start took the stored quests over unchanged, since the rest of
        // the case compares against them.
        ASSERT_EQ(Indexes(world), (std::vector<int32_t>{0, 3, 6}));
        // The clock has to be moved before the scene is loaded, because the day is compared during
        // the start.
        world.SetNow(c.restart);
        world.LoadMain();
        const std::vector<int32_t> progress = world.Game().DailyQuestController()->Progress();
        if (c.newDay) {
            EXPECT_EQ(progress, (std::vector<int32_t>{0, 0, 0}));
            // The flag for the all-three reward belongs to one day and goes back to 0 with the new
            // quests.
            EXPECT_EQ(Stored(world, "ForAllDailyQuestsCompletedCount"), 0);
            EXPECT_EQ(world.Store().GetString("PrevDay", ""), c.restart);
        } else {
            EXPECT_EQ(Indexes(world), (std::vector<int32_t>{0, 3, 6}));
            EXPECT_EQ(progress, (std::vector<int32_t>{40, 2, 0}));
            EXPECT_EQ(Stored(world, "ForAllDailyQuestsCompletedCount"), 1);
            EXPECT_EQ(world.Store().GetString("PrevDay", ""), kNow) << "the stored day is never moved back";
        }
        EXPECT_EQ(Stored(world, "All5DailyQuestsCompletedCount"), 2) << "the five-day count runs on";
        EXPECT_EQ(world.ErrorLines().size(), c.errorLines);
        // The clock set right again finds the same day: no second draw.
        if (!c.newDay) {
            // Had the start on the 14th moved the stored day back, this one on the 15th would look
            // like a new day and wipe the progress.
            world.SetNow("2026-01-15 18:00:00");
            world.LoadMain();
            EXPECT_EQ(world.Game().DailyQuestController()->Progress(), (std::vector<int32_t>{40, 2, 0}));
        }
    }
}

TEST(QuestScenario, DamagedStoredValuesAreReadAsSoundOnesWithOneErrorLine) {
    // A repair touches just the damaged slot. With [0,99,6] the middle slot is drawn anew and
    // loses its 2. With [0,6,6] the first 6 stays with its 2 and the second is replaced. A
    // progress list of one entry is filled up with zeros, and an unreadable day keeps everything.
    const struct {
        const char* what;
        std::map<std::string, std::variant<int, std::string>> profile;
        std::vector<int32_t> keptProgress;
    } cases[] = {
        {"an unreadable day", {{"PrevDay", std::string("yesterday-ish")}}, {40, 2, 0}},
        {"an index past the catalogue", {{"DailyQuestsIndexesString", std::string("[0,99,6]")}}, {40, 0, 0}},
        {"a repeated index", {{"DailyQuestsIndexesString", std::string("[0,6,6]")}}, {40, 2, 0}},
        {"a short progress list", {{"DailyQuestsItemContString", std::string("[40]")}}, {40, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world(Today("[0,3,6]", "[40,2,0]", c.profile));
        world.LoadMain();
        const std::vector<int32_t> indexes = Indexes(world);
        ASSERT_EQ(indexes.size(), 3u);
        // A slot drawn anew must not land on a quest that another slot already holds.
        EXPECT_EQ(std::set<int32_t>(indexes.begin(), indexes.end()).size(), 3u);
        for (int32_t index : indexes) {
            // The catalogue holds 15 quests, so 0 to 14 are the valid indexes.
            EXPECT_GE(index, 0);
            EXPECT_LT(index, 15);
        }
        EXPECT_EQ(indexes[0], 0) << "a sound slot keeps its quest";
        const std::vector<int32_t> progress = world.Game().DailyQuestController()->Progress();
        EXPECT_EQ(progress, c.keptProgress) << "a slot drawn anew starts at 0";
        EXPECT_EQ(world.ErrorLines().size(), 1u);
        // Written back sound: the next start is quiet and keeps it all.
        world.LoadMain();
        EXPECT_EQ(Indexes(world), indexes);
        // The error lines of both starts are counted together, so a total that is still 1 means
        // that the second start added none.
        EXPECT_EQ(world.ErrorLines().size(), 1u);
    }
}

TEST(QuestScenario, TheSurviveQuestFollowsTheLevelsOfEachRunUntilItIsComplete) {
    World world(Today("[3,0,6]", "[0,0,0]"));
    world.LoadMain();
    DailyQuestController& quests = *world.Game().DailyQuestController();
    OpenQuests(world);
    // With true as the last argument the number replaces the progress instead of adding to it: 3
    // followed by 2 reads 2, not 5.
    quests.SetProgressDailyQuest(DailyQuestType::Survive_5_Levels, 3, true);
    EXPECT_EQ(TextOf(world, "Quest0Progress"), "3/5");
    quests.SetProgressDailyQuest(DailyQuestType::Survive_5_Levels, 2, true);
    EXPECT_EQ(TextOf(world, "Quest0Progress"), "2/5") << "a shorter run shows its own levels";
    EXPECT_FALSE(Shown(world, "QuestClaim0"));
    // One level more than the target: the progress stops at 5, so the row reads 5/5 and not 6/5.
    quests.SetProgressDailyQuest(DailyQuestType::Survive_5_Levels, 6, true);
    EXPECT_EQ(TextOf(world, "Quest0Progress"), "5/5");
    EXPECT_TRUE(Shown(world, "QuestClaim0"));
    EXPECT_TRUE(Shown(world, "QuestNotice"));
    quests.SetProgressDailyQuest(DailyQuestType::Survive_5_Levels, 1, true);
    EXPECT_EQ(TextOf(world, "Quest0Progress"), "5/5") << "a completed quest keeps its completion";
    // The list is checked as well as the text, since the text could be capped while the value
    // behind it fell back to 1.
    EXPECT_EQ(quests.Progress()[0], 5);
    // The notice about the completed quest goes away by itself within about two real seconds.
    world.AdvanceRealtime(2.1);
    EXPECT_FALSE(Shown(world, "QuestNotice"));
}

TEST(QuestScenario, AllThreeCompletedOffersTheBulletsBeforeAnyRowIsClaimed) {
    // These three quests each have a target of 1, so one call completes a row. Bullets and coins
    // start at 0, so the stored amounts later equal exactly what was paid.
    World world(Today("[10,8,6]", "[0,0,0]", {{"Bullets", 0}, {"Coins", 0}}));
    world.LoadMain();
    DailyQuestController& quests = *world.Game().DailyQuestController();
    OpenQuests(world);
    quests.SetProgressDailyQuest(DailyQuestType::Play_1_Game, 1, false);
    quests.SetProgressDailyQuest(DailyQuestType::Upgrade_1_Skill, 1, false);
    // Two of three are complete, which must not be enough for the shared reward.
    EXPECT_FALSE(Shown(world, "QuestsAllDailyClaim"));
    EXPECT_EQ(TextOf(world, "QuestsAllDailyProgress"), "2/3");
    quests.SetProgressDailyQuest(DailyQuestType::Kill_1_Boss, 1, false);
    EXPECT_EQ(TextOf(world, "QuestsAllDailyProgress"), "3/3");
    EXPECT_TRUE(Shown(world, "QuestsAllDailyClaim"));
    EXPECT_TRUE(Shown(world, "QuestsBadge"));
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "4") << "three rows plus the all-three reward";
    EXPECT_EQ(TextOf(world, "QuestsDailyBadgeText"), "4");

    ASSERT_TRUE(Press(world, "QuestsAllDailyClaim"));
    // The bullets are in the store as soon as the button is pressed, before the reward window is
    // dealt with.
    EXPECT_EQ(Stored(world, "Bullets"), DailyQuestController::kAllDailyBullets);
    ClaimReward(world);
    // Press returns false when the button cannot be used, which is how the case shows that the
    // reward is not paid twice.
    EXPECT_FALSE(Press(world, "QuestsAllDailyClaim")) << "paid once";
    EXPECT_TRUE(Shown(world, "QuestsAllDailyDone"));
    // The badge counts what is still to be claimed: 4 before, 3 after the bullets, and 2 after the
    // row below.
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "3");

    ASSERT_TRUE(Press(world, "QuestClaim1"));
    EXPECT_EQ(Stored(world, "Coins"), RewardLevel::GetCurrentReward(60));
    ClaimReward(world);
    EXPECT_TRUE(Shown(world, "QuestDone1"));
    // -1 marks a claimed row, which keeps it apart from one that is complete but still waiting at
    // its target of 1.
    EXPECT_EQ(quests.Progress()[1], -1);
    EXPECT_EQ(world.Game().AchievementsController()->Progress(AchievementType::Complete_N_DalilyQuests), 1);
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "2");

    // A restart shows the claimed row done and the others still waiting.
    world.LoadMain();
    OpenQuests(world);
    EXPECT_TRUE(Shown(world, "QuestDone1"));
    // The stored -1 must not reach the text: a claimed row shows its full target instead.
    EXPECT_EQ(TextOf(world, "Quest1Progress"), "1/1");
    EXPECT_TRUE(Shown(world, "QuestClaim0"));
    EXPECT_TRUE(Shown(world, "QuestsAllDailyDone"));
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "2");
}

TEST(QuestScenario, TheFifthDayOfAllThreeMakesThePinkKeyBoxPulseUntilItIsClaimed) {
    // Four such days are already counted, so completing today's three makes the fifth.
    World world(Today("[10,8,6]", "[0,0,0]", {{"All5DailyQuestsCompletedCount", 4}, {"PinkKey", 0}}));
    world.LoadMain();
    DailyQuestController& quests = *world.Game().DailyQuestController();
    // The reference is held for the whole case, which works because the scene is not loaded a
    // second time.
    BoxAnimation& box = *Named(world, "QuestsFiveDaysBox").GetComponent<BoxAnimation>();
    EXPECT_FALSE(box.Active());
    OpenQuests(world);
    EXPECT_FALSE(Press(world, "QuestsFiveDaysBox")) << "nothing to claim yet";
    for (DailyQuestType type :
         {DailyQuestType::Play_1_Game, DailyQuestType::Upgrade_1_Skill, DailyQuestType::Kill_1_Boss}) {
        quests.SetProgressDailyQuest(type, 1, false);
    }
    EXPECT_TRUE(box.Active());
    EXPECT_TRUE(box.Pulsing());
    EXPECT_EQ(Stored(world, "All5DailyQuestsCompletedCount"), 5);
    // The box adds one to the four rewards of an ordinary full day: 3 + 1 + 1 = 5.
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "5") << "three rows, all three and the box";
    EXPECT_EQ(Named(world, "QuestsFiveDaysKey").GetComponent<Engine::Image>()->Sprite(), "key_legendary");

    ASSERT_TRUE(Press(world, "QuestsFiveDaysBox"));
    EXPECT_EQ(Stored(world, "PinkKey"), 1);
    ClaimReward(world);
    EXPECT_FALSE(box.Active());
    // Claiming starts the count of five over and clears the mark that the box was ready, so the
    // same five days cannot pay twice.
    EXPECT_EQ(Stored(world, "All5DailyQuestsCompletedCount"), 0);
    EXPECT_EQ(Stored(world, "IsAll5DailyQuestsCompleted"), 0);
    // The box was one of the five, and the three rows and the bullets are still waiting.
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "4");
}

TEST(QuestScenario, TheWindowOpensFromTheBattleTabSwitchesTabsAndCloses) {
    World world(Today("[0,3,6]", "[0,0,0]"));
    world.LoadMain();
    OpenQuests(world);
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    // An open panel is recognised by its enabled canvas, found by using the panel's enum value as
    // an index. The same canvas has to be off again after the close button.
    EXPECT_TRUE(w.interactiveCanvases[static_cast<size_t>(InteractivePanels::Quests)]->Enabled());
    EXPECT_TRUE(Shown(world, "QuestsDailyPage"));
    EXPECT_FALSE(Shown(world, "QuestsAchievePage"));
    ASSERT_TRUE(Press(world, "QuestsAchieveTab"));
    EXPECT_FALSE(Shown(world, "QuestsDailyPage"));
    EXPECT_TRUE(Shown(world, "QuestsAchievePage"));
    EXPECT_TRUE(Shown(world, "QuestsAchieveTabFocus"));
    EXPECT_FALSE(Shown(world, "QuestsDailyTabFocus"));
    // The close button also answers to the Back key, so the window can be left without touching
    // it.
    EXPECT_EQ(Named(world, "QuestsClose").GetComponent<Engine::Shortcut>()->Key(), Engine::ShortcutKey::Back);
    ASSERT_TRUE(Press(world, "QuestsClose"));
    EXPECT_FALSE(w.interactiveCanvases[static_cast<size_t>(InteractivePanels::Quests)]->Enabled());
}

} // namespace
} // namespace Game
