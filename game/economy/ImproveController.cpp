/*
 * Rebuilds each upgrade's value and price by replaying its saved purchase count over the designer
 * data, then sells further steps and panel tiers for coins. Start fetches the other controllers
 * and runs Load, so the data and the menu view have to be set before it. A purchase advances base,
 * price and count, but only the count is saved, since the rest can be replayed. The result list is
 * base times card factor; SetImprovesForGame copies it into the run's list, which upgrades bought
 * in the run overwrite without touching the permanent one.
 */
#include "game/economy/ImproveController.h"

#include <algorithm>

#include "game/economy/GameImprovesController.h"
#include "game/economy/ImproveMenuUI.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/ui/AudioController.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/SaturatingMath.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// Attack, Defence and Profit have to be 0, 1 and 2: menu panel numbers are cast straight to
// ImproveType, and types are cast to indexes into _panels and the tiers. NONE is left out because
// it has no lists.
constexpr std::array<ImproveType, 3> kPanels{ImproveType::Attack, ImproveType::Defence, ImproveType::Profit};

std::string_view CountersKey(ImproveType type) {
    switch (type) {
    case ImproveType::Defence:
        return PrefsKeys::DefenceImprovesCountersString;
    case ImproveType::Profit:
        return PrefsKeys::ProfitImprovesCountersString;
    default:
        return PrefsKeys::AttackImprovesCountersString;
    }
}

bool IsPanel(ImproveType type) {
    return type == ImproveType::Attack || type == ImproveType::Defence || type == ImproveType::Profit;
}

} // namespace

// The link is required here because later calls use the pointer without a null test.
void ImproveController::SetImproveMenuUI(ImproveMenuUI* menu) {
    Engine::RequireLinks("ImproveController", {{"improveMenuUI", menu}});
    _improveMenuUI = menu;
}

void ImproveController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _gameImprovesController = _gameController->GameImprovesController();
    _moneyController = _gameController->MoneyController();
    _achievementsController = _gameController->AchievementsController();
    _dailyQuestController = _gameController->DailyQuestController();
    _audioController = _gameController->AudioController();
    // Load reads the profile and marks maxed kinds in the in-run controller, so it comes after the
    // pointers above are filled.
    Load();
    if (GetPlatform().HasLocalization()) {
        // The callback captures this, so the id is kept for OnDestroy to remove it.
        _languageListener =
            GetPlatform().GetLocalization().AddListener([this] { UpdateNamesForLocalization(); });
    }
}

void ImproveController::OnDestroy() {
    // 0 stands for no listener, as when the platform has no localization; clearing the id makes a
    // repeated call do nothing.
    if (_languageListener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_languageListener);
        _languageListener = 0;
    }
}

// The result indexes kindsShown and rowsShown. With four entries in kindsShown the last tier is 3,
// so a stored 5 gives 3.
int32_t ImproveController::Tier(ImproveType type) const {
    int32_t stored = 0;
    switch (type) {
    case ImproveType::Attack:
        stored = _prefsController->ImproveAttackIndex();
        break;
    case ImproveType::Defence:
        stored = _prefsController->ImproveDeffenceIndex();
        break;
    case ImproveType::Profit:
        stored = _prefsController->ImproveProfitIndex();
        break;
    case ImproveType::NONE:
        return 0;
    }
    // The profile's domain is wider than any panel; past the last tier every kind is shown anyway.
    return std::min(stored, _data.tiers[static_cast<size_t>(type)].LastTier());
}

// Changes the profile and no member, which lets it be const; redrawing the panel is left to the
// caller.
void ImproveController::SetTier(ImproveType type, int32_t tier) const {
    switch (type) {
    case ImproveType::Attack:
        _prefsController->SetImproveAttackIndex(tier);
        break;
    case ImproveType::Defence:
        _prefsController->SetImproveDeffenceIndex(tier);
        break;
    case ImproveType::Profit:
        _prefsController->SetImproveProfitIndex(tier);
        break;
    case ImproveType::NONE:
        break;
    }
}

std::vector<int32_t> ImproveController::ReadCounters(ImproveType type) const {
    return _prefsController->ReadIntListOfSize(CountersKey(type), _data.Of(type).size());
}

void ImproveController::Load() {
    for (ImproveType type : kPanels) {
        LoadPanel(type);
    }
    for (ImproveType type : kPanels) {
        const int32_t tier = Tier(type);
        const ImproveTiers& tiers = _data.tiers[static_cast<size_t>(type)];
        _improveMenuUI->SetImprovesInMenu(type, Of(type).result, Of(type).coins,
                                          tiers.kindsShown[static_cast<size_t>(tier)]);
        ShowOffer(type, tier);
    }
    // Runs once all panels are loaded, as it reads the price of every kind in them.
    CheckAvailableImproves();
}

// Replays the purchases through the same ValueStep and PriceStep as ImproveItem, so with unchanged
// data the rounding and the bound fall as they did at purchase. Base 5, step 0.5 and count 3 give
// 6.5. A first price of 5, start coefficient 4 and price step 2 take the price through 5, 10, 21
// and 36.
void ImproveController::LoadPanel(ImproveType type) {
    const std::vector<ImproveData>& assets = _data.Of(type);
    Panel& panel = Of(type);
    // The lists below grow by push_back, so a second load without this reset would append to the
    // old entries. Card factors go back to 1 as well and have to be applied again after a load.
    panel = Panel{};
    panel.counters = ReadCounters(type);
    panel.bonuses.assign(assets.size(), 1.0f);
    for (size_t i = 0; i < assets.size(); ++i) {
        const ImproveData& d = assets[i];
        panel.base.push_back(d.ImproveBase);
        // The first purchase costs the data's own price; the curve takes over with the first
        // PriceStep.
        panel.coins.push_back(static_cast<int32_t>(d.ImproveCoinsInMenuDefault));
        panel.coefficient.push_back(d.CoinsStartInMenu);
        bool atMax = false;
        for (int32_t n = 0; n < panel.counters[i]; ++n) {
            // The call stands left of the || so that it runs on each pass; the other way round,
            // the first true would skip the remaining steps.
            atMax = ValueStep(panel, i, d) || atMax;
            PriceStep(panel, i, d.CoinsStepInMenu);
        }
        if (atMax) {
            _improveMenuUI->SetMax(type, static_cast<int>(i));
            _gameImprovesController->SetMax(type, static_cast<int>(i));
        }
        // Appended here because UpdateResult assigns to an entry that must already exist.
        panel.result.push_back(Engine::Decimal::FromFloat(panel.base[i]) *
                               Engine::Decimal::FromFloat(panel.bonuses[i]));
    }
    // Gives the run's list its full size, so it can be indexed before the first
    // SetImprovesForGame.
    panel.inGame = panel.result;
}

// Adds one step to the base and clamps it to MaxValue, where 0 means no bound. Base 9.5 with step
// 1 and bound 10 would reach 10.5, so 10 is stored and true returned. The caller has to refresh
// the result afterwards.
bool ImproveController::ValueStep(Panel& panel, size_t index, const ImproveData& data) {
    const Engine::Decimal next = Engine::Decimal::FromFloat(panel.base[index]) +
                                 Engine::Decimal::FromFloat(data.ImproveCoefficientInMenu);
    if (data.MaxValue != 0 && next.ToFloat() >= data.MaxValue) {
        panel.base[index] = data.MaxValue;
        return true;
    }
    panel.base[index] = next.ToFloat();
    return false;
}

// Sets the price of the next purchase from the current coefficient, then advances the coefficient.
// With coefficient 4 and step 2 the price becomes 4 * 5 / 2 = 10 and the coefficient 6, so the
// following call gives 21.
void ImproveController::PriceStep(Panel& panel, size_t index, float step) {
    // The triangular number of the coefficient, in floats as the curve was tuned.
    const float x = panel.coefficient[index];
    panel.coins[index] = Engine::SaturatingCeilToInt32(x * (x + 1) * 0.5f);
    panel.coefficient[index] = x + step;
}

// Has to follow each change to base or bonuses, as the product is stored. The base itself stays
// free of the card factor, so a card's effect can be taken back without a division.
void ImproveController::UpdateResult(Panel& panel, size_t index) {
    panel.result[index] =
        Engine::Decimal::FromFloat(panel.base[index]) * Engine::Decimal::FromFloat(panel.bonuses[index]);
}

// There is one name fewer than there are tiers, so the last tier gives an empty name instead of
// reading past the end. Without localization the term itself is shown.
std::string ImproveController::UnlockName(ImproveType type, int32_t tier) const {
    const ImproveTiers& tiers = _data.tiers[static_cast<size_t>(type)];
    if (tier >= tiers.LastTier()) {
        return {};
    }
    const std::string& term = tiers.unlockNames[static_cast<size_t>(tier)];
    return GetPlatform().HasLocalization() ? GetPlatform().GetLocalization().Get(term) : term;
}

// The 0 at the last tier means no offer, not a free one, so callers that compare coins test
// LastTier() too.
int32_t ImproveController::UnlockPrice(ImproveType type, int32_t tier) const {
    const ImproveTiers& tiers = _data.tiers[static_cast<size_t>(type)];
    return tier < tiers.LastTier() ? tiers.unlockPrices[static_cast<size_t>(tier)] : 0;
}

// The tier indexes both lists directly, so it must already be in range: Load passes Tier(), and
// UnlockUpgrade passes tier + 1 only when tier is below the last.
void ImproveController::ShowOffer(ImproveType type, int32_t tier) {
    const ImproveTiers& tiers = _data.tiers[static_cast<size_t>(type)];
    const auto t = static_cast<size_t>(tier);
    _improveMenuUI->SetMenuImproveUpgradeItem(type, UnlockName(type, tier), UnlockPrice(type, tier), tier,
                                              tiers.rowsShown[t], tiers.kindsShown[t]);
}

// Sells one step of a kind in the open panel. A refused request returns before the sound and
// before any state changes.
void ImproveController::ImproveItem(int itemIndex) {
    const ImproveType type = _currentMenuImproveType;
    if (!IsPanel(type)) {
        return;
    }
    const std::vector<ImproveData>& assets = _data.Of(type);
    const int32_t shown = _data.tiers[static_cast<size_t>(type)].kindsShown[static_cast<size_t>(Tier(type))];
    // Only a kind on offer can be bought, and a value at its bound has nothing left to sell.
    if (itemIndex < 0 || itemIndex >= shown || static_cast<size_t>(itemIndex) >= assets.size()) {
        return;
    }
    const auto i = static_cast<size_t>(itemIndex);
    Panel& panel = Of(type);
    const ImproveData& d = assets[i];
    // ValueStep stores MaxValue itself at the bound, so this comparison needs no tolerance.
    if (d.MaxValue != 0 && panel.base[i] >= d.MaxValue) {
        return;
    }
    const int32_t price = panel.coins[i];
    if (_prefsController->Coins() < price) {
        return;
    }
    _audioController->PlayAudioClip(AudioClipTypes::Upgrade);
    // The coins and the purchase are one write: a crash between them would lose either.
    GetPlatform().Store().Atomically([&] {
        _moneyController->SetCoinsInMenu(-price, false);
        const bool atMax = ValueStep(panel, i, d);
        UpdateResult(panel, i);
        PriceStep(panel, i, d.CoinsStepInMenu);
        // Needs both the reduced coins and the new price. With 120 coins and a price of 55 rising
        // to 78, 65 remain: the old price would leave the item open, while 65 < 78 locks it.
        CheckAvailableImproves();
        _improveMenuUI->SetSingleImprove(type, itemIndex, panel.result[i], panel.coins[i]);
        if (atMax) {
            _improveMenuUI->SetMax(type, itemIndex);
            _gameImprovesController->SetMax(type, itemIndex);
        }
        // LoadPanel replays this count, so it must rise by one for each pair of value and price
        // steps.
        panel.counters[i] = Engine::SaturatingAdd(panel.counters[i], 1);
        _achievementsController->SetAchievementValue(AchievementType::Upgrade_N_Skills, 1, false);
        if (_dailyQuestController->HasDailyQuestType(DailyQuestType::Upgrade_1_Skill)) {
            _dailyQuestController->SetProgressDailyQuest(DailyQuestType::Upgrade_1_Skill, 1, false);
        }
        if (_dailyQuestController->HasDailyQuestType(DailyQuestType::Upgrade_3_Skills)) {
            _dailyQuestController->SetProgressDailyQuest(DailyQuestType::Upgrade_3_Skills, 1, false);
        }
        // Comes after the increment, so the saved list includes this purchase.
        SaveLists(type);
    });
}

// Buys the next tier of a panel, whether or not that panel is open. A bad panel number or too few
// coins buys nothing, but the locks are refreshed either way.
void ImproveController::UnlockUpgrade(int panel) {
    if (panel >= 0 && panel < static_cast<int>(kPanels.size())) {
        const auto type = static_cast<ImproveType>(panel);
        const int32_t tier = Tier(type);
        const ImproveTiers& tiers = _data.tiers[static_cast<size_t>(panel)];
        const int32_t price = UnlockPrice(type, tier);
        // The tier test keeps tier + 1 inside kindsShown and stops the last tier's price of 0 from
        // passing as affordable.
        if (tier < tiers.LastTier() && _prefsController->Coins() >= price) {
            _audioController->PlayAudioClip(AudioClipTypes::Upgrade);
            GetPlatform().Store().Atomically([&] {
                _moneyController->SetCoinsInMenu(-price, false);
                SetTier(type, tier + 1);
            });
            const Panel& p = Of(type);
            // Sends the panel again from the first kind, so that newly shown kinds get their value
            // and price and are switched on.
            _improveMenuUI->SetImprovesInMenu(type, p.result, p.coins,
                                              tiers.kindsShown[static_cast<size_t>(tier + 1)]);
            ShowOffer(type, tier + 1);
        }
    }
    CheckAvailableImproves();
}

void ImproveController::ChangeImprovePanel(int improvePanelNe) {
    if (improvePanelNe < 0 || improvePanelNe >= static_cast<int>(kPanels.size()) ||
        improvePanelNe == static_cast<int>(_currentMenuImproveType)) {
        return;
    }
    _audioController->UIClick();
    // Called before the field changes, since the view needs the panel being left as well as the
    // new one.
    _improveMenuUI->ChangeImprovePanel(static_cast<int>(_currentMenuImproveType), improvePanelNe);
    _currentMenuImproveType = static_cast<ImproveType>(improvePanelNe);
}

void ImproveController::UpdateImproveAfterActiveCard(ImproveType panelImproveType, int index, float value,
                                                     bool isAddBonuse) {
    if (!IsPanel(panelImproveType)) {
        return;
    }
    Panel& panel = Of(panelImproveType);
    if (index < 0 || static_cast<size_t>(index) >= panel.bonuses.size()) {
        return;
    }
    const auto i = static_cast<size_t>(index);
    panel.bonuses[i] = isAddBonuse ? value : 1.0f;
    UpdateResult(panel, i);
    _improveMenuUI->SetImproveAfterActiveCard(panelImproveType, index, panel.result[i]);
}

void ImproveController::SetImprovesForGame() {
    // Each run starts from the permanent values; purchases during the run change only these copies.
    for (Panel& panel : _panels) {
        panel.inGame = panel.result;
    }
    _gameImprovesController->SetImprovesValues(AttackImprovesInGame(), DefenceImprovesInGame(),
                                               ProfitImprovesInGame());
    const auto shown = [this](ImproveType type) {
        const ImproveTiers& tiers = _data.tiers[static_cast<size_t>(type)];
        const auto t = static_cast<size_t>(Tier(type));
        return std::pair{tiers.kindsShown[t], tiers.rowsShown[t]};
    };
    const auto [attackItems, attackRows] = shown(ImproveType::Attack);
    _gameImprovesController->SetAttackImprove(attackItems, attackRows);
    const auto [defenceItems, defenceRows] = shown(ImproveType::Defence);
    _gameImprovesController->SetDefense(defenceItems, defenceRows);
    const auto [profitItems, profitRows] = shown(ImproveType::Profit);
    _gameImprovesController->SetProfitImprove(profitItems, profitRows);
    _gameImprovesController->SetImprovesScrollUI(Tier(ImproveType::Attack), Tier(ImproveType::Defence),
                                                 Tier(ImproveType::Profit));
}

// Writes the run's copy only; the permanent result is copied over it when the next run starts. A
// bad type or index is ignored.
void ImproveController::SetUpgradeInGame(ImproveType panelImproveType, int improveIndex,
                                         const Engine::Decimal& improve) {
    if (!IsPanel(panelImproveType)) {
        return;
    }
    std::vector<Engine::Decimal>& values = Of(panelImproveType).inGame;
    if (improveIndex >= 0 && static_cast<size_t>(improveIndex) < values.size()) {
        values[static_cast<size_t>(improveIndex)] = improve;
    }
}

// Covers kinds not shown yet as well, so an item already has its lock state when a tier reveals
// it. A balance equal to the price is enough.
void ImproveController::CheckAvailableImproves() {
    const int32_t coins = _prefsController->Coins();
    for (ImproveType type : kPanels) {
        const Panel& panel = Of(type);
        for (size_t i = 0; i < _data.Of(type).size(); ++i) {
            _improveMenuUI->LockImprove(type, static_cast<int>(i), coins < panel.coins[i]);
        }
        const int32_t tier = Tier(type);
        // UnlockPrice is 0 on the last tier, so comparing coins alone would leave the offer open.
        const bool last = tier >= _data.tiers[static_cast<size_t>(type)].LastTier();
        _improveMenuUI->ChangeImproveUpdateState(type, last || coins < UnlockPrice(type, tier));
    }
}

// UnlockName looks the term up at each call, so no translated text is kept here. A panel on its
// last tier sends an empty name.
void ImproveController::UpdateNamesForLocalization() {
    _improveMenuUI->UpdateNamesForLoc(UnlockName(ImproveType::Attack, Tier(ImproveType::Attack)),
                                      UnlockName(ImproveType::Defence, Tier(ImproveType::Defence)),
                                      UnlockName(ImproveType::Profit, Tier(ImproveType::Profit)));
}

// NONE is dropped here because CountersKey would map it to the attack list.
void ImproveController::SaveLists(ImproveType improveType) {
    if (IsPanel(improveType)) {
        _prefsController->WriteIntList(CountersKey(improveType), Of(improveType).counters);
    }
}

} // namespace Game
