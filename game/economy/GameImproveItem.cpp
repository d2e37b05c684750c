/*
 * Draws one upgrade item: its value with a unit suffix, its caps price, its lock and its button.
 * SetWidgets has to run first, since the other setters use the stored widgets without checking
 * them. Two flags, one for a permanent and one for a temporary maximum, stop later price and lock
 * updates from overwriting the MAX look, while the value can still change. ResetMax lifts the
 * temporary one between runs.
 */
#include "game/economy/GameImproveItem.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "game/economy/Abbreviate.h"
#include "platform/GameObject.h"
#include "platform/SaturatingMath.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The price text of an item at its bound; the number icon goes with it.
constexpr std::string_view kMaxText = "MAX";
// The M form writes a distance factor in metres, ten to the unit.
const Engine::Decimal kMetresPerFactor(10);

// Indexed by kind, so the order must follow the numbers of ImproveAttack; the two tables below
// depend on their own enumerations in the same way.
constexpr std::array<std::string_view, 10> kAttackTerms{
    "Damage",         "Attack Speed", "Attack Distance", "Distance Damage",  "Critical Chance",
    "Critical Ratio", "Slow Chance",  "Slow Power",      "Knockback Chance", "Knockback Force"};
constexpr std::array<std::string_view, 6> kDefenceTerms{
    "Health", "Regeneration", "Damage Protection", "Decreased Damage", "Spiked Skin", "Vampirism"};
constexpr std::array<std::string_view, 4> kProfitTerms{"Caps Per 25 Enemies", "Caps Per Wave",
                                                       "Coins Per 25 Enemies", "Coins Per Wave"};

// A kind past the end gives an empty view, and so does a negative number cast to size_t, which
// becomes a huge index.
template <size_t N> std::string_view At(const std::array<std::string_view, N>& terms, size_t kind) {
    return kind < N ? terms[kind] : std::string_view();
}
} // namespace

std::string_view GameImproveItem::NameOf(ImproveType type, size_t kind) {
    switch (type) {
    case ImproveType::Attack:
        return ToString(static_cast<ImproveAttack>(kind));
    case ImproveType::Defence:
        return ToString(static_cast<ImproveDefence>(kind));
    case ImproveType::Profit:
        return ToString(static_cast<ImproveProfit>(kind));
    case ImproveType::NONE:
        break;
    }
    return {};
}

std::string_view GameImproveItem::NameTerm(ImproveType type, size_t kind) {
    switch (type) {
    case ImproveType::Attack:
        return At(kAttackTerms, kind);
    case ImproveType::Defence:
        return At(kDefenceTerms, kind);
    case ImproveType::Profit:
        return At(kProfitTerms, kind);
    case ImproveType::NONE:
        break;
    }
    return {};
}

void GameImproveItem::SetWidgets(const Widgets& widgets, ImproveValueView view) {
    Engine::RequireLinks("GameImproveItem", {{"currentImproveValue", widgets.currentImproveValue},
                                             {"moneyNeedForUpgrade", widgets.moneyNeedForUpgrade},
                                             {"lockedImprove", widgets.lockedImprove},
                                             {"coins", widgets.coins}});
    _w = widgets;
    _ImproveValueView = view;
}

std::string GameImproveItem::ValueText(const Engine::Decimal& value, ImproveValueView view) {
    switch (view) {
    case ImproveValueView::Persent:
        return Abbreviate::AbbreviateNumber(value, true) + "%";
    case ImproveValueView::X:
        return Abbreviate::AbbreviateNumber(value, true) + "x";
    case ImproveValueView::HPerS:
        return Abbreviate::AbbreviateNumber(value, true) + "h/s";
    case ImproveValueView::M:
        // Scaled before shortening, so the K limit applies to metres: a factor of 2.35 reads
        // 23.50m and one of 150 reads 1.50Km.
        return Abbreviate::AbbreviateNumber(value * kMetresPerFactor, true) + "m";
    case ImproveValueView::PersentPerM:
        return Abbreviate::AbbreviateNumber(value, true) + "%/m";
    case ImproveValueView::NONE:
        break;
    }
    return Abbreviate::AbbreviateNumber(value, true);
}

void GameImproveItem::SetItem(const Engine::Decimal& currentValue) {
    _w.currentImproveValue->SetText(ValueText(currentValue, _ImproveValueView));
}

void GameImproveItem::SetItem(const Engine::Decimal& currentValue, float needMoney) {
    SetItem(currentValue);
    // The price text must stay MAX here: a purchase that reaches the bound calls TempMax first and
    // SetItem afterwards.
    if (_isMax || _isTempMax) {
        return;
    }
    // Truncated as the price is a whole amount; the saturating ceiling of its floor keeps huge prices
    // inside 32 bits.
    const int32_t price = Engine::SaturatingCeilToInt32(std::trunc(needMoney));
    _w.moneyNeedForUpgrade->SetText(Abbreviate::AbbreviateNumber(price));
}

void GameImproveItem::LockImprove(bool isLocked) {
    // Keeps the lock and the disabled button that BaseSetMax set, even when
    // CheckAvailableGameImproves finds the stored price affordable.
    if (_isMax || _isTempMax) {
        return;
    }
    if (_w.lockedImprove->ActiveSelf() != isLocked) {
        _w.lockedImprove->SetActive(isLocked);
    }
    SetPressable(!isLocked);
}

void GameImproveItem::SetPressable(bool pressable) {
    // The item's own button, where the builder made the item on one: drawn dimmed while nothing can be
    // bought with it. A view alone (no button) has nothing to dim.
    if (auto* button = Owner().GetComponent<Engine::Button>()) {
        button->SetInteractable(pressable);
    }
}

void GameImproveItem::SetMax() {
    _isMax = true;
    BaseSetMax();
}

void GameImproveItem::TempMax() {
    _isTempMax = true;
    BaseSetMax();
}

// Writes the widgets directly because LockImprove returns early once either flag is set. The
// hidden coins icon also tells ResetMax that there is a maximum to undo.
void GameImproveItem::BaseSetMax() {
    _w.moneyNeedForUpgrade->SetText(kMaxText);
    _w.coins->SetActive(false);
    _w.lockedImprove->SetActive(true);
    SetPressable(false);
}

// Undoes a temporary maximum only; a visible coins icon means there is none. The MAX text and the
// lock stay until the next SetItem and LockImprove, which take effect again once _isTempMax is
// false.
void GameImproveItem::ResetMax() {
    if (_isMax || _w.coins->ActiveSelf()) {
        return;
    }
    _w.coins->SetActive(true);
    _isTempMax = false;
}

} // namespace Game
