/*
 * Checks the upgrade item and the unlock offer by the texts and visible objects they leave behind.
 * The value formats are tested through a static function without a scene. The other tests create
 * bare objects and texts in the loaded scene, hand them over as widgets, call the setters in a
 * chosen order and read the widgets back.
 */
#include "game/economy/GameImproveItem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/MenuImproveUnlockItem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

TEST(GameImproveItem, EachDisplayFormWritesTheAbbreviatedValueWithItsUnit) {
    struct Case {
        std::string value;
        ImproveValueView view;
        std::string text;
    };
    // Numbers are shortened before the unit is added: 1234 becomes 1.23K, while 0.5 keeps two
    // decimals and becomes 0.50h/s. Whole values such as 250 and 3 get no decimals.
    const Case cases[] = {
        {"12.5", ImproveValueView::Persent, "12.50%"},
        {"1.5", ImproveValueView::X, "1.50x"},
        {"0.5", ImproveValueView::HPerS, "0.50h/s"},
        {"250", ImproveValueView::NONE, "250"},
        {"1234", ImproveValueView::NONE, "1.23K"},
        // A distance factor in metres, ten to the unit.
        {"1.05", ImproveValueView::M, "10.50m"},
        {"3", ImproveValueView::PersentPerM, "3%/m"},
    };
    for (const Case& c : cases) {
        const Engine::Decimal value = *Engine::Decimal::Parse(c.value);
        EXPECT_EQ(GameImproveItem::ValueText(value, c.view), c.text) << c.value << " " << ToString(c.view);
    }
}

// An item and an offer made by hand in the real scene.
struct Widgets : ::testing::Test {
    void SetUp() override { world.LoadMain(); }
    // Creates the object in the loaded scene, so it can be called only after SetUp has loaded that
    // scene.
    Engine::GameObject& Object(const std::string& name) { return world.Scene().CreateObject(name); }
    Engine::Text& Text(const std::string& name) { return Object(name).AddComponent<Engine::Text>(); }
    Testing::World world;
};

TEST_F(Widgets, AnItemAtItsBoundKeepsMaxAndItsLockWhateverTheWalletSays) {
    GameImproveItem& item = Object("Item").AddComponent<GameImproveItem>();
    GameImproveItem::Widgets w;
    w.currentImproveValue = &Text("Value");
    w.moneyNeedForUpgrade = &Text("Price");
    w.lockedImprove = &Object("Lock");
    w.coins = &Object("Icon");
    // The lock starts hidden, so finding it active later proves that the item itself switched it
    // on.
    w.lockedImprove->SetActive(false);
    item.SetWidgets(w, ImproveValueView::X);
    item.SetItem(Engine::Decimal(2), 1234.9f);
    EXPECT_EQ(w.currentImproveValue->Value(), "2x");
    EXPECT_EQ(w.moneyNeedForUpgrade->Value(), "1.23K");
    // From here the run's bound is set. Unlocking and a new price of 99 both arrive afterwards and
    // must change neither MAX nor the lock, and the coin icon stays hidden.
    item.TempMax();
    item.LockImprove(false);
    item.SetItem(Engine::Decimal(4), 99);
    EXPECT_EQ(w.moneyNeedForUpgrade->Value(), "MAX");
    EXPECT_TRUE(w.lockedImprove->ActiveSelf());
    EXPECT_FALSE(w.coins->ActiveSelf());
    // A new run clears the run's bound but not a permanent one.
    item.ResetMax();
    EXPECT_FALSE(item.IsTempMax());
    EXPECT_TRUE(w.coins->ActiveSelf());
    // With the bound cleared, the same price that was ignored above is written again.
    item.SetItem(Engine::Decimal(3), 99);
    EXPECT_EQ(w.moneyNeedForUpgrade->Value(), "99");
    // The permanent bound is set and then put through the same reset, which must leave it and the
    // hidden icon alone.
    item.SetMax();
    item.ResetMax();
    EXPECT_TRUE(item.IsMax());
    EXPECT_FALSE(w.coins->ActiveSelf());
}

TEST_F(Widgets, AnOfferWithoutAFillerShowsItsRowsAndNeverHidesOne) {
    MenuImproveUnlockItem& offer = Object("Offer").AddComponent<MenuImproveUnlockItem>();
    MenuImproveUnlockItem::Widgets w;
    // Three rows, hidden at first, so an active row can only have been shown by the offer.
    for (int r = 0; r < 3; ++r) {
        w.containers.push_back(&Object("Row"));
        w.containers.back()->SetActive(false);
    }
    Engine::Text& name = Text("Name");
    // The localized text is added to the object that already holds the Text, and the test reads
    // the finished name from that Text.
    w.nameTextLPM = &name.Owner().AddComponent<Engine::LocalizedText>();
    w.nameTextLPM->SetTerm("Unlock Offer");
    w.priceText = &Text("Price");
    w.locker = &Object("Locker");
    offer.SetWidgets(w);
    // An odd count, and no filler to show.
    offer.SetUnlock("Knockback", 400, 2, 3);
    EXPECT_EQ(name.Value(), "Unlock: Knockback");
    EXPECT_EQ(w.priceText->Value(), "400");
    EXPECT_TRUE(w.containers[0]->ActiveSelf());
    EXPECT_TRUE(w.containers[1]->ActiveSelf());
    EXPECT_FALSE(w.containers[2]->ActiveSelf());
    // The count drops from 2 to 1, yet the second row must remain visible, because a smaller count
    // does not hide a row shown before.
    offer.SetUnlock("Knockback", 800, 1, 2);
    EXPECT_TRUE(w.containers[1]->ActiveSelf());
    EXPECT_EQ(offer.MaxContainersCount(), 3);
    // The locker follows the flag directly: true shows it and false hides it.
    offer.CanBuy(true);
    EXPECT_TRUE(w.locker->ActiveSelf());
    offer.CanBuy(false);
    EXPECT_FALSE(w.locker->ActiveSelf());
}

} // namespace
} // namespace Game
