/*
 * Runs the upgrades bought with caps during a battle, from the start of a run through each
 * purchase to the restoring of an interrupted run. Values, prices, price coefficients and purchase
 * counts sit in parallel lists, one set per panel, indexed by kind. SetImproveData must come
 * before SetWidgets, which checks sizes against it, and Start must have fetched the other
 * controllers before SetImprovesValues begins a run. A purchase and the replay of a saved run go
 * through the same ValueStep and PriceStep, so equal counts lead to equal values and prices.
 */
#include "game/economy/GameImprovesController.h"

#include <string_view>

#include "game/battle/CharacterController.h"
#include "game/economy/GameImproveItem.h"
#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/AudioController.h"
#include "game/ui/TutorialController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaturatingMath.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// The position here must equal the enumerator's number: SetWidgets indexes the widget arrays by
// position, other methods by the cast type, and the header's accessors by the literals 0, 1 and 2.
constexpr std::array<ImproveType, 3> kPanels{ImproveType::Attack, ImproveType::Defence, ImproveType::Profit};
// The defence panel's odd count at which its last row needs the filler.
constexpr int kDefenceItemsWithFiller = 5;
// From this tier a panel's rows outgrow the bottom bar and scroll.
constexpr int kScrollingTier = 2;

// Keeps NONE, or a number cast from outside the enumeration, from being used as an index into the
// three-element arrays.
bool IsPanel(ImproveType type) {
    return type == ImproveType::Attack || type == ImproveType::Defence || type == ImproveType::Profit;
}

// The two kinds that the difficulty's coin multiplier scales, both in their starting value and in
// every later step.
bool IsCoinsProfit(ImproveType type, size_t index) {
    return type == ImproveType::Profit && (index == static_cast<size_t>(ImproveProfit::CoinsPer25Enemies) ||
                                           index == static_cast<size_t>(ImproveProfit::CoinsPerWave));
}

std::string_view SavedKey(ImproveType type) {
    switch (type) {
    case ImproveType::Defence:
        return PrefsKeys::InGameDefenceImprovesCountersString;
    case ImproveType::Profit:
        return PrefsKeys::InGameProfitImprovesCountersString;
    default:
        return PrefsKeys::InGameAttackImprovesCountersString;
    }
}

} // namespace

// Reads the expected sizes from _data, so with the catalogue not yet set it would expect empty
// panels.
void GameImprovesController::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("GameImprovesController", {{"whiteQuad", widgets.whiteQuad}});
    for (size_t panel = 0; panel < kPanels.size(); ++panel) {
        Engine::RequireLinks("GameImprovesController", {{"canvases", widgets.canvases[panel]},
                                                        {"tabMarks", widgets.tabMarks[panel]},
                                                        {"fitters", widgets.fitters[panel]},
                                                        {"scrolls", widgets.scrolls[panel]}});
        // An item per kind of the data and the rows that hold them, two to a row.
        const size_t kinds = _data.Of(kPanels[panel]).size();
        // Division rounded up, so an odd last item gets its own row: with two to a row, 5 kinds
        // need (5 + 2 - 1) / 2 = 3 rows.
        const size_t rows = (kinds + kImproveItemsPerRow - 1) / kImproveItemsPerRow;
        const bool itemsFull = widgets.items[panel].size() == kinds;
        const bool rowsFull = widgets.containers[panel].size() == rows;
        // A list of the wrong length is passed as a null link, so that one check covers both a
        // missing and a miscounted list.
        Engine::RequireLinks("GameImprovesController",
                             {{"items", itemsFull ? &widgets.items[panel] : nullptr},
                              {"containers", rowsFull ? &widgets.containers[panel] : nullptr}});
        for (GameImproveItem* item : widgets.items[panel]) {
            Engine::RequireLinks("GameImprovesController", {{"items", item}});
        }
        for (Engine::GameObject* row : widgets.containers[panel]) {
            Engine::RequireLinks("GameImprovesController", {{"containers", row}});
        }
    }
    _w = std::move(widgets);
}

void GameImprovesController::SetImproveData(const ImproveCatalogue& data) {
    _data = data;
    for (ImproveType type : kPanels) {
        // One zero per kind, so the count lists already match the panels in length before the
        // first run.
        _counters[static_cast<size_t>(type)].assign(_data.Of(type).size(), 0);
    }
}

void GameImprovesController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _improveController = _gameController->ImproveController();
    _moneyController = _gameController->MoneyController();
    _audioController = _gameController->AudioController();
    _tutorialController = _gameController->TutorialController();
    _difficultyManager = _gameController->DifficultyManager();
    _characterController = _gameController->CharacterController();
}

// Gives null for a type that is no panel and for an index out of range; callers rely on this as
// their bounds check. The sign is tested before the cast, which would turn -1 into a huge index.
GameImproveItem* GameImprovesController::Item(ImproveType type, int index) const {
    if (!IsPanel(type)) {
        return nullptr;
    }
    const auto& items = _w.items[static_cast<size_t>(type)];
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)]
                                                                   : nullptr;
}

// Puts prices, coefficients and counts back to the catalogue's starting numbers and lifts
// temporary maximums. The replay of a saved run has to start from exactly this state, or its steps
// would be added to those of the previous run.
void GameImprovesController::ResetPanels() {
    for (ImproveType type : kPanels) {
        const auto p = static_cast<size_t>(type);
        const std::vector<ImproveData>& assets = _data.Of(type);
        _caps[p].clear();
        _capsCoefficient[p].clear();
        for (const ImproveData& d : assets) {
            _caps[p].push_back(static_cast<int32_t>(d.ImprovesCapsInGame));
            _capsCoefficient[p].push_back(d.CapsCoefficientInGame);
        }
        _counters[p].assign(assets.size(), 0);
        for (GameImproveItem* item : _w.items[p]) {
            item->ResetMax();
        }
    }
}

void GameImprovesController::SetImprovesValues(std::vector<Engine::Decimal>& attackImproves,
                                               std::vector<Engine::Decimal>& defenceImproves,
                                               std::vector<Engine::Decimal>& profitImproves) {
    ResetPanels();
    // Keeps pointers to the caller's lists, not copies: purchases write straight into them, so
    // they must outlive their use here.
    _values = {&attackImproves, &defenceImproves, &profitImproves};
    // The difficulty pays its coin multiplier through the run's coin income.
    const Engine::Decimal multy(_difficultyManager->GetCoinsMulty());
    // Multiplies in place, so the caller must pass the lists with unmultiplied coin values at each
    // run start. This also has to precede the replay below, whose steps are already scaled by
    // ValueStep.
    for (ImproveProfit kind : {ImproveProfit::CoinsPer25Enemies, ImproveProfit::CoinsPerWave}) {
        const auto i = static_cast<size_t>(kind);
        if (i < profitImproves.size()) {
            profitImproves[i] = profitImproves[i] * multy;
        }
    }
    if (!_prefsController->IsRunCompleted()) {
        SetValuesIfRunNotCompleted();
    }
}

// Reveals the first items and rows of a panel and hides none. It stops early at a missing item or
// when the values run out, so a count larger than the panel is harmless to the loop.
void GameImprovesController::Show(ImproveType type, int items, int rows) {
    const auto p = static_cast<size_t>(type);
    const std::vector<Engine::Decimal>& values = *_values[p];
    for (int i = 0; i < items; ++i) {
        GameImproveItem* item = Item(type, i);
        if (item == nullptr || static_cast<size_t>(i) >= values.size()) {
            break;
        }
        // The price passes through a float: one saturated at 2147483647 becomes 2147483648, which
        // SetItem brings back into the 32-bit range.
        item->SetItem(values[static_cast<size_t>(i)], static_cast<float>(_caps[p][static_cast<size_t>(i)]));
        item->Owner().SetActive(true);
    }
    const auto& rowsOf = _w.containers[p];
    for (size_t r = 0; r < rowsOf.size() && static_cast<int>(r) < rows; ++r) {
        rowsOf[r]->SetActive(true);
    }
    // Comes last, after the items and rows of this call have been switched on.
    _w.fitters[p]->Refresh();
}

void GameImprovesController::SetAttackImprove(int improveItemsShouldBe, int improveContainersShouldBe) {
    Show(ImproveType::Attack, improveItemsShouldBe, improveContainersShouldBe);
}

void GameImprovesController::SetDefense(int improveItemsShouldBe, int improveContainersShouldBe) {
    // With no defence items the rows, the fitter and the filler are all left as they are.
    if (improveItemsShouldBe <= 0) {
        return;
    }
    Show(ImproveType::Defence, improveItemsShouldBe, improveContainersShouldBe);
    if (improveItemsShouldBe == kDefenceItemsWithFiller) {
        _w.whiteQuad->SetActive(true);
    }
}

void GameImprovesController::SetProfitImprove(int improveItemsShouldBe, int improveContainersShouldBe) {
    Show(ImproveType::Profit, improveItemsShouldBe, improveContainersShouldBe);
}

void GameImprovesController::SetImprovesScrollUI(int attackIndex, int defenceIndex, int profitIndex) {
    const std::array<int, 3> tiers{attackIndex, defenceIndex, profitIndex};
    for (size_t p = 0; p < tiers.size(); ++p) {
        // Scrolling is only switched on here; a later call with a lower tier does not switch it
        // off.
        if (tiers[p] >= kScrollingTier && !_w.scrolls[p]->Enabled()) {
            _w.scrolls[p]->SetEnabled(true);
        }
    }
}

void GameImprovesController::OpenImproveCanvas(int canvasIndex) {
    // A tap on the tab already open ends here too, without a click sound. It must not go on: the
    // mark and canvas would be switched off and on again for nothing.
    if (canvasIndex < 0 || canvasIndex >= static_cast<int>(kPanels.size()) ||
        canvasIndex == static_cast<int>(_panelImproveType)) {
        return;
    }
    _audioController->UIClick();
    _w.canvases[static_cast<size_t>(_panelImproveType)]->SetEnabled(false);
    _w.canvases[static_cast<size_t>(canvasIndex)]->SetEnabled(true);
    _w.tabMarks[static_cast<size_t>(_panelImproveType)]->SetActive(false);
    _w.tabMarks[static_cast<size_t>(canvasIndex)]->SetActive(true);
    // Changed last, because the lines above still need the old panel to switch off its canvas and
    // mark. From here on SetImprove sells from the new panel.
    _panelImproveType = static_cast<ImproveType>(canvasIndex);
}

// Adds one purchase to the value and caps it at MaxValue, where 0 means no bound. With a value of
// 9.5, a step of 1 and a bound of 10, the sum 10.5 is cut to 10, the item is marked as at its
// maximum and the result is true; landing exactly on the bound counts as well. The index is not
// checked here, so callers must have tested it against both the catalogue and the values.
bool GameImprovesController::ValueStep(ImproveType type, size_t index) {
    const auto p = static_cast<size_t>(type);
    const ImproveData& d = _data.Of(type)[index];
    float step = d.ImproveCoefficientInGame;
    // The starting value was multiplied at the run's start, so the step must be too. With a base
    // of 2, a step of 1 and a multiplier of 3, the value goes from 6 to 9, which is (2 + 1) * 3.
    if (IsCoinsProfit(type, index)) {
        step *= static_cast<float>(_difficultyManager->GetCoinsMulty());
    }
    std::vector<Engine::Decimal>& values = *_values[p];
    const Engine::Decimal next = values[index] + Engine::Decimal::FromFloat(step);
    if (d.MaxValue != 0 && next.ToFloat() >= d.MaxValue) {
        values[index] = Engine::Decimal::FromFloat(d.MaxValue);
        TempMax(type, static_cast<int>(index));
        return true;
    }
    values[index] = next;
    return false;
}

void GameImprovesController::PriceStep(ImproveType type, size_t index) {
    const auto p = static_cast<size_t>(type);
    // The triangular number of the coefficient, in floats as the curve was tuned.
    const float x = _capsCoefficient[p][index];
    // Rounded up to whole caps: a coefficient of 3 gives 3 * 4 / 2 = 6, and 2.5 gives 4.375, so 5.
    // The first price of a run does not come from this formula but from ImprovesCapsInGame.
    _caps[p][index] = Engine::SaturatingCeilToInt32(x * (x + 1) * 0.5f);
    // The coefficient advances only after the price is computed, so the first purchase prices the
    // next one with the catalogue's own coefficient.
    _capsCoefficient[p][index] = x + _data.Of(type)[index].CapsStepsInGame;
}

// Passes on the two kinds the character has to be told about; for other kinds it does nothing.
// SetNewHealth is given no value, and both callers store the new one and hand it to
// SetUpgradeInGame before coming here.
void GameImprovesController::FollowUp(ImproveType type, size_t index) {
    if (type == ImproveType::Attack && index == static_cast<size_t>(ImproveAttack::AttackDistance)) {
        _characterController->UpgradeDistance(AttackImprovesInGame()[index].ToFloat());
    } else if (type == ImproveType::Defence && index == static_cast<size_t>(ImproveDefence::Health)) {
        _characterController->SetNewHealth();
    }
}

// Sells one step of an item in the open panel. All checks come before the payment, so a refused
// tap changes neither caps nor values.
void GameImprovesController::SetImprove(int improveIndex) {
    // Items take caps only while the run is being played: not under the end panel or after the death.
    if (_gameController->GameState() != GameState::Play) {
        return;
    }
    const ImproveType type = _panelImproveType;
    const auto p = static_cast<size_t>(type);
    GameImproveItem* item = Item(type, improveIndex);
    // A non-null item already proves that the index is not negative, which makes the casts valid.
    // The price and value lists are tested separately because their lengths are not tied to the
    // item list here.
    if (item == nullptr || static_cast<size_t>(improveIndex) >= _caps[p].size() ||
        static_cast<size_t>(improveIndex) >= _values[p]->size()) {
        return;
    }
    // A value at its bound has nothing left to sell.
    if (item->IsMax() || item->IsTempMax()) {
        return;
    }
    const auto i = static_cast<size_t>(improveIndex);
    // Copied before PriceStep overwrites the entry with the price of the next purchase.
    const int32_t price = _caps[p][i];
    // A player with exactly the price can buy.
    if (_moneyController->CapsCount() < price) {
        return;
    }
    _audioController->PlayAudioClip(AudioClipTypes::Coins);
    _moneyController->SetCapsInGame(-price, MoneyTextAnimation::Simple, false);
    // The result can be ignored: on reaching the bound, ValueStep has already marked the item
    // through TempMax, and SetItem below then leaves the price text alone.
    ValueStep(type, i);
    PriceStep(type, i);
    item->SetItem((*_values[p])[i], static_cast<float>(_caps[p][i]));
    _improveController->SetUpgradeInGame(type, improveIndex, (*_values[p])[i]);
    // Needs both the reduced caps and the new price, so it follows the payment and PriceStep.
    // Every panel is checked, since the spent caps may put items elsewhere out of reach.
    CheckAvailableGameImproves();
    _counters[p][i] = Engine::SaturatingAdd(_counters[p][i], 1);
    FollowUp(type, i);
}

// Compares the caps with each stored price, on closed panels as well as the open one. It has to be
// called again whenever caps or prices change, because nothing here watches them. Items at a
// maximum are passed along too and ignore the call themselves.
void GameImprovesController::CheckAvailableGameImproves() {
    const int32_t caps = _moneyController->CapsCount();
    for (ImproveType type : kPanels) {
        const auto p = static_cast<size_t>(type);
        for (size_t i = 0; i < _caps[p].size(); ++i) {
            if (caps < _caps[p][i]) {
                LockImprove(type, static_cast<int>(i), true);
                continue;
            }
            LockImprove(type, static_cast<int>(i), false);
            // The window in view first: the profile read behind the flag is a store query per item.
            if (_tutorialController->CurrentTutorialType() == TutorialType::Caps &&
                _prefsController->IsTutorialInGameActive()) {
                _tutorialController->ShowNextTutorInGame(TutorialType::ImproveItems);
            }
        }
    }
}

// An index or type without an item is ignored, here and in the two methods below.
void GameImprovesController::SetMax(ImproveType improveType, int index) {
    if (GameImproveItem* item = Item(improveType, index)) {
        item->SetMax();
    }
}

void GameImprovesController::TempMax(ImproveType improveType, int index) {
    if (GameImproveItem* item = Item(improveType, index)) {
        item->TempMax();
    }
}

void GameImprovesController::LockImprove(ImproveType improveType, int index, bool isLocked) {
    if (GameImproveItem* item = Item(improveType, index)) {
        item->LockImprove(isLocked);
    }
}

std::vector<int32_t> GameImprovesController::Saved(ImproveType type) const {
    return _prefsController->ReadIntListOfSize(SavedKey(type), _data.Of(type).size());
}

std::vector<int32_t> GameImprovesController::GetAttackImprovesInGameSaved() const {
    return Saved(ImproveType::Attack);
}

std::vector<int32_t> GameImprovesController::GetDefenceImprovesInGameSaved() const {
    return Saved(ImproveType::Defence);
}

std::vector<int32_t> GameImprovesController::GetProfitImprovesInGameSaved() const {
    return Saved(ImproveType::Profit);
}

// Rebuilds an interrupted run by replaying its purchases: a saved count of 3 takes three value
// steps and three price steps from the starting numbers. No caps are paid and the counts are not
// raised again. It relies on ResetPanels and the coin multiplier having been applied first.
void GameImprovesController::SetValuesIfRunNotCompleted() {
    // Listed in panel order, since the loops below index the counts by type.
    _counters = {GetAttackImprovesInGameSaved(), GetDefenceImprovesInGameSaved(),
                 GetProfitImprovesInGameSaved()};
    for (ImproveType type : kPanels) {
        const auto p = static_cast<size_t>(type);
        for (size_t i = 0; i < _counters[p].size() && i < _values[p]->size(); ++i) {
            for (int32_t n = 0; n < _counters[p][i]; ++n) {
                const bool atMax = ValueStep(type, i);
                // Runs before the test for the bound, as in SetImprove, so the last replayed
                // purchase raises the price as well.
                PriceStep(type, i);
                // A run sells nothing past the bound, so a longer count is a damaged profile.
                if (atMax) {
                    break;
                }
            }
            if (GameImproveItem* item = Item(type, static_cast<int>(i))) {
                item->SetItem((*_values[p])[i], static_cast<float>(_caps[p][i]));
            }
            // Reached for kinds with a count of zero as well, so the improve controller gets the
            // value of each kind covered by the loop.
            _improveController->SetUpgradeInGame(type, static_cast<int>(i), (*_values[p])[i]);
        }
        // Once per panel, after all its purchases are replayed, so the character receives the
        // final distance instead of every step in between. Profit has no follow-up.
        if (type == ImproveType::Attack) {
            FollowUp(type, static_cast<size_t>(ImproveAttack::AttackDistance));
        } else if (type == ImproveType::Defence) {
            FollowUp(type, static_cast<size_t>(ImproveDefence::Health));
        }
    }
    // Locks depend on the restored prices, so they are settled after all three panels.
    CheckAvailableGameImproves();
}

} // namespace Game
