/*
 * Plays the achievements through a whole game world. A test seeds a profile with the stored tier
 * and progress lists, loads the main scene, opens the list by pressing its buttons and reads the
 * rows back by widget name. The scene has to be loaded before anything is pressed or read, and
 * after a claim is pressed ClaimReward comes before the row is read again. Some tests also call
 * the controller directly, to set a value or to read a tier.
 */
#include <string>

#include <gtest/gtest.h>

#include "MenuQueries.h"
#include "game/flow/GameController.h"
#include "game/quests/AchievementsController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using namespace Testing::Menu;

// These numbers serve twice: as the position in the stored lists and as the number in the names of
// the row's widgets.
constexpr int kBosses = static_cast<int>(AchievementType::Kill_N_Bosses);  // tiers 1, 5, 10, ...
constexpr int kCards = static_cast<int>(AchievementType::Unlock_N_Cards);  // 10, 25, ..., runs on
constexpr int kVideos = static_cast<int>(AchievementType::Watch_N_Videos); // 10, 25, ..., resets
constexpr int kLevels = static_cast<int>(AchievementType::Complete_N_Level);

// The twelve entries with one set, as the profile stores them.
std::string List(int index, int value) {
    // List(2, 10) gives "[0,0,10,0,0,0,0,0,0,0,0,0]". An index outside 0 to 11 would give zeros
    // alone.
    std::string text = "[";
    for (int i = 0; i < 12; ++i) {
        text += (i > 0 ? "," : "") + std::to_string(i == index ? value : 0);
    }
    return text + "]";
}

// A failed assertion here leaves this helper but not the calling test, which then goes on with the
// list unopened.
void OpenAchievements(World& world) {
    ASSERT_TRUE(Press(world, "QuestsButton"));
    ASSERT_TRUE(Press(world, "QuestsAchieveTab"));
}

TEST(AchievementScenario, AFreshProfileShowsEveryRowAtItsFirstThreshold) {
    World world(Player({}));
    world.LoadMain();
    OpenAchievements(world);
    EXPECT_EQ(TextOf(world, "Achieve" + std::to_string(kBosses) + "Progress"), "0/3");
    EXPECT_EQ(TextOf(world, "AchieveText" + std::to_string(kBosses)), "Kill 3 bosses");
    EXPECT_EQ(TextOf(world, "AchieveReward" + std::to_string(kBosses) + "Count"), "5");
    EXPECT_EQ(TextOf(world, "Achieve" + std::to_string(kCards) + "Progress"), "0/10");
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(Shown(world, "AchieveClaim" + std::to_string(i)));
    }
    EXPECT_FALSE(Shown(world, "QuestsAchieveBadge"));
}

TEST(AchievementScenario, ClaimableAtStartUpShowsNoNoticeUntilTheNextCheck) {
    // Ten cards are exactly the first threshold, so the claim is due as soon as the profile is
    // read. The badge counts it at once, while the notice waits.
    World world(Player({{"AchivesProgressCountString", List(kCards, 10)}, {"Bullets", 0}}));
    world.LoadMain();
    EXPECT_FALSE(Shown(world, "AchieveNotice"));
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "1");
    EXPECT_TRUE(Shown(world, "QuestsBadge"));
    // The value set belongs to another achievement. Setting it runs the check, which then finds
    // the cards waiting and announces those.
    world.Game().AchievementsController()->SetAchievementValue(AchievementType::Kill_N_Enemies, 1, false);
    EXPECT_TRUE(Shown(world, "AchieveNotice"));
    EXPECT_EQ(TextOf(world, "AchieveNoticeText"), "Unlock 10 cards");
    world.AdvanceRealtime(2.1);
    EXPECT_FALSE(Shown(world, "AchieveNotice"));
}

TEST(AchievementScenario, ACounterPastTwoThresholdsIsClaimableAgainAtOnce) {
    // The first two thresholds are 3 and 5, so a count of 6 passes both. The claims pay 5 and then
    // 10 bullets, 15 in all, and the third threshold is out of reach.
    World world(Player({{"AchivesProgressCountString", List(kBosses, 6)}, {"Bullets", 0}}));
    world.LoadMain();
    OpenAchievements(world);
    const std::string n = std::to_string(kBosses);
    EXPECT_EQ(TextOf(world, "Achieve" + n + "Progress"), "6/3");
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "1");
    ASSERT_TRUE(Press(world, "AchieveClaim" + n));
    EXPECT_EQ(Stored(world, "Bullets"), 5);
    ClaimReward(world);
    EXPECT_EQ(TextOf(world, "Achieve" + n + "Progress"), "6/5");
    EXPECT_EQ(TextOf(world, "AchieveReward" + n + "Count"), "10");
    EXPECT_TRUE(Shown(world, "AchieveClaim" + n));
    // The badge counts achievements, not tiers: one row with two claims due is still 1.
    EXPECT_EQ(TextOf(world, "QuestsBadgeText"), "1") << "the count stays the same";
    ASSERT_TRUE(Press(world, "AchieveClaim" + n));
    EXPECT_EQ(Stored(world, "Bullets"), 15);
    ClaimReward(world);
    EXPECT_FALSE(Shown(world, "AchieveClaim" + n));
    EXPECT_FALSE(Shown(world, "QuestsBadge"));
    // Two claims leave the stored tier at 2.
    EXPECT_EQ(world.Store().GetString("UnlockedAchivesString", ""), "[" + List(kBosses, 2).substr(1));
}

TEST(AchievementScenario, AClaimTakesTheThresholdOffOnlyWhereTheLadderResets) {
    // Both start at 12 with a threshold of 10. The videos lose the 10 and go on from 2, the cards
    // keep their 12; neither reaches 25, so no second claim is due.
    const struct {
        int index;
        const char* after;
    } cases[] = {{kVideos, "2/25"}, {kCards, "12/25"}};
    for (const auto& c : cases) {
        const std::string n = std::to_string(c.index);
        SCOPED_TRACE(n);
        World world(Player({{"AchivesProgressCountString", List(c.index, 12)}}));
        world.LoadMain();
        OpenAchievements(world);
        EXPECT_EQ(TextOf(world, "Achieve" + n + "Progress"), "12/10");
        ASSERT_TRUE(Press(world, "AchieveClaim" + n));
        ClaimReward(world);
        EXPECT_EQ(TextOf(world, "Achieve" + n + "Progress"), c.after);
        EXPECT_FALSE(Shown(world, "AchieveClaim" + n));
        // Loading again rebuilds the list from the store, which shows that the count was saved and
        // not just displayed.
        world.LoadMain();
        OpenAchievements(world);
        EXPECT_EQ(TextOf(world, "Achieve" + n + "Progress"), c.after) << "stored as shown";
    }
}

TEST(AchievementScenario, TheLevelAchievementFollowsTheBestLevelAndNeverGoesDown) {
    World world(Player({}));
    world.LoadMain();
    AchievementsController& achievements = *world.Game().AchievementsController();
    achievements.SetAchievementValue(AchievementType::Complete_N_Level, 30, true);
    // The lower value is dropped. The row then shows 30/10, because nothing was claimed and the
    // first threshold still stands.
    achievements.SetAchievementValue(AchievementType::Complete_N_Level, 12, true);
    EXPECT_EQ(achievements.Progress(AchievementType::Complete_N_Level), 30);
    OpenAchievements(world);
    EXPECT_EQ(TextOf(world, "Achieve" + std::to_string(kLevels) + "Progress"), "30/10");
}

TEST(AchievementScenario, TheLastTierShowsMaxWithTheMarkAndNoClaim) {
    // Tier 5 is the end of this ladder, so no threshold is left to fill in: the text keeps its
    // plain N and the bar is full whatever the count.
    World world(Player(
        {{"UnlockedAchivesString", List(kBosses, 5)}, {"AchivesProgressCountString", List(kBosses, 80)}}));
    world.LoadMain();
    OpenAchievements(world);
    const std::string n = std::to_string(kBosses);
    EXPECT_EQ(TextOf(world, "Achieve" + n + "Progress"), "Max");
    EXPECT_EQ(Named(world, "Achieve" + n + "Fill").GetComponent<Engine::Image>()->Fill(), 1.0f);
    EXPECT_TRUE(Shown(world, "AchieveDone" + n));
    EXPECT_FALSE(Shown(world, "AchieveClaim" + n));
    EXPECT_FALSE(Shown(world, "AchieveReward" + n));
    EXPECT_EQ(TextOf(world, "AchieveText" + n), "Kill N bosses");
}

TEST(AchievementScenario, DamagedStoredListsAreReadAsSoundOnes) {
    // Both lists are too short and the tier 9 is too high. The tier is cut to 5, entries that are
    // not there read as 0, and the damage is written to the error log.
    World world(Player({{"UnlockedAchivesString", std::string("[9,0,0]")},
                        {"AchivesProgressCountString", std::string("[3]")}}));
    world.LoadMain();
    AchievementsController& achievements = *world.Game().AchievementsController();
    EXPECT_EQ(achievements.Tier(AchievementType::Kill_N_Enemies), 5) << "a tier past the ladder is its end";
    EXPECT_EQ(achievements.Progress(AchievementType::Kill_N_Enemies), 3);
    EXPECT_EQ(achievements.Progress(AchievementType::Watch_N_Videos), 0);
    EXPECT_FALSE(world.ErrorLines().empty());
    OpenAchievements(world);
    EXPECT_EQ(TextOf(world, "Achieve0Progress"), "Max");
}

} // namespace
} // namespace Game
