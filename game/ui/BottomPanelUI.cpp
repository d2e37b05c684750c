/*
 * Keeps one tab highlight lit at a time, using the MenuPanels value as the index.
 */
#include "game/ui/BottomPanelUI.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Wiring.h"

namespace Game {

void BottomPanelUI::SetHighlights(std::vector<Engine::GameObject*> highlights) {
    // One highlight for every tab, in the order of MenuPanels.
    const bool complete = highlights.size() == static_cast<size_t>(MenuPanels::Survivors) + 1 &&
                          std::find(highlights.begin(), highlights.end(), nullptr) == highlights.end();
    // A wrong count or a null entry is passed on as a missing link, so one check covers both.
    Engine::RequireLinks("BottomPanelUI", {{"highlights", complete ? &highlights : nullptr}});
    _acativePanels = std::move(highlights);
}

void BottomPanelUI::SetActiveMenuPanel(MenuPanels menuPanels) {
    // The old highlight goes off before the new one comes on, so choosing the current tab again
    // leaves it lit. Until SetHighlights has filled the list, at() throws.
    _acativePanels.at(static_cast<size_t>(_activePanel))->SetActive(false);
    _activePanel = menuPanels;
    _acativePanels.at(static_cast<size_t>(_activePanel))->SetActive(true);
}

} // namespace Game
