/*
 * Holds each card's level and spare copies in two arrays indexed by the card's type number, and
 * turns opened boxes into changes of them. Start loads both from the profile and opens the
 * unlocked entries. A box then runs from OpenBox through its draws to AddOrUnlockCard, which
 * changes the arrays, refreshes the collection entry, updates the slot holding the card, shows the
 * reward and saves. The entries repeat the level as stars, and draws read their HasMaxLevel, so
 * RefreshEntry must follow each level change.
 */
#include "game/cards/CardsController.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "game/cards/ActiveCardsController.h"
#include "game/cards/CardInCollection.h"
#include "game/cards/InfoCard.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/rewards/RewardController.h"
#include "game/ui/Sprites.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/SaturatingMath.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// The draws of each box, in order, compared "at most" with the box's one random number, so the outcomes
// nest: a box that gives a rarer card gives every commoner one too.
constexpr std::array<CardsController::BoxDraw, 2> kSilverDraws{{{Rarity::C, 0.9f}, {Rarity::B, 0.4f}}};
// With 0.3 a golden box tries for a C, a B and an A card; with 0.04 it tries for an S card as
// well.
constexpr std::array<CardsController::BoxDraw, 4> kGoldenDraws{
    {{Rarity::C, 1}, {Rarity::B, 0.7f}, {Rarity::A, 0.35f}, {Rarity::S, 0.05f}}};
constexpr std::array<CardsController::BoxDraw, 4> kLegendaryDraws{
    {{Rarity::C, 1}, {Rarity::B, 1}, {Rarity::A, 0.7f}, {Rarity::S, 0.25f}}};
// This is compared with the same number as the draws, so an extra new card only comes when the A
// draw, at 0.7, has also been made.
constexpr float kLegendaryNewCard = 0.5f;

// The lines of the info pop-up: the card's own level in white, the others grey.
const Engine::Color kCurrentLevelColor{1, 1, 1, 1};
const Engine::Color kOtherLevelColor{0.5f, 0.5f, 0.5f, 1};

} // namespace

void CardsController::SetLinks(std::vector<CardInCollection*> cardsInCollection,
                               ActiveCardsController* activeCardsController) {
    bool entries = cardsInCollection.size() == CardsCount;
    for (size_t i = 0; entries && i < cardsInCollection.size(); ++i) {
        // Entry i is the card of type i: every lookup goes by the type's number.
        entries = cardsInCollection[i] != nullptr &&
                  cardsInCollection[i]->CardsData().CardsType() == static_cast<CardsType>(i);
    }
    Engine::RequireLinks("CardsController", {{"cardsInCollection", entries ? this : nullptr},
                                             {"activeCardsController", activeCardsController}});
    _cardsInCollection = std::move(cardsInCollection);
    _activeCardsController = activeCardsController;
    _cardLevel.fill(Locked);
    _currentCardsCountInLevel.fill(0);
}

void CardsController::Start() {
    _gameController = &GameController::Require();
    _rewardController = _gameController->RewardController();
    _achievementsController = _gameController->AchievementsController();
    _prefsController = _gameController->PrefsController();
    _analyticsManager = _gameController->AnalyticsManager();
    SetDictionaries();
    if (GetPlatform().HasLocalization()) {
        // The listener captures `this`, so OnDestroy has to remove it before the object is gone.
        // An id of 0 means that none was added.
        _languageListener = GetPlatform().GetLocalization().AddListener([this] {
            UpdateCardsName();
            _activeCardsController->UpdateCardsName();
        });
    }
}

void CardsController::OnDestroy() {
    if (_languageListener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_languageListener);
        _languageListener = 0;
    }
}

// Guards the array lookups: types also come from the profile and from casts of plain ints, and one
// out of range must not become an index.
bool CardsController::IsCard(CardsType cardsType) {
    return cardsType >= CardsType::Attack && cardsType <= CardsType::InstantKill;
}

int32_t CardsController::Need(int32_t level) const {
    // Locked is below zero and reads the entry for level 0; a level past the end reads the last
    // one.
    return NeedCardsForUpgrade[static_cast<size_t>(std::clamp(level, 0, MaxLevel))];
}

int32_t CardsController::CardLevel(CardsType cardsType) const {
    return IsCard(cardsType) ? _cardLevel[Slot(cardsType)] : Locked;
}

int32_t CardsController::CurrentCardsCountInLevel(CardsType cardsType) const {
    return IsCard(cardsType) ? _currentCardsCountInLevel[Slot(cardsType)] : 0;
}

void CardsController::SetDictionaries() {
    // The maps are read by card, not by position: a hand-edited profile may list them in any order.
    _cardLevel.fill(Locked);
    _currentCardsCountInLevel.fill(0);
    // If a card is listed twice, the later entry wins; one that is not listed stays locked.
    for (const auto& [type, level] : _prefsController->ReadCardMap(PrefsKeys::CardLevelString)) {
        if (!IsCard(type)) {
            continue;
        }
        int32_t used = level;
        if (used > MaxLevel) {
            Engine::Log::Current().Errorf("Profile key \"{}\" card \"{}\" holds level {}, above {}; using {}",
                                          PrefsKeys::CardLevelString, ToString(type), level, MaxLevel,
                                          MaxLevel);
            used = MaxLevel;
        }
        _cardLevel[Slot(type)] = used;
    }
    for (const auto& [type, count] :
         _prefsController->ReadCardMap(PrefsKeys::CurrentCardsCountInLevelString)) {
        if (IsCard(type)) {
            _currentCardsCountInLevel[Slot(type)] = count;
        }
    }
    // This waits until both maps are read, because an entry's progress shows the level's need and
    // the count together.
    for (size_t k = 0; k < CardsCount; ++k) {
        if (_cardLevel[k] != Locked) {
            _cardsInCollection[k]->OpenCard();
            RefreshEntry(static_cast<CardsType>(k));
        }
    }
}

void CardsController::SaveCardsDictionary() {
    CardMap levels;
    CardMap counts;
    for (size_t k = 0; k < CardsCount; ++k) {
        levels.emplace_back(static_cast<CardsType>(k), _cardLevel[k]);
        counts.emplace_back(static_cast<CardsType>(k), _currentCardsCountInLevel[k]);
    }
    _prefsController->WriteCardMap(PrefsKeys::CardLevelString, levels);
    _prefsController->WriteCardMap(PrefsKeys::CurrentCardsCountInLevelString, counts);
}

void CardsController::RefreshEntry(CardsType cardsType) {
    const size_t k = Slot(cardsType);
    // Stars are the level plus one: level 0 shows one star and level 5 all six.
    _cardsInCollection[k]->AddNewCardInCollection(_currentCardsCountInLevel[k], Need(_cardLevel[k]),
                                                  _cardLevel[k] + 1);
}

bool CardsController::HasActiveCard(CardsType cardsType) const {
    return _activeCardsController->HasCurrentType(cardsType);
}

float CardsController::GetCardVelue(CardsType cardsType) const {
    if (!IsCard(cardsType)) {
        return 0;
    }
    const int32_t level = _cardLevel[Slot(cardsType)];
    // Only cards in a slot are asked for, and a slot never holds a locked card; a locked one acts not at all.
    if (level < 0) {
        return 0;
    }
    return _cardsInCollection[Slot(cardsType)]->CardsData().CardsLevelValues()[static_cast<size_t>(level)];
}

std::string CardsController::CardIcon(CardsType cardsType) const {
    return Sprites::CardIconSprite(cardsType);
}

CardInCollection& CardsController::GetCardInCollection(CardsType cardsType) const {
    // A type that is no card falls back to Attack, so the reference is valid but the card is not
    // the one asked for.
    return *_cardsInCollection[Slot(IsCard(cardsType) ? cardsType : CardsType::Attack)];
}

void CardsController::OpenBox(BoxType boxType) {
    // One number decides all the draws of the box. Which card of a rarity comes out is a separate
    // random pick in OpenNewCard.
    OpenBoxWith(boxType, GetScene().GetRandom().Value());
}

void CardsController::OpenBoxWith(BoxType boxType, float randomIndexForBox) {
    _randomIndexForBox = randomIndexForBox;
    const float r = randomIndexForBox;
    // A legendary box at 0.2 makes all four draws and then unlocks a new card, five cards at most;
    // at 0.6 it makes the C, B and A draws only.
    for (const BoxDraw& draw : BoxDraws(boxType)) {
        if (r <= draw.chance) {
            OpenNewCard(draw.rarity);
        }
    }
    if (r <= NewCardChance(boxType)) {
        // Running after the draws, this passes over cards they have just unlocked.
        CheckForNewCard();
    }
}

std::span<const CardsController::BoxDraw> CardsController::BoxDraws(BoxType boxType) {
    // The spans point at arrays with static storage, so they stay valid after the return.
    switch (boxType) {
    case BoxType::SilverBox:
        return kSilverDraws;
    case BoxType::GoldenBox:
        return kGoldenDraws;
    case BoxType::LegendaryBox:
        return kLegendaryDraws;
    }
    return {};
}

float CardsController::NewCardChance(BoxType boxType) {
    return boxType == BoxType::LegendaryBox ? kLegendaryNewCard : 0;
}

bool CardsController::HasCardForOpen(Rarity rarity) const {
    return std::any_of(_cardsInCollection.begin(), _cardsInCollection.end(),
                       [rarity](const CardInCollection* card) {
                           // A locked entry has never been refreshed, so HasMaxLevel is still
                           // false and it counts as available.
                           return card->CardsData().CardRarity() == rarity && !card->HasMaxLevel();
                       });
}

void CardsController::OpenNewCard(Rarity rarity) {
    // When every card of the rarity is at the top level the draw gives nothing. Without this check
    // the pick below would index an empty list.
    if (!HasCardForOpen(rarity)) {
        return;
    }
    for (const CardInCollection* card : _cardsInCollection) {
        // Locked cards are drawn too: that is how a box unlocks one.
        if (card->CardsData().CardRarity() == rarity && !card->HasMaxLevel()) {
            _cardsWithTheSameRarity.push_back(card->CardsData().CardsType());
        }
    }
    const int32_t i = GetScene().GetRandom().Range(0, static_cast<int32_t>(_cardsWithTheSameRarity.size()));
    _newCard = _cardsWithTheSameRarity[static_cast<size_t>(i)];
    // The list is a member, so leftovers would mix this rarity into the next draw.
    _cardsWithTheSameRarity.clear();
    AddOrUnlockCard(_newCard);
}

void CardsController::AddOrUnlockCard(CardsType cardType) {
    if (!IsCard(cardType)) {
        return;
    }
    const size_t t = Slot(cardType);
    CardInCollection& entry = *_cardsInCollection[t];
    if (_cardLevel[t] == Locked) {
        // The unlocking copy opens level 0 and does not count towards it.
        _cardLevel[t] = 0;
        entry.OpenCard();
        RefreshEntry(cardType);
        _rewardController->SetRewardCard(entry, true);
        _achievementsController->SetAchievementValue(AchievementType::Unlock_N_Cards, 1, false);
    } else {
        // The entry is handed over before the count and level change, so it still holds the old
        // progress.
        _rewardController->SetRewardCardAnimation(entry);
        _currentCardsCountInLevel[t] = Engine::SaturatingAdd(_currentCardsCountInLevel[t], 1);
        // These figures are taken before the level-up, so with a need of 4 the fourth copy is
        // reported as 4 of 4, not as 0 of the next need.
        _rewardController->SetCardsCurrentMaxForAnimation(_currentCardsCountInLevel[t], Need(_cardLevel[t]));
        // One level at most per copy; the last level takes no more.
        if (_cardLevel[t] < MaxLevel && _currentCardsCountInLevel[t] >= Need(_cardLevel[t])) {
            // Copies beyond the need carry over: with a need of 4 and 6 copies, 2 remain at the
            // new level.
            _currentCardsCountInLevel[t] -= Need(_cardLevel[t]);
            _cardLevel[t] += 1;
        }
        RefreshEntry(cardType);
        // The slot copies its stars from the entry, so this must come after RefreshEntry.
        _activeCardsController->UpdateActiveCard(cardType, entry);
    }
    _rewardController->OpenRewardCard();
    SaveCardsDictionary();
}

// Unlocks the locked card with the lowest type number, whatever its rarity; with none left it does
// nothing.
void CardsController::CheckForNewCard() {
    for (size_t k = 0; k < CardsCount; ++k) {
        if (_cardLevel[k] == Locked) {
            AddOrUnlockCard(static_cast<CardsType>(k));
            return;
        }
    }
}

void CardsController::AddCardToActiveCard(int cardType) {
    const auto type = static_cast<CardsType>(cardType);
    // Only an unlocked card goes into a slot, and only once.
    if (!IsCard(type) || _cardLevel[Slot(type)] == Locked || _activeCardsController->HasCurrentType(type)) {
        return;
    }
    _activeCardsController->AddCard(*_cardsInCollection[Slot(type)]);
}

void CardsController::SetInfoCard(int cardIndex, std::span<Engine::Text* const> levels,
                                  Engine::Text* cardInfo, InfoCard& infoCard) {
    const auto type = static_cast<CardsType>(cardIndex);
    if (!IsCard(type)) {
        return;
    }
    const CardInCollection& entry = *_cardsInCollection[Slot(type)];
    const CardsData& data = entry.CardsData();
    Engine::Localization* loc = GetPlatform().HasLocalization() ? &GetPlatform().GetLocalization() : nullptr;
    const auto translate = [loc](const std::string& term) { return loc != nullptr ? loc->Get(term) : term; };
    cardInfo->SetText(translate(data.CardInfoLoc()));
    const std::string unit = translate(data.CardInfoDescribeEnd());
    const std::string line = translate("Card Level Line");
    const int32_t level = _cardLevel[Slot(type)];
    for (size_t i = 0; i < levels.size() && i < CardsData::LevelCount; ++i) {
        const std::string value = fmt::format("{:.2f}", data.CardsLevelValues()[i]) + unit;
        const Engine::Localization::Parameters parameters{{"LEVEL", std::to_string(i + 1)}, {"VALUE", value}};
        levels[i]->SetText(loc != nullptr ? loc->Fill(line, parameters)
                                          : "Lv. " + std::to_string(i + 1) + "   " + value);
        // Levels count from 0 and the lines from 1, so level 2 lights the line that reads 3. A
        // locked card matches no line.
        if (static_cast<int32_t>(i) == level) {
            levels[i]->SetColor(kCurrentLevelColor);
        } else if (levels[i]->GetColor() == kCurrentLevelColor) {
            // Only a line still white from an earlier card turns grey; a line of another colour
            // keeps it.
            levels[i]->SetColor(kOtherLevelColor);
        }
    }
    infoCard.SetCard(entry, false);
}

void CardsController::UpdateCardsName() {
    for (CardInCollection* card : _cardsInCollection) {
        card->UpdateCardName();
    }
}

} // namespace Game
