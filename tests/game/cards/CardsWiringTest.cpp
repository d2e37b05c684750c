/*
 * Checks that the reward and card controllers refuse incomplete links and name the one at fault.
 * The main scene supplies complete sets of widgets, entries and slots; the tests damage copies of
 * them and hand these to controllers created on the stack. Refusal means an Engine::WiringError,
 * for a null link as well as for a list of the wrong length or order.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/ActiveCard.h"
#include "game/cards/ActiveCardsController.h"
#include "game/cards/CardInCollection.h"
#include "game/cards/CardsController.h"
#include "game/cards/CardsUIController.h"
#include "game/flow/GameController.h"
#include "game/rewards/RewardController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "testing/MissingLinks.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::ExpectEachMissingLinkNamed;

// The real game scene gives the full sets; the components under test stand alone.
class CardsWiring : public ::testing::Test {
protected:
    CardsWiring() { world.LoadMain(); }
    Testing::World world;
};

TEST_F(CardsWiring, TheRewardPanelsNameTheMissingWidget) {
    using W = RewardController::Widgets;
    RewardController rewards;
    // The card list has two rows under one name: the first makes it one view short, the second
    // keeps its length and clears the view at index 2. Both the count and the single entries must
    // therefore be checked.
    ExpectEachMissingLinkNamed<W>(
        "RewardController", world.Game().RewardController()->GetWidgets(),
        [&rewards](const W& w) { rewards.SetWidgets(w); },
        {
            {"coinsBoxReward", [](W& w) { w.coinsBoxReward = nullptr; }},
            {"bulletsContainer", [](W& w) { w.bulletsContainer = nullptr; }},
            // A legendary box gives up to five cards: four views are too few.
            {"boxRewardCards", [](W& w) { w.boxRewardCards.pop_back(); }},
            {"boxRewardCards", [](W& w) { w.boxRewardCards.at(2) = nullptr; }},
            {"boxRewardOpenAmimation", [](W& w) { w.boxRewardOpenAmimation = nullptr; }},
            {"simpleRewardCount", [](W& w) { w.simpleRewardCount = nullptr; }},
        });
}

TEST_F(CardsWiring, TheCollectionAndTheSlotsNameWhatTheyLack) {
    CardsController& shipped = *world.Game().CardsController();
    std::vector<CardInCollection*> entries;
    // Collects the entries by type from 0 up to and including InstantKill, so the list is in card
    // order, which is the order SetLinks demands.
    for (int k = 0; k <= static_cast<int>(CardsType::InstantKill); ++k) {
        entries.push_back(&shipped.GetCardInCollection(static_cast<CardsType>(k)));
    }
    auto* slots = world.Scene().Find("CardPanel")->GetComponent<ActiveCardsController>();
    CardsController cards;
    struct Case {
        const char* what;
        std::vector<CardInCollection*> entries;
        ActiveCardsController* slots;
        const char* message;
    };
    std::vector<CardInCollection*> swapped = entries;
    // The swapped list keeps its length and has the same entries, so nothing but a check of each
    // entry's position can refuse it.
    std::swap(swapped[0], swapped[1]);
    std::vector<CardInCollection*> short_ = entries;
    short_.pop_back();
    const Case cases[] = {
        {"entries out of card order", swapped, slots, "CardsController is not wired: cardsInCollection"},
        {"an entry short", short_, slots, "CardsController is not wired: cardsInCollection"},
        {"no slots", entries, nullptr, "CardsController is not wired: activeCardsController"},
    };
    // The undamaged set is tried first. It shows that a refusal below comes from the one thing its
    // row changes.
    EXPECT_NO_THROW(cards.SetLinks(entries, slots));
    for (const Case& c : cases) {
        try {
            cards.SetLinks(c.entries, c.slots);
            ADD_FAILURE() << c.what << " was taken";
        } catch (const Engine::WiringError& e) {
            // Compares the whole message, so an additional or different link name fails as well.
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    std::vector<ActiveCard*> views;
    // Takes the views ActiveCard0 to ActiveCard3, a list that is too short for the controller.
    for (int i = 0; i < 4; ++i) {
        views.push_back(world.Scene().Find("ActiveCard" + std::to_string(i))->GetComponent<ActiveCard>());
    }
    ActiveCardsController standAlone;
    // A real UI controller is passed along, which leaves the number of views as the reason for the
    // refusal.
    auto* ui = world.Scene().Find("CardPanel")->GetComponent<CardsUIController>();
    try {
        standAlone.SetLinks(ui, views);
        ADD_FAILURE() << "four slots were taken";
    } catch (const Engine::WiringError& e) {
        EXPECT_EQ(std::string(e.what()), "ActiveCardsController is not wired: activeCards");
    }
}

} // namespace
} // namespace Game
