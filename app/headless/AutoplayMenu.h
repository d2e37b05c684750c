#pragma once

#include <array>
#include <cstdint>

#include "app/headless/Autoplay.h"
#include "game/flow/enums/Enums.h"

namespace Game {
class ActiveCardsController;
class CardsController;
class GameController;
class ImproveController;
} // namespace Game

// The bot's moves in the menu between runs, each through the menu's own actions as a player presses them:
// the rewards left open, the free loot, boxes, card slots, permanent upgrades and the difficulty.
namespace App::Bot {

// More steps than a visit to the menu can afford; it only keeps a fault from spinning for ever.
inline constexpr int MaxPurchasesPerVisit = 10000;
inline constexpr std::array<Game::ImproveType, 3> Panels{
    Game::ImproveType::Attack, Game::ImproveType::Defence, Game::ImproveType::Profit};

// The cheapest thing on offer: an item of a panel, or the panel's next tier (index -1).
struct Offer {
    Game::ImproveType panel = Game::ImproveType::NONE;
    int index = -1;
    int32_t price = 0;
};

// Reads through the tutorial window that shows, pressing its Next button until none is left to press,
// as a player who goes on at once. Gives the presses.
int AnswerTutorial(Game::GameController& game);
// Starts a run from the menu: with a new player's greeting up through its start control, which also puts
// the greeting away, otherwise through the menu's play action.
void StartRun(Game::GameController& game);
// Claims the reward panels left open (a completed chapter's, a box's, a simple reward) with their Back
// button, as a player does before going on: one left up covers what lies under it.
void ClaimRewardPanels(Game::GameController& game);
// Answers the rating question with its Back choice ("Later"), as a player who plays on.
void AnswerRateUs(Game::GameController& game);
// Claims every quest, the day's bonus, the five-day box and every achievement tier waiting, closing each
// reward as it shows. Gives the claims that paid.
int ClaimQuests(Game::GameController& game);
// Takes every free-loot slot on offer, in order, claiming each reward as it shows. Gives the slots taken.
int TakeFreeLoot(Game::GameController& game);
// Opens the boxes the keys pay for, or, richest first, those the bullets pay for beyond `reserve`, through
// the store's pop-up. Gives the boxes opened.
int OpenBoxes(Game::GameController& game, bool withBullets, int32_t reserve = 0);
// Fills the active slots with the strongest cards, buying the slot on sale for a waiting card.
void PlaceCards(Game::GameController& game, Game::ActiveCardsController& slots);
// The bullets kept back from boxes: a full revive's, and the slot on sale's while a card waits for it.
int32_t BulletsToKeep(const Game::CardsController& cards, const Game::ActiveCardsController& slots);
// Spends the banked coins on the cheapest step or tier on offer until nothing is affordable; gives the
// number bought.
int BuyPermanentUpgrades(Game::GameController& game);
// The arrows of the menu's difficulty, pressed until it shows the level asked for (0 leaves it).
void SetDifficulty(Game::GameController& game, int level);
// What the probe records of a banked run: the permanent steps and tiers owned, and the collection.
void CountOwned(const Game::ImproveController& improves, AutoplayRun& run);
void CountCards(const Game::CardsController& cards, const Game::ActiveCardsController& slots,
                AutoplayRun& run);

} // namespace App::Bot
