#pragma once

#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

// Marks the active tab of the main menu's bottom bar.
class BottomPanelUI : public Engine::Component {
public:
    // One per tab, by MenuPanels; a short list or a missing one throws Engine::WiringError.
    void SetHighlights(std::vector<Engine::GameObject*> highlights);
    MenuPanels ActivePanel() const { return _activePanel; }

    void SetActiveMenuPanel(MenuPanels menuPanels);

private:
    std::vector<Engine::GameObject*> _acativePanels; // by MenuPanels
    MenuPanels _activePanel = MenuPanels::Battle;
};

} // namespace Game
