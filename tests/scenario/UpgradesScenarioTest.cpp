/*
 * Plays the buying of upgrades from start to end: tests click named objects in a simulated scene,
 * then compare widget texts, stored preferences and controller values. Each test builds its own
 * world, so no purchases carry over between tests. Menu tests spend coins on permanent steps,
 * which are saved as counts; battle tests spend caps on steps that last for the run and start from
 * the permanent values. The scene must be loaded before any object is looked up, and a panel must
 * be open before its items take clicks.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/economy/GameImproveItem.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveController.h"
#include "game/economy/ImproveMenuUI.h"
#include "game/economy/MenuImproveUnlockItem.h"
#include "game/economy/MoneyController.h"
#include "game/quests/AchievementsController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::BattleOptions;
using Testing::World;
using Testing::WorldOptions;

// Damage's place in the per-kind vectors of values and counters, cast once here because an enum
// class does not convert to an index by itself.
constexpr size_t kDamage = static_cast<size_t>(ImproveAttack::Damage);

// Throws with the missing name, so a renamed or absent object fails the test with a readable
// message instead of a null dereference. The reference is good only as long as the object lives,
// so look it up again after a scene load.
Engine::GameObject& Named(World& world, std::string_view name) {
    Engine::GameObject* object = world.Scene().Find(name);
    if (object == nullptr) {
        throw std::runtime_error("no object named " + std::string(name));
    }
    return *object;
}

// Returns the button's own answer. Tests assert it where a click must be taken; where a purchase
// must be refused they mostly ignore it and check the money and values instead.
bool Click(World& world, std::string_view name) {
    return Named(world, name).GetComponent<Engine::Button>()->Click();
}

// The component is dereferenced unchecked, so the name must belong to an object that carries a
// GameImproveItem.
GameImproveItem& Item(World& world, std::string_view name) {
    return *Named(world, name).GetComponent<GameImproveItem>();
}
// Reads the text as the player sees it, with unit and rounding, so it also covers the formatting
// that the Decimal comparisons skip.
std::string ValueOf(World& world, std::string_view name) {
    return Item(world, name).GetWidgets().currentImproveValue->Value();
}
// Holds a number while a step is for sale and "MAX" once the value has reached its bound, hence a
// string and not an int.
std::string PriceOf(World& world, std::string_view name) {
    return Item(world, name).GetWidgets().moneyNeedForUpgrade->Value();
}
// Looks at the overlay's own flag and not at its parents, so the answer does not depend on whether
// the panel around it is showing.
bool Locked(World& world, std::string_view name) {
    return Item(world, name).GetWidgets().lockedImprove->ActiveSelf();
}

// Lays the given keys over the battle defaults: a key already present is replaced, the others
// stay. Counter lists are passed as strings in their stored JSON form.
WorldOptions WithProfile(std::map<std::string, std::variant<int, std::string>> keys) {
    WorldOptions options = BattleOptions();
    for (auto& [key, value] : keys) {
        options.profile[key] = value;
    }
    return options;
}

// The main scene with the menu's upgrade tab open.
struct Menu {
    World world;
    // The order matters: the main scene has to be loaded before the game can be asked to show the
    // Improves panel.
    explicit Menu(WorldOptions options) : world(std::move(options)) {
        world.LoadMain();
        world.Game().ShowMenuCanvas(static_cast<int>(MenuPanels::Improves));
    }
    // Fetched anew on each call and not kept as a member, so it still gives the current controller
    // after a test loads the main scene a second time.
    ImproveController& Improves() { return *world.Game().ImproveController(); }
    PrefsController& Prefs() { return *world.Game().PrefsController(); }
};

// In battle, with caps to spend.
void GiveCaps(World& world, int caps) {
    // Sets the total and does not add to it: SetCapsInGame takes a change, so the difference from
    // the current count is passed. With 4 caps held, asking for 5 passes 1.
    MoneyController& money = *world.Game().MoneyController();
    money.SetCapsInGame(caps - money.CapsCount(), MoneyTextAnimation::Simple, true);
}

TEST(UpgradesScenario, ExactlyThePriceBuysAStepAndOneCoinLessBuysNothing) {
    // The first Damage price is 30.
    Menu enough(WithProfile({{"Coins", 30}}));
    // 30 coins against a price of 30 must count as affordable, which pins the comparison as "at
    // least" and not "more than".
    ASSERT_FALSE(Locked(enough.world, "MenuImproveAttackDamage"));
    ASSERT_TRUE(Click(enough.world, "MenuImproveAttackDamage"));
    EXPECT_EQ(enough.Prefs().Coins(), 0);
    EXPECT_EQ(ValueOf(enough.world, "MenuImproveAttackDamage"), "12");
    EXPECT_EQ(PriceOf(enough.world, "MenuImproveAttackDamage"), "55");
    // Locked again because the purchase left 0 coins against the new price of 55.
    EXPECT_TRUE(Locked(enough.world, "MenuImproveAttackDamage"));
    EXPECT_EQ(enough.Prefs().AttackImprovesCountersString(), "[1,0,0,0,0,0,0,0,0,0]");

    // The trailing underscore is there because short is a keyword.
    Menu short_(WithProfile({{"Coins", 29}}));
    EXPECT_TRUE(Locked(short_.world, "MenuImproveAttackDamage"));
    Click(short_.world, "MenuImproveAttackDamage");
    EXPECT_EQ(short_.Prefs().Coins(), 29);
    EXPECT_EQ(ValueOf(short_.world, "MenuImproveAttackDamage"), "10");
    EXPECT_EQ(PriceOf(short_.world, "MenuImproveAttackDamage"), "30");
    // A refused click must not write the counters at all; the key is absent from this profile, so
    // its presence would mean a save took place.
    EXPECT_FALSE(short_.world.Store().HasKey("AttackImprovesCountersString"));
}

TEST(UpgradesScenario, PricesAfterTheFirstFollowTheTriangularCurve) {
    Menu menu(WithProfile({{"Coins", 100000}}));
    // Starts with the price before any purchase, so four purchases give five prices. The last one,
    // 136, is shown but never paid.
    std::vector<std::string> prices{PriceOf(menu.world, "MenuImproveAttackDamage")};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Click(menu.world, "MenuImproveAttackDamage"));
        prices.push_back(PriceOf(menu.world, "MenuImproveAttackDamage"));
    }
    // 30 first, then the triangular numbers of 10, 12, 14 and 16.
    EXPECT_EQ(prices, (std::vector<std::string>{"30", "55", "78", "105", "136"}));
    // The four prices paid add up to 268, which leaves 99732.
    EXPECT_EQ(menu.Prefs().Coins(), 100000 - 30 - 55 - 78 - 105);
    // Each purchase counts once for the achievement of upgrades.
    EXPECT_EQ(menu.world.Game().AchievementsController()->Progress(AchievementType::Upgrade_N_Skills), 4);
}

TEST(UpgradesScenario, ACardFactorMultipliesTheValueAndItsRemovalRestoresTheBase) {
    // Three stored steps give a base other than the starting 10, so the later check can tell the
    // removal of the factor from a reset of the value.
    Menu menu(WithProfile({{"AttackImprovesCountersString", std::string("[3,0,0,0,0,0,0,0,0,0]")}}));
    // 10 and three steps of 2.
    EXPECT_EQ(menu.Improves().Results(ImproveType::Attack)[kDamage], Engine::Decimal(16));
    // Index 0 is Damage; the last argument applies the factor when true and takes it off when
    // false. 16 x 1.2 = 19.2, which FromScaled(192, 1) writes exactly as 192 with one decimal
    // place.
    menu.Improves().UpdateImproveAfterActiveCard(ImproveType::Attack, 0, 1.2f, true);
    EXPECT_EQ(menu.Improves().Results(ImproveType::Attack)[kDamage], Engine::Decimal::FromScaled(192, 1));
    EXPECT_EQ(ValueOf(menu.world, "MenuImproveAttackDamage"), "19.20");
    // The next run starts from it.
    menu.world.Game().StartGame();
    // Starting the run takes over the value with its factor. That is why taking the factor off
    // below changes Results but not the run.
    EXPECT_EQ(menu.Improves().AttackImprovesInGame()[kDamage], Engine::Decimal::FromScaled(192, 1));
    menu.Improves().UpdateImproveAfterActiveCard(ImproveType::Attack, 0, 1.2f, false);
    EXPECT_EQ(menu.Improves().Results(ImproveType::Attack)[kDamage], Engine::Decimal(16));
    // A run in progress keeps its values.
    EXPECT_EQ(menu.Improves().AttackImprovesInGame()[kDamage], Engine::Decimal::FromScaled(192, 1));
}

TEST(UpgradesScenario, AValueThatReachesItsBoundShowsMaxInTheMenuAndInBattleAlsoAfterARestart) {
    // AttackDistance: 1 and 0.05 a step up to 2, on offer from attack tier 1.
    Menu menu(WithProfile({{"Coins", 100000},
                           {"ImproveAttackIndex", 1},
                           {"AttackImprovesCountersString", std::string("[0,0,19,0,0,0,0,0,0,0]")}}));
    const std::string_view item = "MenuImproveAttackAttackDistance";
    // The text shows ten times the value: 1 + 19 x 0.05 = 1.95 reads as 19.50m. The twentieth step
    // gives 2, shown without decimals as 20m.
    EXPECT_EQ(ValueOf(menu.world, item), "19.50m");
    ASSERT_TRUE(Click(menu.world, item));
    EXPECT_EQ(ValueOf(menu.world, item), "20m");
    EXPECT_EQ(PriceOf(menu.world, item), "MAX");
    EXPECT_FALSE(Item(menu.world, item).GetWidgets().coins->ActiveSelf());
    // The battle item for the same kind is already at its maximum, though the purchase was made in
    // the menu and no run has started.
    EXPECT_TRUE(Item(menu.world, "GameImproveAttackAttackDistance").IsMax());
    // Nothing is left to sell.
    const int coins = menu.Prefs().Coins();
    Click(menu.world, item);
    EXPECT_EQ(menu.Prefs().Coins(), coins);

    // Loading the scene again rebuilds the values from the stored counts, so this proves that the
    // twentieth step was saved and that MAX is worked out afresh from it.
    menu.world.LoadMain();
    EXPECT_EQ(PriceOf(menu.world, item), "MAX");
    EXPECT_EQ(menu.Improves().Results(ImproveType::Attack)[2], Engine::Decimal(2));
    menu.world.Game().StartGame();
    EXPECT_EQ(PriceOf(menu.world, "GameImproveAttackAttackDistance"), "MAX");
    EXPECT_EQ(ValueOf(menu.world, "GameImproveAttackAttackDistance"), "20m");
}

TEST(UpgradesScenario, TheTier3AttackUnlockShowsAllTenKindsAndRemovesTheOffer) {
    // 399 coins are one short of the unlock price of 400, so the tier must stay at 3 and the kind
    // on offer must stay hidden.
    Menu poor(WithProfile({{"Coins", 399}, {"ImproveAttackIndex", 3}}));
    EXPECT_TRUE(Named(poor.world, "UnlockLockerAttack").ActiveSelf());
    Click(poor.world, "UnlockOfferAttack");
    EXPECT_EQ(poor.Prefs().ImproveAttackIndex(), 3);
    EXPECT_FALSE(Named(poor.world, "MenuImproveAttackKnockbackChance").ActiveSelf());

    Menu menu(WithProfile({{"Coins", 400}, {"ImproveAttackIndex", 3}}));
    EXPECT_EQ(Named(menu.world, "UnlockPriceAttack").GetComponent<Engine::Text>()->Value(), "400");
    EXPECT_EQ(Named(menu.world, "UnlockNameAttack").GetComponent<Engine::Text>()->Value(),
              "Unlock: Knockback");
    ASSERT_TRUE(Click(menu.world, "UnlockOfferAttack"));
    EXPECT_EQ(menu.Prefs().Coins(), 0);
    EXPECT_EQ(menu.Prefs().ImproveAttackIndex(), 4);
    EXPECT_FALSE(Named(menu.world, "UnlockOfferAttack").ActiveSelf());
    // Builds each object's name from the enum, so the names in the scene must match ToString.
    // ActiveInHierarchy also needs the parents to be active, so an item that is on inside a hidden
    // row would fail.
    for (size_t kind = 0; kind < 10; ++kind) {
        const std::string name =
            "MenuImproveAttack" + std::string(ToString(static_cast<ImproveAttack>(kind)));
        EXPECT_TRUE(Named(menu.world, name).ActiveInHierarchy()) << name;
    }
    // The next run offers them all in battle, in five rows that scroll.
    menu.world.Game().StartGame();
    // Group 0 is attack and group 1 is defence. Only the attack tier was raised, so only the
    // attack list has to scroll.
    const GameImprovesController::Widgets& battle = menu.world.Game().GameImprovesController()->GetWidgets();
    for (const GameImproveItem* item : battle.items[0]) {
        EXPECT_TRUE(item->Owner().ActiveSelf());
    }
    EXPECT_TRUE(battle.scrolls[0]->Enabled());
    EXPECT_FALSE(battle.scrolls[1]->Enabled());
}

TEST(UpgradesScenario, TheDefenceFillerCompletesTheRowOfAFifthItem) {
    Menu menu(WithProfile({{"Coins", 1000}, {"ImproveDeffenceIndex", 1}}));
    // The defence tab has to be opened first, because clicks reach only the panel whose canvas is
    // enabled.
    ASSERT_TRUE(Click(menu.world, "ImproveTabDefence"));
    const ImproveMenuUI::Widgets& ui =
        Named(menu.world, "UpgradePanel").GetComponent<ImproveMenuUI>()->GetWidgets();
    EXPECT_FALSE(ui.improvesCanvases[0]->Enabled());
    EXPECT_TRUE(ui.improvesCanvases[1]->Enabled());
    EXPECT_FALSE(ui.tabMarks[0]->ActiveSelf());
    EXPECT_TRUE(ui.tabMarks[1]->ActiveSelf());
    const MenuImproveUnlockItem::Widgets& offer = ui.menuImproveUnlockItems[1]->GetWidgets();
    // Stops the test here if the filler is not wired up, since the lines below dereference it.
    ASSERT_NE(offer.costil, nullptr);
    EXPECT_FALSE(offer.costil->ActiveSelf());
    ASSERT_TRUE(Click(menu.world, "UnlockOfferDefence"));
    // The first unlock costs 200. It brings the fifth item, which opens the third row and leaves
    // one place in it for the filler; the second unlock brings the sixth item and the filler goes.
    EXPECT_EQ(menu.Prefs().Coins(), 800);
    EXPECT_TRUE(offer.costil->ActiveSelf());
    EXPECT_TRUE(offer.containers[2]->ActiveSelf());
    ASSERT_TRUE(Click(menu.world, "UnlockOfferDefence"));
    EXPECT_FALSE(offer.costil->ActiveSelf());
    EXPECT_EQ(menu.Prefs().ImproveDeffenceIndex(), 3);
    // The last tier: six items in three rows, no offer left.
    EXPECT_FALSE(Named(menu.world, "UnlockOfferDefence").ActiveSelf());
    EXPECT_FALSE(offer.containers[3]->ActiveSelf());
    // Purchases act on the open panel.
    ASSERT_TRUE(Click(menu.world, "MenuImproveDefenceHealth"));
    // Health and Damage both sit at index 0 of their groups, so checking both counters shows that
    // the purchase went to the open group and not to attack.
    EXPECT_EQ(menu.Improves().Counters(ImproveType::Defence)[0], 1);
    EXPECT_EQ(menu.Improves().Counters(ImproveType::Attack)[0], 0);
}

TEST(UpgradesScenario, DamagedPurchaseCountsAreReadAsTheirSoundValuesWithOneErrorLineEach) {
    struct Case {
        const char* what;
        std::string stored;
        std::vector<int32_t> counters;
    };
    // A negative count becomes 0 while its neighbours are kept, a short list is filled up with
    // zeros, and a long one is cut to ten entries.
    const Case cases[] = {
        {"a negative count", "[-3,1,0,0,0,0,0,0,0,0]", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"too short", "[2,1]", {2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"too long", "[1,1,1,1,1,1,1,1,1,1,1,1]", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the error lines apart, so the count of one below belongs
        // to this case alone.
        Menu menu(WithProfile({{"AttackImprovesCountersString", c.stored}}));
        EXPECT_EQ(menu.Improves().Counters(ImproveType::Attack), c.counters) << c.what;
        const std::vector<std::string> errors = menu.world.ErrorLines();
        // An assertion and not an expectation, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("AttackImprovesCountersString"), std::string::npos) << errors[0];
        // The values follow the sound counts: Damage 10 and 2 a step.
        EXPECT_EQ(menu.Improves().Results(ImproveType::Attack)[kDamage],
                  Engine::Decimal(10 + 2 * c.counters[0]))
            << c.what;
    }
}

TEST(UpgradesScenario, CapsEqualToThePriceBuyAStepAndOneCapLessBuysNothing) {
    Testing::Battle battle;
    World& world = battle.world;
    // The first in-battle Damage price is 5 caps.
    GiveCaps(world, 4);
    EXPECT_TRUE(Locked(world, "GameImproveAttackDamage"));
    Click(world, "GameImproveAttackDamage");
    EXPECT_EQ(world.Game().MoneyController()->CapsCount(), 4);
    EXPECT_EQ(battle.Attack(ImproveAttack::Damage), Engine::Decimal(10));
    EXPECT_EQ(world.Game().GameImprovesController()->AttackCounters()[kDamage], 0);

    GiveCaps(world, 5);
    // The cap total is now exactly the price, so the overlay must go as soon as the caps change,
    // without a click.
    EXPECT_FALSE(Locked(world, "GameImproveAttackDamage"));
    ASSERT_TRUE(Click(world, "GameImproveAttackDamage"));
    EXPECT_EQ(world.Game().MoneyController()->CapsCount(), 0);
    EXPECT_EQ(battle.Attack(ImproveAttack::Damage), Engine::Decimal(12));
    EXPECT_EQ(ValueOf(world, "GameImproveAttackDamage"), "12");
    // The triangular number of 4.
    EXPECT_EQ(PriceOf(world, "GameImproveAttackDamage"), "10");
    EXPECT_EQ(world.Game().GameImprovesController()->AttackCounters()[kDamage], 1);
    EXPECT_TRUE(Locked(world, "GameImproveAttackDamage"));
    // The permanent value is untouched, and the next run starts from it again.
    EXPECT_EQ(world.Game().ImproveController()->Results(ImproveType::Attack)[kDamage], Engine::Decimal(10));
}

TEST(UpgradesScenario, ARunsBoundShowsMaxUntilTheNextRunAndAnUnboundedKindNeverDoes) {
    // AttackSpeed: 59 permanent steps of 0.05 leave it one in-battle step below its bound of 4.
    Testing::Battle battle(
        WithProfile({{"AttackImprovesCountersString", std::string("[0,59,0,0,0,0,0,0,0,0]")}}));
    World& world = battle.world;
    // Far more caps than the test can spend, so a refused click on AttackSpeed can only come from
    // its bound.
    GiveCaps(world, 1000000);
    // 1 + 59 x 0.05 = 3.95, so a single step in battle reaches 4.
    EXPECT_EQ(ValueOf(world, "GameImproveAttackAttackSpeed"), "3.95x");
    ASSERT_TRUE(Click(world, "GameImproveAttackAttackSpeed"));
    EXPECT_EQ(battle.Attack(ImproveAttack::AttackSpeed), Engine::Decimal(4));
    EXPECT_EQ(PriceOf(world, "GameImproveAttackAttackSpeed"), "MAX");
    EXPECT_FALSE(Item(world, "GameImproveAttackAttackSpeed").GetWidgets().coins->ActiveSelf());
    const int caps = world.Game().MoneyController()->CapsCount();
    Click(world, "GameImproveAttackAttackSpeed");
    EXPECT_EQ(world.Game().MoneyController()->CapsCount(), caps);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Click(world, "GameImproveAttackDamage"));
        EXPECT_NE(PriceOf(world, "GameImproveAttackDamage"), "MAX");
    }
    // Twelve steps of 2 on top of 10.
    EXPECT_EQ(battle.Attack(ImproveAttack::Damage), Engine::Decimal(34));

    // The next run: a price again, the permanent value again.
    world.Game().SetGameState(GameState::Restart);
    // The step bought in battle is dropped with the run, so the value lies below its bound again
    // and the item has a price and its coin icon back.
    EXPECT_EQ(PriceOf(world, "GameImproveAttackAttackSpeed"), "6");
    EXPECT_TRUE(Item(world, "GameImproveAttackAttackSpeed").GetWidgets().coins->ActiveSelf());
    EXPECT_EQ(ValueOf(world, "GameImproveAttackAttackSpeed"), "3.95x");
}

TEST(UpgradesScenario, OnDifficulty3TheCoinItemsStartAtThreeTimesTheirValueAndGrowByThreeSteps) {
    Testing::Battle battle(
        WithProfile({{"ImproveProfitIndex", 1}, {"ProfitImprovesCountersString", std::string("[1,0,2,1]")}}),
        3);
    World& world = battle.world;
    GameImprovesController& improves = *world.Game().GameImprovesController();
    // The stored steps give 1, 0, 2 and 1. Difficulty 3 multiplies only the last two, the coin
    // items, to 6 and 3.
    EXPECT_EQ(improves.ProfitImprovesInGame(),
              (std::vector<Engine::Decimal>{Engine::Decimal(1), Engine::Decimal(0), Engine::Decimal(6),
                                            Engine::Decimal(3)}));
    ASSERT_TRUE(Click(world, "GameImproveTabProfit"));
    EXPECT_EQ(improves.PanelImproveType(), ImproveType::Profit);
    EXPECT_FALSE(improves.GetWidgets().canvases[0]->Enabled());
    EXPECT_TRUE(improves.GetWidgets().tabMarks[2]->ActiveSelf());
    EXPECT_FALSE(improves.GetWidgets().tabMarks[0]->ActiveSelf());
    EXPECT_EQ(ValueOf(world, "GameImproveProfitCoinsPerWave"), "3");
    GiveCaps(world, 1000);
    ASSERT_TRUE(Click(world, "GameImproveProfitCoinsPerWave"));
    ASSERT_TRUE(Click(world, "GameImproveProfitCapsPerWave"));
    EXPECT_EQ(ValueOf(world, "GameImproveProfitCoinsPerWave"), "6");
    // The caps items are not the difficulty's to multiply.
    EXPECT_EQ(ValueOf(world, "GameImproveProfitCapsPerWave"), "1");
    // One step of 1 also counts three times, so 3 becomes 6 in the run while the permanent value
    // stays at 1: the multiplier must not leak into what is saved.
    EXPECT_EQ(world.Game().ImproveController()->ProfitImprovesInGame()[3], Engine::Decimal(6));
    EXPECT_EQ(world.Game().ImproveController()->Results(ImproveType::Profit)[3], Engine::Decimal(1));
}

TEST(UpgradesScenario, ARunResumedAfterThreeDamagePurchasesShowsTheSameValueAndPrice) {
    World world(BattleOptions());
    world.LoadMain();
    world.Game().StartGame();
    GiveCaps(world, 1000);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click(world, "GameImproveAttackDamage"));
    }
    // Taken before the save, so that the resumed run is compared with what the player last saw and
    // not only with fixed numbers.
    const std::string value = ValueOf(world, "GameImproveAttackDamage");
    const std::string price = PriceOf(world, "GameImproveAttackDamage");
    EXPECT_EQ(value, "16");
    EXPECT_EQ(price, "36");
    const int caps = world.Game().MoneyController()->CapsCount();
    // The wave's save, then the app is closed and opened again.
    world.Game().SaveLevelProgress();
    // Going through the loading scene and its Resume button makes the run come back from the store
    // and not from objects still in memory.
    world.LoadLoadingScene();
    ASSERT_TRUE(Named(world, "Resume").GetComponent<Engine::Button>()->Click());
    world.AdvanceUntilScene("Main", 2);
    world.AdvanceRealtime(0.2);
    ASSERT_EQ(world.Game().GameState(), GameState::Play);
    EXPECT_EQ(ValueOf(world, "GameImproveAttackDamage"), value);
    EXPECT_EQ(PriceOf(world, "GameImproveAttackDamage"), price);
    EXPECT_EQ(world.Game().ImproveController()->AttackImprovesInGame()[kDamage], Engine::Decimal(16));
    // The count is checked beside the value: a run that restored 16 but lost the three purchases
    // would show the right value with the wrong price.
    EXPECT_EQ(world.Game().GameImprovesController()->AttackCounters()[kDamage], 3);
    EXPECT_EQ(world.Game().MoneyController()->CapsCount(), caps);
    // Stated through the caps left, so the check holds whatever the three purchases cost: the item
    // is locked exactly when fewer than 36 remain.
    EXPECT_EQ(Locked(world, "GameImproveAttackDamage"), caps < 36);
}

TEST(UpgradesScenario, DamagedSavedRunCountsResumeAsTheirSoundValuesWithOneErrorLineEach) {
    struct Case {
        const char* what;
        std::string stored;
        int32_t speedSteps;
    };
    // The first count is 3 in each case and must survive, so that only the damaged part is mended.
    // The 7 in the long list lies past the tenth entry and is dropped.
    const Case cases[] = {
        {"too short", "[3]", 0},
        {"a negative count", "[3,-2,0,0,0,0,0,0,0,0]", 0},
        {"too long", "[3,1,0,0,0,0,0,0,0,0,0,7]", 1},
    };
    for (const Case& c : cases) {
        // IsRunCompleted at 0 marks the run as unfinished, so StartGame picks up the stored
        // in-battle counts instead of starting from zero.
        World world(WithProfile({{"IsRunCompleted", 0},
                                 {"CurrentHealth", std::string("100")},
                                 {"InGameAttackImprovesCountersString", c.stored}}));
        world.LoadMain();
        world.Game().StartGame();
        GameImprovesController& improves = *world.Game().GameImprovesController();
        EXPECT_EQ(improves.AttackCounters(), (std::vector<int32_t>{3, c.speedSteps, 0, 0, 0, 0, 0, 0, 0, 0}))
            << c.what;
        EXPECT_EQ(improves.AttackImprovesInGame()[kDamage], Engine::Decimal(16)) << c.what;
        const std::vector<std::string> errors = world.ErrorLines();
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("InGameAttackImprovesCountersString"), std::string::npos) << errors[0];
    }
}

TEST(UpgradesScenario, TheBattlePanelsShowTheKindsAndRowsOfEachTier) {
    Testing::Battle battle(WithProfile({{"ImproveDeffenceIndex", 2}}));
    GameImprovesController& improves = *battle.Game().GameImprovesController();
    const GameImprovesController::Widgets& w = improves.GetWidgets();
    // Counts the objects whose own flag is on, whatever their parents do, so it also works for the
    // two panels that are closed.
    const auto activeCount = [](const auto& objects) {
        int n = 0;
        for (const auto* o : objects) {
            n += o->Owner().ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(activeCount(w.items[0]), 2);
    EXPECT_EQ(activeCount(w.items[1]), 5);
    EXPECT_EQ(activeCount(w.items[2]), 2);
    int rows = 0;
    // Five items at two to a row need three rows, the last one half full.
    for (const Engine::GameObject* row : w.containers[1]) {
        rows += row->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(w.whiteQuad->ActiveSelf());
    // Nothing to show changes nothing.
    improves.SetDefense(0, 0);
    EXPECT_EQ(activeCount(w.items[1]), 5);
    // Only the open panel takes taps: the others' canvases are off.
    EXPECT_TRUE(w.canvases[0]->Enabled());
    EXPECT_FALSE(w.canvases[1]->Enabled());
    // Caps are given before the first click, so its refusal can only come from the closed canvas
    // and not from a lack of money.
    GiveCaps(battle.world, 1000);
    EXPECT_FALSE(Click(battle.world, "GameImproveDefenceHealth"));
    ASSERT_TRUE(Click(battle.world, "GameImproveTabDefence"));
    ASSERT_TRUE(Click(battle.world, "GameImproveDefenceHealth"));
    // The purchase reaches the living character at once, not just the controller's list of values.
    EXPECT_EQ(battle.Character().MaxHealth(), Engine::Decimal(110));
}

TEST(UpgradesScenario, AChangeOfLanguageRenamesTheUnlockOffers) {
    Menu menu(WithProfile({}));
    EXPECT_EQ(Named(menu.world, "UnlockNameAttack").GetComponent<Engine::Text>()->Value(),
              "Unlock: Attack Range");
    // The menu stays open and the scene is not loaded again, so the labels must be rewritten by
    // the language change itself, both on the visible attack tab and on the closed profit tab.
    ASSERT_TRUE(menu.world.Platform().GetLocalization().SetLanguage("German"));
    EXPECT_EQ(Named(menu.world, "UnlockNameAttack").GetComponent<Engine::Text>()->Value(),
              "Freischalten: Angriffsreichweite");
    EXPECT_EQ(Named(menu.world, "UnlockNameProfit").GetComponent<Engine::Text>()->Value(),
              "Freischalten: Zusätzliche Münzen");
}

} // namespace
} // namespace Game
