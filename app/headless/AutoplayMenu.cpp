#include "app/headless/AutoplayMenu.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "game/cards/ActiveCardsController.h"
#include "game/cards/CardInCollection.h"
#include "game/cards/CardsController.h"
#include "game/economy/ImproveController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/rewards/LootSearchingController.h"
#include "game/rewards/StoreController.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace App::Bot {

namespace {

constexpr int MaxDifficultyPresses = 10; // more than the arrows' whole range

// The button under `at` that the Back key stands for, if any.
Engine::Button* BackButton(Engine::Transform& at) {
    const Engine::Shortcut* key = at.Owner().GetComponent<Engine::Shortcut>();
    Engine::Button* button = at.Owner().GetComponent<Engine::Button>();
    if (key != nullptr && key->Key() == Engine::ShortcutKey::Back && button != nullptr) {
        return button;
    }
    for (Engine::Transform* child : at.Children()) {
        if (Engine::Button* found = BackButton(*child)) {
            return found;
        }
    }
    return nullptr;
}

// How much a card is worth to the bot: rarity first, then level; locked cards are worth nothing.
int CardWorth(const Game::CardsController& cards, Game::CardsType type) {
    const int32_t level = cards.CardLevel(type);
    if (level < 0) {
        return -1;
    }
    return static_cast<int>(cards.GetCardInCollection(type).CardsData().CardRarity()) * 10 + level;
}

} // namespace

// Spends the banked coins as a thrifty player would, through the menu's own actions: the cheapest step
// or tier on offer, again and again, until nothing left is affordable. Gives the number bought.
int BuyPermanentUpgrades(Game::GameController& game) {
    Game::ImproveController& improves = *game.ImproveController();
    const Game::PrefsController& prefs = *game.PrefsController();
    const Game::ImproveCatalogue& data = improves.Data();
    int bought = 0;
    for (int n = 0; n < MaxPurchasesPerVisit; ++n) {
        std::optional<Offer> best;
        const auto consider = [&best](Offer offer) {
            if (!best || offer.price < best->price) {
                best = offer;
            }
        };
        for (Game::ImproveType panel : Panels) {
            const auto p = static_cast<size_t>(panel);
            const int32_t tier = improves.Tier(panel);
            const Game::ImproveTiers& tiers = data.tiers[p];
            if (tier < tiers.LastTier()) {
                consider({panel, -1, tiers.unlockPrices[static_cast<size_t>(tier)]});
            }
            const std::vector<Game::ImproveData>& assets = data.Of(panel);
            for (int i = 0; i < tiers.kindsShown[static_cast<size_t>(tier)]; ++i) {
                const Game::ImproveData& d = assets[static_cast<size_t>(i)];
                const bool atMax = d.MaxValue != 0 && improves.Results(panel)[static_cast<size_t>(i)] >=
                                                          Engine::Decimal::FromFloat(d.MaxValue);
                if (!atMax) {
                    consider({panel, i, improves.Prices(panel)[static_cast<size_t>(i)]});
                }
            }
        }
        const int32_t coins = prefs.Coins();
        if (!best || best->price > coins) {
            break;
        }
        improves.ChangeImprovePanel(static_cast<int>(best->panel));
        if (best->index < 0) {
            improves.UnlockUpgrade(static_cast<int>(best->panel));
        } else {
            improves.ImproveItem(best->index);
        }
        if (prefs.Coins() >= coins) {
            break; // refused: the offer was not what the menu sells
        }
        ++bought;
    }
    return bought;
}

// Claims the reward panels left open in the menu (a completed chapter's, a box's) with their Back
// button, as a player does before the next run: one left up covers the battle's pop-ups and swallows
// the revive offer's clicks.
void ClaimRewardPanels(Game::GameController& game) {
    for (Engine::Canvas* canvas : game.UIController()->GetWidgets().rewardCanvases) {
        if (canvas->Enabled()) {
            if (Engine::Button* claim = BackButton(canvas->Owner().GetTransform())) {
                claim->Click();
            }
        }
    }
}

void AnswerRateUs(Game::GameController& game) {
    const Engine::Canvas* question = game.UIController()->GetWidgets().interactiveCanvases.at(
        static_cast<size_t>(Game::InteractivePanels::RateUs));
    if (question->Enabled()) {
        if (Engine::Button* later = BackButton(question->Owner().GetTransform())) {
            later->Click();
        }
    }
}

int ClaimQuests(Game::GameController& game) {
    Game::DailyQuestController& quests = *game.DailyQuestController();
    Game::AchievementsController& achievements = *game.AchievementsController();
    const Game::PrefsController& prefs = *game.PrefsController();
    int paid = 0;
    // A claim with nothing waiting does nothing; one that pays moves a currency or a key.
    const auto claim = [&](const auto& press) {
        const int64_t before = static_cast<int64_t>(prefs.Coins()) + prefs.Bullets() + prefs.PinkKey();
        press();
        ClaimRewardPanels(game);
        paid += static_cast<int64_t>(prefs.Coins()) + prefs.Bullets() + prefs.PinkKey() != before ? 1 : 0;
    };
    for (int row = 0; row < 3; ++row) {
        claim([&] { quests.ClaimReward(row); });
    }
    claim([&] { quests.ClaimAllDailyQuests(); });
    claim([&] { quests.ClaimPinkChess(); });
    for (int a = 0; a <= static_cast<int>(Game::AchievementType::Watch_N_Videos); ++a) {
        claim([&] { achievements.ClaimAchievementReward(a); });
    }
    return paid;
}

// Takes every free-loot slot on offer, in order, claiming each reward as it shows. Gives the slots taken.
int TakeFreeLoot(Game::GameController& game) {
    Game::LootSearchingController& loot = *game.LootSearchingController();
    const Game::PrefsController& prefs = *game.PrefsController();
    int taken = 0;
    for (int32_t next = prefs.LootSearchingAvailableIndex();
         next < static_cast<int32_t>(Game::LootSearchingController::kSlots);
         next = prefs.LootSearchingAvailableIndex()) {
        loot.CheckGetLoot(next);
        ClaimRewardPanels(game);
        if (prefs.LootSearchingAvailableIndex() == next) {
            break; // refused: nothing more to take until the wait is over
        }
        ++taken;
    }
    return taken;
}

// Opens the boxes the keys pay for, or, richest first, those the bullets pay for beyond `reserve`, through
// the store's pop-up as a player does. Gives the boxes opened.
int OpenBoxes(Game::GameController& game, bool withBullets, int32_t reserve) {
    Game::StoreController& store = *game.StoreController();
    const Game::PrefsController& prefs = *game.PrefsController();
    int opened = 0;
    const auto open = [&](Game::BoxType box) {
        const int32_t bullets = prefs.Bullets();
        const int32_t keys = prefs.SilverKey() + prefs.GoldKey() + prefs.PinkKey();
        store.OpenBoxPopUp(static_cast<int>(box));
        store.OpenBox();
        // A refused purchase leaves the pop-up up; a player closes it.
        game.UIController()->ActiveBoxPopUp(false);
        ClaimRewardPanels(game);
        const bool paid =
            prefs.Bullets() != bullets || prefs.SilverKey() + prefs.GoldKey() + prefs.PinkKey() != keys;
        opened += paid ? 1 : 0;
        return paid;
    };
    for (int n = 0; !withBullets && n < MaxPurchasesPerVisit; ++n) {
        bool any = false;
        for (Game::BoxType box :
             {Game::BoxType::LegendaryBox, Game::BoxType::GoldenBox, Game::BoxType::SilverBox}) {
            if (store.HasKeyForBox(box)) {
                any = open(box) || any;
            }
        }
        if (!any) {
            break;
        }
    }
    for (int n = 0; withBullets && n < MaxPurchasesPerVisit; ++n) {
        const int32_t spare = prefs.Bullets() - reserve;
        bool bought = false;
        for (Game::BoxType box :
             {Game::BoxType::LegendaryBox, Game::BoxType::GoldenBox, Game::BoxType::SilverBox}) {
            if (store.BoxPrices()[static_cast<size_t>(box)] <= spare) {
                bought = open(box);
                break;
            }
        }
        if (!bought) {
            break;
        }
    }
    return opened;
}

// Fills the active slots with the strongest cards: buys the slot on sale when the bullets beyond a full
// revive's price pay for it and a card is waiting for it, puts the best unplaced cards into the empty
// slots and swaps out a weaker card for a stronger one, through the cards screen's own actions.
void PlaceCards(Game::GameController& game, Game::ActiveCardsController& slots) {
    Game::CardsController& cards = *game.CardsController();
    const Game::PrefsController& prefs = *game.PrefsController();
    const auto& states = slots.CellStates();
    const auto& placed = slots.ActiveCardsType();
    std::vector<Game::CardsType> waiting; // unlocked and not in a slot, best first
    for (int t = 0; t < static_cast<int>(Game::CardsType::NONE); ++t) {
        const auto type = static_cast<Game::CardsType>(t);
        if (cards.CardLevel(type) >= 0 && !slots.HasCurrentType(type)) {
            waiting.push_back(type);
        }
    }
    std::stable_sort(waiting.begin(), waiting.end(), [&cards](Game::CardsType a, Game::CardsType b) {
        return CardWorth(cards, a) > CardWorth(cards, b);
    });
    const auto count = [&states](Game::CellStateForActiveCards state) {
        return std::count(states.begin(), states.end(), state);
    };
    for (size_t i = 0; i < states.size(); ++i) {
        const auto bought = count(Game::CellStateForActiveCards::Empty);
        if (states[i] == Game::CellStateForActiveCards::RedyForBy &&
            static_cast<size_t>(bought) < waiting.size() &&
            prefs.Bullets() - Game::GameController::FullReviveBullets >=
                Game::ActiveCardsController::CellPriceForUnlock[i]) {
            slots.UnlockCell(static_cast<int>(i));
        }
    }
    size_t next = 0;
    for (size_t i = 0; i < states.size() && next < waiting.size(); ++i) {
        if (states[i] == Game::CellStateForActiveCards::Empty) {
            cards.AddCardToActiveCard(static_cast<int>(waiting[next++]));
        }
    }
    for (size_t i = 0; i < states.size() && next < waiting.size(); ++i) {
        if (states[i] == Game::CellStateForActiveCards::Active &&
            CardWorth(cards, placed[i]) < CardWorth(cards, waiting[next])) {
            slots.RemoveCard(static_cast<int>(i));
            cards.AddCardToActiveCard(static_cast<int>(waiting[next++]));
        }
    }
}

// The bullets the bot keeps back from boxes: a full revive's, and the price of the slot on sale while a
// card waits for a slot.
int32_t BulletsToKeep(const Game::CardsController& cards, const Game::ActiveCardsController& slots) {
    int32_t keep = Game::GameController::FullReviveBullets;
    const auto& states = slots.CellStates();
    const auto empty = std::count(states.begin(), states.end(), Game::CellStateForActiveCards::Empty);
    int waiting = 0;
    for (int t = 0; t < static_cast<int>(Game::CardsType::NONE); ++t) {
        const auto type = static_cast<Game::CardsType>(t);
        waiting += cards.CardLevel(type) >= 0 && !slots.HasCurrentType(type) ? 1 : 0;
    }
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i] == Game::CellStateForActiveCards::RedyForBy && waiting > empty) {
            keep += Game::ActiveCardsController::CellPriceForUnlock[i];
        }
    }
    return keep;
}

// The collection as the probe records it after a run.
void CountCards(const Game::CardsController& cards, const Game::ActiveCardsController& slots,
                AutoplayRun& run) {
    run.cardsUnlocked = 0;
    run.cardStars = 0;
    for (int t = 0; t < static_cast<int>(Game::CardsType::NONE); ++t) {
        const int32_t level = cards.CardLevel(static_cast<Game::CardsType>(t));
        if (level >= 0) {
            ++run.cardsUnlocked;
            run.cardStars += level + 1;
        }
    }
    run.activeCards = slots.CardsCount();
}

// The arrows of the menu's difficulty, pressed until it shows the level asked for.
void SetDifficulty(Game::GameController& game, int level) {
    Game::DifficultyManager* difficulty = game.DifficultyManager();
    if (level <= 0 || difficulty == nullptr) {
        return;
    }
    for (int i = 0; i < MaxDifficultyPresses && difficulty->DifficultyLevel() < level; ++i) {
        difficulty->IncreaseDifficulty();
    }
    for (int i = 0; i < MaxDifficultyPresses && difficulty->DifficultyLevel() > level; ++i) {
        difficulty->DecreaseDifficulty();
    }
}

// The permanent steps and tiers owned, over all panels.
void CountOwned(const Game::ImproveController& improves, AutoplayRun& run) {
    run.upgradesOwned = 0;
    run.tiersOwned = 0;
    for (Game::ImproveType panel : Panels) {
        for (int32_t n : improves.Counters(panel)) {
            run.upgradesOwned += n;
        }
        run.tiersOwned += improves.Tier(panel);
    }
}

int AnswerTutorial(Game::GameController& game) {
    // Next sits on the tutorial layer, so with that layer's canvas off no window shows and no press can
    // reach it: asking the button would walk the screen for covers on every frame of a battle.
    if (!game.UIController()->GetWidgets().tutorial.canvas->Enabled()) {
        return 0;
    }
    const Game::TutorialController::Widgets& w = game.TutorialController()->GetWidgets();
    int presses = 0;
    // Every step's Next leads to one more window at most, so the walk ends within the steps.
    while (presses < static_cast<int>(Game::TutorialController::kSteps) &&
           w.nextButton->Owner().ActiveInHierarchy() && w.nextButton->Click()) {
        ++presses;
    }
    return presses;
}

void StartRun(Game::GameController& game) {
    Engine::GameObject& greeting = *game.TutorialController()->GetWidgets().startButton;
    if (greeting.ActiveInHierarchy() && greeting.GetComponent<Engine::Button>()->Click()) {
        return;
    }
    game.StartGame();
}

} // namespace App::Bot
