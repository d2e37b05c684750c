/*
 * Passes upgrade values, prices, locks and tier offers to the widgets of three panels and switches
 * the visible panel. SetWidgets must run before the other calls, which use the stored links
 * directly. Calls for a single item go through Item(), which turns a bad panel or index into null,
 * and the call then does nothing. What to show and what to lock is decided by the caller.
 */
#include "game/economy/ImproveMenuUI.h"

#include <cstddef>

#include "game/economy/GameImproveItem.h"
#include "game/economy/MenuImproveUnlockItem.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
bool IsPanel(ImproveType type) {
    return type == ImproveType::Attack || type == ImproveType::Defence || type == ImproveType::Profit;
}
bool IsPanel(int panel) {
    return panel >= 0 && panel < 3;
}
} // namespace

void ImproveMenuUI::SetWidgets(Widgets widgets) {
    // All links are checked before the set is stored, because later methods dereference the
    // offers, canvases and marks without a test.
    for (size_t panel = 0; panel < 3; ++panel) {
        Engine::RequireLinks("ImproveMenuUI",
                             {{"menuImproveUnlockItems", widgets.menuImproveUnlockItems[panel]},
                              {"improvesCanvases", widgets.improvesCanvases[panel]},
                              {"tabMarks", widgets.tabMarks[panel]}});
        for (GameImproveItem* item : widgets.items[panel]) {
            Engine::RequireLinks("ImproveMenuUI", {{"items", item}});
        }
    }
    _w = std::move(widgets);
}

// The index is checked against the panel's own list, as panels may hold different numbers of
// items.
GameImproveItem* ImproveMenuUI::Item(ImproveType type, int index) const {
    if (!IsPanel(type)) {
        return nullptr;
    }
    const auto& items = _w.items[static_cast<size_t>(type)];
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)]
                                                                   : nullptr;
}

// Fills the first improvesCount items and switches them on. The lists may be longer: with 10
// values and a count of 4, items 0 to 3 are drawn and the rest are left as they are, not hidden.
void ImproveMenuUI::SetImprovesInMenu(ImproveType panelImproveType,
                                      const std::vector<Engine::Decimal>& improve,
                                      const std::vector<int32_t>& improveMoney, int improvesCount) {
    for (int i = 0; i < improvesCount && static_cast<size_t>(i) < improve.size() &&
                    static_cast<size_t>(i) < improveMoney.size();
         ++i) {
        if (GameImproveItem* item = Item(panelImproveType, i)) {
            item->SetItem(improve[static_cast<size_t>(i)],
                          static_cast<float>(improveMoney[static_cast<size_t>(i)]));
            item->Owner().SetActive(true);
        }
    }
}

// Here improveCost carries the kind's value and improveMoney the price of its next step.
void ImproveMenuUI::SetSingleImprove(ImproveType panelImproveType, int itemIndex,
                                     const Engine::Decimal& improveCost, int improveMoney) {
    if (GameImproveItem* item = Item(panelImproveType, itemIndex)) {
        item->SetItem(improveCost, static_cast<float>(improveMoney));
    }
}

void ImproveMenuUI::SetImproveAfterActiveCard(ImproveType panelImproveType, int index,
                                              const Engine::Decimal& value) {
    if (GameImproveItem* item = Item(panelImproveType, index)) {
        // Only the value is passed, since a card factor does not change the price.
        item->SetItem(value);
    }
}

void ImproveMenuUI::LockImprove(ImproveType improveType, int index, bool isLocked) {
    if (GameImproveItem* item = Item(improveType, index)) {
        item->LockImprove(isLocked);
    }
}

void ImproveMenuUI::SetMax(ImproveType improveType, int index) {
    if (GameImproveItem* item = Item(improveType, index)) {
        item->SetMax();
    }
}

void ImproveMenuUI::SetMenuImproveUpgradeItem(ImproveType panelImproveType, const std::string& name, int cost,
                                              int index, int countOfContainers, int countOfImproves) {
    if (!IsPanel(panelImproveType)) {
        return;
    }
    MenuImproveUnlockItem& offer = *_w.menuImproveUnlockItems[static_cast<size_t>(panelImproveType)];
    offer.SetUnlock(name, cost, countOfContainers, countOfImproves);
    // The last tier has as many rows as tiers: nothing is left to unlock.
    if (index + 1 >= offer.MaxContainersCount()) {
        offer.Owner().SetActive(false);
    }
}

// isLocked is true when the unlock cannot be bought, for lack of coins or because the panel is on
// its last tier.
void ImproveMenuUI::ChangeImproveUpdateState(ImproveType improveType, bool isLocked) {
    if (IsPanel(improveType)) {
        _w.menuImproveUnlockItems[static_cast<size_t>(improveType)]->CanBuy(isLocked);
    }
}

// Positions 0, 1 and 2 are attack, defence and profit, matching the ImproveType casts used for the
// other widgets.
void ImproveMenuUI::UpdateNamesForLoc(const std::string& nameAttak, const std::string& nameDefense,
                                      const std::string& nameProfit) {
    _w.menuImproveUnlockItems[0]->UpdateName(nameAttak);
    _w.menuImproveUnlockItems[1]->UpdateName(nameDefense);
    _w.menuImproveUnlockItems[2]->UpdateName(nameProfit);
}

// Both numbers are checked before anything is switched, so a bad one cannot leave the menu with no
// open panel. The old panel goes off before the new one goes on, so equal numbers would still end
// with that panel showing.
void ImproveMenuUI::ChangeImprovePanel(int prev, int next) {
    if (!IsPanel(prev) || !IsPanel(next)) {
        return;
    }
    _w.improvesCanvases[static_cast<size_t>(prev)]->SetEnabled(false);
    _w.improvesCanvases[static_cast<size_t>(next)]->SetEnabled(true);
    _w.tabMarks[static_cast<size_t>(prev)]->SetActive(false);
    _w.tabMarks[static_cast<size_t>(next)]->SetActive(true);
    _currentPanel = static_cast<ImproveType>(next);
}

} // namespace Game
