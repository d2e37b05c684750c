/*
 * Runs the card features against the game's loaded main scene: the collection, box draws, reward
 * views, active slots, the info pop-up and card effects in a run. A test first writes a profile as
 * text through WithCards or CardsBattle::Options, and loading the scene turns that text into card
 * levels, copy counts and slot states. It then drives the controllers and reads back shown texts,
 * sprites, controller state and the texts in the key-value store. CardsMenu stays in the menu,
 * while CardsBattle starts from the same kind of profile but plays a run. Animated results need
 * the world's clock to be advanced before they are read, and successive advances add up.
 */
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/cards/ActiveCard.h"
#include "game/cards/ActiveCardsController.h"
#include "game/cards/CardInCollection.h"
#include "game/cards/CardsController.h"
#include "game/cards/CardsUIController.h"
#include "game/cards/InfoCard.h"
#include "game/cards/RewardCard.h"
#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/RewardController.h"
#include "game/ui/UIController.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::Battle;
using Testing::BattleOptions;
using Testing::World;
using Testing::WorldOptions;

// Position of the damage value in the attack improvement lists. The same index serves the menu
// results and the values a run takes over at its start.
constexpr size_t kDamage = static_cast<size_t>(ImproveAttack::Damage);

// A card map of the profile: every card locked (or with no copies) but those given.
std::string CardMapText(const std::map<CardsType, int>& given, int others) {
    std::string text = "{";
    // Walks the card types in enum order up to InstantKill, which leaves out NONE. Order and
    // spacing matter, because the damaged-map test compares this text with the stored text
    // character for character.
    for (int k = 0; k <= static_cast<int>(CardsType::InstantKill); ++k) {
        const auto type = static_cast<CardsType>(k);
        const auto it = given.find(type);
        // The comma goes in front of each entry but the first, so the last one needs no special
        // case: two entries give {"Attack":0,"Health":-1 before the closing brace is added.
        text += (k == 0 ? "\"" : ",\"") + std::string(ToString(type)) +
                "\":" + std::to_string(it != given.end() ? it->second : others);
    }
    return text + "}";
}

// Builds a battle profile in which a card missing from `levels` is locked and one missing from
// `copies` has no copies. Slot lists, bullets and other keys come through `more`.
WorldOptions WithCards(const std::map<CardsType, int>& levels, const std::map<CardsType, int>& copies = {},
                       std::map<std::string, std::variant<int, std::string>> more = {}) {
    WorldOptions options = BattleOptions();
    // Level -1 means locked. Level 0 is already an unlocked card, shown with one star, so 0 could
    // not serve as the filler here.
    options.profile["CardLevelString"] = CardMapText(levels, -1);
    options.profile["CurrentCardsCountInLevelString"] = CardMapText(copies, 0);
    // Applied last, so a key in `more` replaces the value set above under the same name.
    for (auto& [key, value] : more) {
        options.profile[key] = value;
    }
    return options;
}

// The main scene in the menu, with the cards screen's pieces at hand.
struct CardsMenu {
    // The accessors below look their objects up on each call and keep no references, so they also
    // work after a test calls LoadMain a second time.
    World world;
    explicit CardsMenu(WorldOptions options = BattleOptions()) : world(std::move(options)) {
        world.LoadMain();
    }
    CardsController& Cards() { return *world.Game().CardsController(); }
    RewardController& Rewards() { return *world.Game().RewardController(); }
    ActiveCardsController& Slots() {
        return *world.Scene().Find("CardPanel")->GetComponent<ActiveCardsController>();
    }
    ActiveCard& Slot(int i) {
        return *world.Scene().Find("ActiveCard" + std::to_string(i))->GetComponent<ActiveCard>();
    }
    CardInCollection& Entry(CardsType type) { return Cards().GetCardInCollection(type); }
    // Reward views are filled from index 0 in the order the cards were given, so View(n) after n
    // rewards is the first unused one.
    RewardCard& View(size_t i) { return *Rewards().GetWidgets().boxRewardCards[i]; }
    std::string Counter() { return world.Scene().Find("CardsCount")->GetComponent<Engine::Text>()->Value(); }
    // Counts the stars showing the lit sprite. A card at level n lights n + 1 of them: one at
    // level 0, six at the last level, 5.
    int LitStars(const Card& card) {
        int lit = 0;
        for (const Engine::Image* star : card.CardWidgets().stars) {
            lit += star->Sprite() == "star_on" ? 1 : 0;
        }
        return lit;
    }
    // Counts the lines that mention the key, not the mentions, so a line naming it twice still
    // counts once. Tests use it to check that damaged data is reported in one line.
    size_t ErrorLinesNaming(std::string_view key) {
        size_t n = 0;
        for (const std::string& line : world.ErrorLines()) {
            n += line.find(key) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The damage the menu works with, including the boost of an active Attack card. The copy held
    // by a run is read from AttackImprovesInGame instead.
    Engine::Decimal Damage() {
        return world.Game().ImproveController()->Results(ImproveType::Attack)[kDamage];
    }
};

// Searches the subtree depth first and returns the first match, or null when there is none. The
// root itself is not compared. Starting from a given root keeps a common name such as "Close" from
// matching an object elsewhere in the scene.
Engine::GameObject* FindBelow(Engine::Transform& root, std::string_view name) {
    for (Engine::Transform* child : root.Children()) {
        if (child->Owner().Name() == name) {
            return &child->Owner();
        }
        if (Engine::GameObject* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Fixes the starting state that the slot repair tests fall back to: slot 0 bought and empty, slot
// 1 on sale for 60, and slots 2 to 4 hidden.
TEST(CardsScenario, AFreshProfileShowsEveryCardLockedTheFirstSlotEmptyAndTheSecondOnSale) {
    CardsMenu m;
    for (int k = 0; k <= static_cast<int>(CardsType::InstantKill); ++k) {
        CardInCollection& entry = m.Entry(static_cast<CardsType>(k));
        EXPECT_TRUE(entry.GetParts().lock->ActiveSelf()) << k;
        EXPECT_FALSE(entry.CardWidgets().card->ActiveSelf()) << k;
    }
    EXPECT_TRUE(m.Slot(0).Owner().ActiveSelf());
    EXPECT_TRUE(m.Slot(0).GetParts().emptyPlace->ActiveSelf());
    EXPECT_TRUE(m.Slot(1).GetParts().newPlaceForCard->ActiveSelf());
    EXPECT_EQ(m.Slot(1).GetParts().cellPriceText->Value(), "60");
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(m.Slot(i).Owner().ActiveSelf()) << i;
    }
    EXPECT_EQ(m.Counter(), "0/5");
    EXPECT_TRUE(m.world.ErrorLines().empty());
}

TEST(CardsScenario, TheFirstCopyUnlocksAtLevelZeroAndTheThirdAfterItRaisesTheLevel) {
    CardsMenu m;
    m.Cards().AddOrUnlockCard(CardsType::Health);
    CardInCollection& entry = m.Entry(CardsType::Health);
    EXPECT_FALSE(entry.GetParts().lock->ActiveSelf());
    EXPECT_EQ(entry.GetParts().cardsCollectionText->Value(), "0/3");
    EXPECT_EQ(m.LitStars(entry), 1);
    EXPECT_TRUE(m.View(0).Owner().ActiveSelf());
    EXPECT_TRUE(m.View(0).GetParts().isNewText->ActiveSelf());
    EXPECT_EQ(m.Rewards().CardsInRewardCount(), 1);
    // The trailing comma closes the number, so the search matches exactly level 0. It can be
    // relied on because Health is not the last card in the map.
    EXPECT_NE(m.world.Store().GetString("CardLevelString", "").find("\"Health\":0,"), std::string::npos);
    // The unlocking copy is not counted towards the next level. These three move the count through
    // 1/3 and 2/3 to the full 3, which raises the level to 1 and starts the count again at 0 of 5.
    for (int copy = 0; copy < 3; ++copy) {
        m.Cards().AddOrUnlockCard(CardsType::Health);
    }
    EXPECT_EQ(m.Cards().CardLevel(CardsType::Health), 1);
    EXPECT_EQ(m.Cards().CurrentCardsCountInLevel(CardsType::Health), 0);
    EXPECT_EQ(entry.GetParts().cardsCollectionText->Value(), "0/5");
    EXPECT_EQ(m.LitStars(entry), 2);
}

// The card starts one copy short of level 1. The controller applies the copy straight away, while
// the view plays the change over time: the readings fall at 0.35, 0.9, 1.25 and 1.85 seconds after
// the copy.
TEST(CardsScenario, TheRewardCardCountsToTheFullBarThenShowsTheNextLevel) {
    CardsMenu m(WithCards({{CardsType::Attack, 0}}, {{CardsType::Attack, 2}}));
    m.Cards().AddOrUnlockCard(CardsType::Attack);
    RewardCard& view = m.View(0);
    EXPECT_FALSE(view.GetParts().isNewText->ActiveSelf());
    EXPECT_EQ(view.GetParts().cardsCount->Value(), "2/3") << "the progress before the copy";
    m.world.Advance(0.35);
    EXPECT_EQ(view.GetParts().cardsCount->Value(), "3/3");
    m.world.Advance(0.55);
    EXPECT_FLOAT_EQ(view.GetParts().fill->Fill(), 1);
    // Only after the full bar has been shown does the view switch to the new level, with its
    // second star and a count of 0/5. The bar itself empties later still, hence the further
    // advance before its check.
    m.world.Advance(0.35);
    EXPECT_EQ(view.GetParts().cardsCount->Value(), "0/5");
    EXPECT_EQ(m.LitStars(view), 2);
    m.world.Advance(0.6);
    EXPECT_FLOAT_EQ(view.GetParts().fill->Fill(), 0);
}

// ChanceToRevive stands one copy below its last level: 17 copies at level 4 plus this one reach
// level 5. InstantKill is already there, so afterwards no S card can be drawn.
TEST(CardsScenario, TheLastLevelShowsMaxEverywhereAndIsNeverDrawnAgain) {
    CardsMenu m(WithCards({{CardsType::ChanceToRevive, 4}, {CardsType::InstantKill, 5}},
                          {{CardsType::ChanceToRevive, 17}}));
    m.Cards().AddOrUnlockCard(CardsType::ChanceToRevive);
    CardInCollection& entry = m.Entry(CardsType::ChanceToRevive);
    EXPECT_EQ(entry.GetParts().cardsCollectionText->Value(), "MAX");
    EXPECT_FLOAT_EQ(entry.GetParts().fill->Fill(), 1);
    EXPECT_EQ(m.LitStars(entry), 6);
    m.world.Advance(1.5);
    EXPECT_EQ(m.View(0).GetParts().cardsCount->Value(), "MAX");
    EXPECT_FLOAT_EQ(m.View(0).GetParts().fill->Fill(), 1);
    EXPECT_EQ(m.LitStars(m.View(0)), 6);
    EXPECT_FALSE(m.Cards().HasCardForOpen(Rarity::S));
    // An S draw with no card left must do nothing. The reward count stays at the 1 left by the
    // copy added above.
    m.Cards().OpenNewCard(Rarity::S);
    EXPECT_EQ(m.Rewards().CardsInRewardCount(), 1) << "no view for a draw with nothing to give";
}

// A single number decides all the rarities of a box: a rarity is drawn when the number is not
// above its chance. At 0.4 a silver box gives C and B, and just above 0.4 it gives C alone.
TEST(CardsScenario, ABoxDrawsItsRaritiesByItsOneRandomNumber) {
    struct Case {
        BoxType box;
        float r;
        std::vector<Rarity> drawn;
    };
    // Small enough to stay next to a threshold, yet larger than the spacing of floats near 0.9
    // (about 6e-8), so the sum really is a different number. The pairs of cases show that the
    // threshold itself still draws.
    const float justAbove = 1e-6f;
    const Case cases[] = {
        {BoxType::SilverBox, 0.9f, {Rarity::C}},
        {BoxType::SilverBox, 0.9f + justAbove, {}},
        {BoxType::SilverBox, 0.4f, {Rarity::C, Rarity::B}},
        {BoxType::SilverBox, 0.4f + justAbove, {Rarity::C}},
        {BoxType::GoldenBox, 0.05f, {Rarity::C, Rarity::B, Rarity::A, Rarity::S}},
        {BoxType::GoldenBox, 1.0f, {Rarity::C}},
        {BoxType::LegendaryBox, 0.7f + justAbove, {Rarity::C, Rarity::B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.box)) + " at " + std::to_string(c.r));
        // A new menu for each case starts with all cards locked and no reward views, so the count
        // below belongs to this box alone.
        CardsMenu m;
        m.Cards().OpenBoxWith(c.box, c.r);
        ASSERT_EQ(m.Rewards().CardsInRewardCount(), static_cast<int>(c.drawn.size()));
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_TRUE(m.View(i).Owner().ActiveSelf());
            EXPECT_EQ(m.View(i).CardWidgets().cardRareText->Value(), ToString(c.drawn[i]));
        }
        // The view just past the last drawn card must stay off. For the case that draws nothing
        // this is view 0.
        EXPECT_FALSE(m.View(c.drawn.size()).Owner().ActiveSelf());
    }
}

// At 0.25 a legendary box draws all four rarities and also unlocks a card that is still locked,
// which makes five views.
TEST(CardsScenario, ALegendaryBoxAtAQuarterGivesEveryRarityAndUnlocksTheFirstLockedCard) {
    CardsMenu m;
    m.Cards().OpenBoxWith(BoxType::LegendaryBox, 0.25f);
    ASSERT_EQ(m.Rewards().CardsInRewardCount(), 5);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.View(i).CardWidgets().cardRareText->Value(), ToString(static_cast<Rarity>(i)));
    }
    // The fifth view is the lowest card type still locked after the four draws.
    CardsType expected = CardsType::NONE;
    // All cards start at -1, and the five given ones are different cards, so each ends at level 0
    // with no copies. Counting level 0 therefore counts the unlocked cards.
    int unlockedCount = 0;
    for (int k = 0; k <= static_cast<int>(CardsType::InstantKill); ++k) {
        const auto type = static_cast<CardsType>(k);
        unlockedCount += m.Cards().CardLevel(type) == 0 ? 1 : 0;
        // The card type behind the fifth view is recovered by matching its shown name against the
        // names in the collection.
        if (expected == CardsType::NONE &&
            m.Entry(type).CardWidgets().cardName->Value() == m.View(4).CardWidgets().cardName->Value()) {
            expected = type;
        }
    }
    EXPECT_EQ(unlockedCount, 5);
    ASSERT_NE(expected, CardsType::NONE);
    EXPECT_TRUE(m.View(4).GetParts().isNewText->ActiveSelf());
    // Each type below the fifth card must have been unlocked by one of the four draws. One still
    // at -1 would mean that the extra unlock skipped a lower locked card.
    for (int k = 0; k < static_cast<int>(expected); ++k) {
        const auto type = static_cast<CardsType>(k);
        const bool drawnBefore = m.Cards().CardLevel(type) == 0;
        EXPECT_TRUE(drawnBefore) << ToString(type) << " was locked, yet a later card was unlocked";
    }
}

// The number 0.01 is low enough for a golden box to draw S as well, but both S cards are at level
// 5. That draw is dropped without a replacement, leaving C, B and A.
TEST(CardsScenario, WithEveryRareCardAtTheTopAGoldenBoxGivesOnlyTheOthers) {
    CardsMenu m(WithCards({{CardsType::ChanceToRevive, 5}, {CardsType::InstantKill, 5}}));
    m.Cards().OpenBoxWith(BoxType::GoldenBox, 0.01f);
    ASSERT_EQ(m.Rewards().CardsInRewardCount(), 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(m.View(i).CardWidgets().cardRareText->Value(), "S");
    }
    // A card at the last level must not gather copies from a draw that could not use it.
    EXPECT_EQ(m.Cards().CurrentCardsCountInLevel(CardsType::InstantKill), 0);
}

TEST(CardsScenario, TheInfoPopUpListsEveryLevelAndMarksTheCardsOwn) {
    CardsMenu m(WithCards({{CardsType::Attack, 1}}));
    CardsUIController& ui = *m.world.Scene().Find("CardPanel")->GetComponent<CardsUIController>();
    // Line i describes level i under the label "Lv. i+1". Attack at level 1 therefore marks
    // lines[1], which reads "Lv. 2", and that line alone is expected to be white here.
    const auto& lines = ui.GetParts().cardLevelMultypliers;
    ui.CardInfo(static_cast<int>(CardsType::Attack));
    EXPECT_EQ(m.world.Scene().GetTime().TimeScale(), 0) << "the pop-up stops the clock";
    EXPECT_EQ(lines[0]->Value(), "Lv. 1   1.05x");
    EXPECT_EQ(lines[1]->Value(), "Lv. 2   1.08x");
    EXPECT_EQ(lines[5]->Value(), "Lv. 6   1.30x");
    EXPECT_EQ(lines[1]->GetColor(), Engine::Color::White());
    EXPECT_NE(lines[0]->GetColor(), Engine::Color::White());
    EXPECT_EQ(ui.GetParts().infoCard->GetParts().cardsCount->Value(), "0/5");
    ui.CloseCardInfo();
    // A locked card marks no line, and the white one of before goes grey.
    ui.CardInfo(static_cast<int>(CardsType::InstantKill));
    for (const Engine::Text* line : lines) {
        EXPECT_NE(line->GetColor(), Engine::Color::White()) << line->Value();
    }
    EXPECT_EQ(lines[0]->Value(), "Lv. 1   1.00%");
    // Escape presses the pop-up's close control.
    Engine::Transform& popUp = m.world.Game()
                                   .UIController()
                                   ->GetWidgets()
                                   .interactiveCanvases[static_cast<size_t>(InteractivePanels::CardInfoPopUp)]
                                   ->GetTransform();
    // The search starts at the pop-up's own canvas. The test checks that the control is bound to
    // the Back key and then clicks its button, which must hide the canvas and let the clock run
    // again.
    Engine::GameObject* close = FindBelow(popUp, "Close");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetComponent<Engine::Shortcut>(), nullptr);
    EXPECT_EQ(close->GetComponent<Engine::Shortcut>()->Key(), Engine::ShortcutKey::Back);
    EXPECT_TRUE(close->GetComponent<Engine::Button>()->Click());
    EXPECT_FALSE(m.world.Game()
                     .UIController()
                     ->GetWidgets()
                     .interactiveCanvases[static_cast<size_t>(InteractivePanels::CardInfoPopUp)]
                     ->Enabled());
    EXPECT_NE(m.world.Scene().GetTime().TimeScale(), 0);
}

// Tries both sides of the price of 60. With 59 bullets nothing changes; with 60 the balance drops
// to 0, slot 1 becomes empty and slot 2 goes on sale for 120.
TEST(CardsScenario, ASlotIsBoughtWithExactlyItsPriceAndRefusedOneBulletShort) {
    for (const int bullets : {59, 60}) {
        SCOPED_TRACE(bullets);
        CardsMenu m(WithCards({}, {}, {{"Bullets", bullets}}));
        m.Slots().UnlockCell(1);
        const bool bought = bullets >= 60;
        EXPECT_EQ(m.world.Game().PrefsController()->Bullets(), bought ? 0 : 59);
        EXPECT_EQ(m.Slots().CellStates()[1],
                  bought ? CellStateForActiveCards::Empty : CellStateForActiveCards::RedyForBy);
        EXPECT_EQ(m.Slots().CellStates()[2],
                  bought ? CellStateForActiveCards::RedyForBy : CellStateForActiveCards::Locked);
        EXPECT_EQ(m.Slot(2).Owner().ActiveSelf(), bought);
        // Holds in both runs: the next price is already set on slot 2 while the slot is still
        // hidden.
        EXPECT_EQ(m.Slot(2).GetParts().cellPriceText->Value(), "120");
        const auto events = m.world.AnalyticsEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "unlocked_card_cell_1"), bought ? 1 : 0);
        // A refused purchase must not write the slot list at all, so the store still answers with
        // the default. In the stored list 0 is empty, 1 on sale, 2 locked and 3 active.
        EXPECT_EQ(m.world.Store().GetString("CellStatesForActiveCardsString", "none"),
                  bought ? "[0,0,1,2,2]" : "none");
        // A bought slot is not sold again.
        m.Slots().UnlockCell(1);
        EXPECT_EQ(m.world.Game().PrefsController()->Bullets(), bought ? 0 : 59);
    }
}

// The profile puts Attack (0) in slot 0 and Health (1) in slot 1, with slot 2 on sale; 12 stands
// for no card. Removing a card frees the slot without giving up its purchase.
TEST(CardsScenario, ACardTakenOutOfTheFirstSlotMakesRoomThereForTheNext) {
    CardsMenu m(WithCards({{CardsType::Attack, 0}, {CardsType::Health, 0}, {CardsType::Caps, 0}}, {},
                          {{"CellStatesForActiveCardsString", std::string("[3,3,1,2,2]")},
                           {"ActiveCardsTypeString", std::string("[0,1,12,12,12]")}}));
    EXPECT_EQ(m.Counter(), "2/5");
    EXPECT_TRUE(m.Cards().HasActiveCard(CardsType::Health));
    m.Slots().RemoveCard(0);
    EXPECT_EQ(m.Slots().CellStates()[0], CellStateForActiveCards::Empty);
    EXPECT_TRUE(m.Slot(0).GetParts().emptyPlace->ActiveSelf());
    EXPECT_EQ(m.Counter(), "1/5");
    m.Slots().RemoveCard(0);
    EXPECT_EQ(m.Counter(), "1/5") << "an empty slot has nothing to take out";
    // The card goes into the first empty slot, which is the one just freed, and not behind Health.
    // The stored types therefore end as 5, 1 and three times 12.
    m.Cards().AddCardToActiveCard(static_cast<int>(CardsType::Caps));
    EXPECT_EQ(m.Slots().ActiveCardsType()[0], CardsType::Caps);
    EXPECT_TRUE(m.Slot(0).CardWidgets().card->ActiveSelf());
    m.Cards().AddCardToActiveCard(static_cast<int>(CardsType::Health));
    m.Cards().AddCardToActiveCard(static_cast<int>(CardsType::InstantKill));
    EXPECT_EQ(m.Counter(), "2/5") << "a card twice or a locked card takes no slot";
    EXPECT_EQ(m.world.Store().GetString("ActiveCardsTypeString", ""), "[5,1,12,12,12]");
}

TEST(CardsScenario, ABoostCardMultipliesItsUpgradeFollowsItsLevelAndLeavesTheBaseWhenRemoved) {
    CardsMenu m(WithCards({{CardsType::Attack, 0}}, {{CardsType::Attack, 2}},
                          {{"CellStatesForActiveCardsString", std::string("[3,1,2,2,2]")},
                           {"ActiveCardsTypeString", std::string("[0,12,12,12,12]")}}));
    EXPECT_EQ(m.Damage(), Engine::Decimal::FromScaled(105, 1)) << "switched on at start-up";
    // The profile holds 2 of 3 copies, so this one raises the level while the card sits in its
    // slot. The boost must follow without the card being taken out and put back.
    m.Cards().AddOrUnlockCard(CardsType::Attack);
    EXPECT_EQ(m.Damage(), Engine::Decimal::FromScaled(108, 1));
    m.Slots().RemoveCard(0);
    EXPECT_EQ(m.Damage(), Engine::Decimal(10));
    // A run takes the value of the menu at its start.
    m.Cards().AddCardToActiveCard(static_cast<int>(CardsType::Attack));
    // Starting the run copies the menu's value, so the card has to be back in its slot before this
    // call.
    m.world.Game().StartGame();
    EXPECT_EQ(m.world.Game().ImproveController()->AttackImprovesInGame()[kDamage],
              Engine::Decimal::FromScaled(108, 1));
}

TEST(CardsScenario, CardsAndSlotsSurviveAReloadOfTheGame) {
    // 100 bullets cover the 60 that slot 1 costs.
    CardsMenu m(WithCards({}, {}, {{"Bullets", 100}}));
    m.Cards().AddOrUnlockCard(CardsType::Attack);
    m.Cards().AddOrUnlockCard(CardsType::Attack);
    m.Slots().UnlockCell(1);
    m.Cards().AddCardToActiveCard(static_cast<int>(CardsType::Attack));
    // Loading the scene again makes the game read its state back from the store. Of the two copies
    // the first unlocked Attack and the second counts, hence level 0 and 1/3.
    m.world.LoadMain();
    EXPECT_EQ(m.Cards().CardLevel(CardsType::Attack), 0);
    EXPECT_EQ(m.Cards().CurrentCardsCountInLevel(CardsType::Attack), 1);
    EXPECT_EQ(m.Entry(CardsType::Attack).GetParts().cardsCollectionText->Value(), "1/3");
    EXPECT_EQ(m.Slots().CellStates()[1], CellStateForActiveCards::Empty);
    EXPECT_EQ(m.Slots().ActiveCardsType()[0], CardsType::Attack);
    EXPECT_EQ(m.Counter(), "1/5");
    EXPECT_EQ(m.Damage(), Engine::Decimal::FromScaled(105, 1));
    EXPECT_TRUE(m.world.ErrorLines().empty());
}

TEST(CardsScenario, DamagedCardMapsLoseOnlyTheirBadMembersWithOneErrorLine) {
    WorldOptions options = WithCards({{CardsType::Attack, 9}, {CardsType::Health, 2}});
    // Replaces the copy map WithCards had written. The members for Health and Caps are usable and
    // must be kept, while the text value for Attack falls back to 0.
    options.profile["CurrentCardsCountInLevelString"] = std::string(R"({"Health":4,"Attack":"x","Caps":2})");
    CardsMenu m(std::move(options));
    // Level 9 is above the last level and is cut to 5. The card is neither locked nor thrown away
    // for it.
    EXPECT_EQ(m.Cards().CardLevel(CardsType::Attack), 5) << "no level above the last";
    EXPECT_EQ(m.Entry(CardsType::Attack).GetParts().cardsCollectionText->Value(), "MAX");
    EXPECT_EQ(m.Cards().CardLevel(CardsType::Health), 2);
    EXPECT_EQ(m.Cards().CurrentCardsCountInLevel(CardsType::Health), 4);
    EXPECT_EQ(m.Cards().CurrentCardsCountInLevel(CardsType::Caps), 2);
    EXPECT_EQ(m.Cards().CurrentCardsCountInLevel(CardsType::Attack), 0);
    EXPECT_EQ(m.ErrorLinesNaming("\"CardLevelString\""), 1u);
    EXPECT_EQ(m.ErrorLinesNaming("\"CurrentCardsCountInLevelString\""), 1u);
    // The next copy writes both maps whole and in card order again.
    m.Cards().AddOrUnlockCard(CardsType::Health);
    // Health goes from 4 to 5 copies at level 2 without rising a level, so the expected map shows
    // 5. The members missing from the damaged text are back with 0.
    EXPECT_EQ(m.world.Store().GetString("CurrentCardsCountInLevelString", ""),
              CardMapText({{CardsType::Health, 5}, {CardsType::Caps, 2}}, 0));
}

// Changing the language must update names already on screen without a reload: in the collection,
// in an occupied slot, and on Health, which is still locked.
TEST(CardsScenario, CardNamesFollowTheLanguage) {
    CardsMenu m(WithCards({{CardsType::Attack, 0}}, {},
                          {{"CellStatesForActiveCardsString", std::string("[3,1,2,2,2]")},
                           {"ActiveCardsTypeString", std::string("[0,12,12,12,12]")}}));
    EXPECT_EQ(m.Entry(CardsType::Attack).CardWidgets().cardName->Value(), "Attack");
    ASSERT_TRUE(m.world.Platform().GetLocalization().SetLanguage("French"));
    EXPECT_EQ(m.Entry(CardsType::Attack).CardWidgets().cardName->Value(), "Attaque");
    EXPECT_EQ(m.Slot(0).CardWidgets().cardName->Value(), "Attaque");
    EXPECT_EQ(m.Entry(CardsType::Health).CardWidgets().cardName->Value(), "Santé");
}

// Repaired lists keep one shape: bought slots first, then one slot on sale, then locked ones. For
// example [0,0,2,0,2] becomes empty, empty, on sale, locked, locked, since a slot cannot be bought
// beyond a locked one.
TEST(CardsScenario, DamagedSlotListsLoseOnlyWhatCannotBeWithOneErrorLine) {
    using S = CellStateForActiveCards;
    struct Case {
        const char* what;
        std::string states;
        std::string types;
        std::vector<S> expectedStates;
        std::vector<CardsType> expectedTypes;
    };
    const auto N = CardsType::NONE;
    const Case cases[] = {
        {"a card in two slots",
         "[3,3,1,2,2]",
         "[0,0,12,12,12]",
         {S::Active, S::Empty, S::RedyForBy, S::Locked, S::Locked},
         {CardsType::Attack, N, N, N, N}},
        {"an active slot without a card",
         "[3,1,2,2,2]",
         "[12,12,12,12,12]",
         {S::Empty, S::RedyForBy, S::Locked, S::Locked, S::Locked},
         {N, N, N, N, N}},
        {"a locked card in a slot",
         "[3,1,2,2,2]",
         "[11,12,12,12,12]",
         {S::Empty, S::RedyForBy, S::Locked, S::Locked, S::Locked},
         {N, N, N, N, N}},
        {"a slot bought past a locked one",
         "[0,0,2,0,2]",
         "[12,12,12,12,12]",
         {S::Empty, S::Empty, S::RedyForBy, S::Locked, S::Locked},
         {N, N, N, N, N}},
        {"a short list",
         "[0,3]",
         "[12,0]",
         {S::Empty, S::Active, S::RedyForBy, S::Locked, S::Locked},
         {N, CardsType::Attack, N, N, N}},
    };
    // Attack is the one unlocked card in these profiles, so type 11, InstantKill, cannot stay in a
    // slot. A slot that loses its card becomes empty but remains bought.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardsMenu m(
            WithCards({{CardsType::Attack, 0}}, {},
                      {{"CellStatesForActiveCardsString", c.states}, {"ActiveCardsTypeString", c.types}}));
        EXPECT_EQ(m.Slots().CellStates(), c.expectedStates);
        EXPECT_EQ(m.Slots().ActiveCardsType(), c.expectedTypes);
        // One line is expected however many entries had to be repaired, even when the fault lies
        // in the list of types.
        EXPECT_EQ(m.ErrorLinesNaming("CellStatesForActiveCardsString"), 1u);
    }
    // Text that is no list at all reads as the fresh profile's slots.
    CardsMenu m(WithCards({}, {}, {{"CellStatesForActiveCardsString", std::string("[0,1,")}}));
    // The text breaks off in the middle of the list. Nothing of it is used, not even the readable
    // 0 and 1 at its start.
    EXPECT_EQ(m.Slots().CellStates(),
              (std::vector<S>{S::Empty, S::RedyForBy, S::Locked, S::Locked, S::Locked}));
    EXPECT_EQ(m.ErrorLinesNaming("CellStatesForActiveCardsString"), 1u);
}

// The battle with the cards of `levels` in the first slots, in that order, and the wave's own spawning
// stopped, so only the test's zombies are on the field.
struct CardsBattle : Battle {
    explicit CardsBattle(const std::vector<std::pair<CardsType, int>>& active) : Battle(Options(active)) {
        Quiet();
        HoldFire();
    }
    // Static because its result is passed to the Battle base before this object exists. Cards
    // beyond the fifth are ignored, as there are five slots.
    static WorldOptions Options(const std::vector<std::pair<CardsType, int>>& active) {
        std::map<CardsType, int> levels;
        std::string states = "[";
        std::string types = "[";
        for (size_t i = 0; i < 5; ++i) {
            const bool held = i < active.size();
            if (held) {
                levels[active[i].first] = active[i].second;
            }
            // Held slots get 3, the first one after them 1 and the rest 2. Two cards give
            // [3,3,1,2,2], with types such as [0,5,12,12,12].
            states += (i ? "," : "") + std::to_string(held ? 3 : (i == active.size() ? 1 : 2));
            types += (i ? "," : "") + std::to_string(held ? static_cast<int>(active[i].first) : 12);
        }
        // Slot 0 is free, so a battle without cards still reads the fresh shape.
        if (active.empty()) {
            // Without cards the loop would have put slot 0 on sale, which no fresh profile has.
            // The closing bracket is still missing on purpose: it is added to both lists below.
            states = "[0,1,2,2,2";
        }
        return WithCards(
            levels, {},
            {{"CellStatesForActiveCardsString", states + "]"}, {"ActiveCardsTypeString", types + "]"}});
    }
    int Caps() { return Game().MoneyController()->CapsCount(); }
    // Places the zombie 30 units from the tower along z.
    Zombie& Far(ZombieType type) { return Place(type, Tower() + Engine::Vector3{0, 0, 30}, 100000); }
};

TEST(CardsBattleScenario, TheSlotsChangeNothingOnceARunHasBegun) {
    CardsBattle b({{CardsType::Attack, 0}});
    // 500 bullets are far more than the price of 60, so a refusal can only come from the run being
    // under way.
    b.Prefs().SetBullets(500);
    ActiveCardsController& slots = *b.world.Scene().Find("CardPanel")->GetComponent<ActiveCardsController>();
    slots.UnlockCell(1);
    slots.RemoveCard(0);
    EXPECT_EQ(b.Prefs().Bullets(), 500);
    EXPECT_EQ(slots.CellStates()[1], CellStateForActiveCards::RedyForBy);
    EXPECT_TRUE(b.Game().CardsController()->HasActiveCard(CardsType::Attack));
}

TEST(CardsBattleScenario, InstantKillKillsAnyZombieButABossAndCountsTheKillOnce) {
    for (const ZombieType type : {ZombieType::Simple, ZombieType::Boss}) {
        SCOPED_TRACE(ToString(type));
        CardsBattle b({{CardsType::InstantKill, 5}});
        Zombie& zombie = b.Far(type);
        // Caps are the measure of a counted kill: they must rise once when the zombie dies and not
        // again on the extra Death call. For a boss they must not move at all.
        const int caps = b.Caps();
        // A chance of a few percent a hit comes up well within a few hundred hits.
        for (int hit = 0; hit < 500 && zombie.IsAlive(); ++hit) {
            zombie.CheckInstantKill();
        }
        if (type == ZombieType::Boss) {
            EXPECT_TRUE(zombie.IsAlive());
            EXPECT_EQ(b.Caps(), caps);
            continue;
        }
        ASSERT_FALSE(zombie.IsAlive());
        EXPECT_EQ(zombie.GetParts().cardIcon->Sprite(), "card_InstantKill");
        const int paid = b.Caps();
        EXPECT_GT(paid, caps);
        zombie.Death(true);
        EXPECT_EQ(b.Caps(), paid) << "a zombie dies once";
    }
}

TEST(CardsBattleScenario, AZombieKilledWhilePushedBackIsCountedOnce) {
    CardsBattle b({{CardsType::EnemiesMoveBack, 0}});
    Zombie& zombie = b.Far(ZombieType::Simple);
    b.Game().CheckMoveBackZombies();
    EXPECT_EQ(zombie.MoveBackSign(), -1);
    EXPECT_EQ(zombie.GetParts().cardIcon->Sprite(), "card_EnemiesMoveBack");
    const int caps = b.Caps();
    zombie.Death(true);
    const int paid = b.Caps();
    EXPECT_GT(paid, caps);
    zombie.Death(true);
    // Lets the one-second push-back run out between two Death calls, so its end must not make the
    // dead zombie count again.
    b.world.Advance(1.1);
    zombie.Death(true);
    EXPECT_EQ(b.Caps(), paid);
    // A living zombie walks back to the tower once its push-back of one second is over.
    Zombie& other = b.Far(ZombieType::Simple);
    b.Game().CheckMoveBackZombies();
    EXPECT_EQ(other.MoveBackSign(), -1);
    b.world.Advance(1.1);
    EXPECT_EQ(other.MoveBackSign(), 1);
}

TEST(CardsBattleScenario, ParalysisHoldsAZombieForTwoSecondsAndSlowDownSlowsEveryZombie) {
    CardsBattle b({{CardsType::Paralysis, 5}, {CardsType::SlowDown, 3}});
    Zombie& zombie = b.Far(ZombieType::Simple);
    // SlowDown at level 3 takes 0.14 off the pace, so the returned factor is 0.86.
    EXPECT_NEAR(zombie.CheckAndSetSlowDownCard(), 1 - 0.14f, 1e-6);
    // The clock stands still during these tries, so the hold begins at the moment the loop ends.
    // At 1.9 seconds the zombie is still held, and at 2.1 it is free.
    for (int hit = 0; hit < 500 && zombie.CanMove(); ++hit) {
        zombie.CheckAndParalysis();
    }
    ASSERT_FALSE(zombie.CanMove());
    EXPECT_EQ(zombie.GetParts().cardIcon->Sprite(), "card_Paralysis");
    b.world.Advance(1.9);
    EXPECT_FALSE(zombie.CanMove());
    b.world.Advance(0.2);
    EXPECT_TRUE(zombie.CanMove());
}

TEST(CardsBattleScenario, WithoutTheSlowDownCardZombiesKeepTheirPace) {
    CardsBattle b({{CardsType::Paralysis, 5}});
    // The factor must be exactly 1, so the comparison has no tolerance.
    EXPECT_EQ(b.Far(ZombieType::Simple).CheckAndSetSlowDownCard(), 1);
}

TEST(CardsBattleScenario, TheCapsCardPaysItsValueWhenTheLevelStarts) {
    // One world at a time: the game controller is the scene's one instance.
    const int plain = CardsBattle({}).Caps();
    const int carded = CardsBattle({{CardsType::Caps, 2}}).Caps();
    EXPECT_EQ(carded - plain, 20);
}

TEST(CardsBattleScenario, TheReviveCardSavesARunAtMostOnce) {
    CardsBattle b({{CardsType::ChanceToRevive, 5}});
    int saves = 0;
    // The card works by chance, so one call proves nothing. Over 300 calls the total must be
    // exactly 1: it does come up, and after that it never does again in this run.
    for (int death = 0; death < 300; ++death) {
        saves += b.Game().CheckReviveByCard() ? 1 : 0;
    }
    EXPECT_EQ(saves, 1);
    Engine::GameObject* icon = FindBelow(b.Character().Owner().GetTransform(), "CardIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->Sprite(), "card_ChanceToRevive");
}

} // namespace
} // namespace Game
