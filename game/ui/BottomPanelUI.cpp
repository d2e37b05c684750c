#include "game/ui/BottomPanelUI.h"

#include "platform/GameObject.h"

namespace Game {

void BottomPanelUI::SetActiveMenuPanel(MenuPanels menuPanels) {
    auto highlight = [this](MenuPanels panel) -> Engine::GameObject* {
        const auto index = static_cast<size_t>(panel);
        return index < _acativePanels.size() ? _acativePanels[index] : nullptr;
    };
    if (Engine::GameObject* old = highlight(_activePanel)) {
        old->SetActive(false);
    }
    _activePanel = menuPanels;
    if (Engine::GameObject* now = highlight(_activePanel)) {
        now->SetActive(true);
    }
}

} // namespace Game
