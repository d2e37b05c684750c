#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Decimal.h"

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

namespace Game {

class GameImproveItem;
class MenuImproveUnlockItem;

// The upgrade tab of the main menu: one of the three panels at a time, each with its items (value and
// coin price) in rows and its unlock offer. It only shows what the permanent upgrades (ImproveController)
// decide; every operation given NONE does nothing.
class ImproveMenuUI : public Engine::Component {
public:
    struct Widgets {
        std::array<std::vector<GameImproveItem*>, 3> items; // by ImproveType, each in kind order
        std::array<MenuImproveUnlockItem*, 3> menuImproveUnlockItems{};
        std::array<Engine::Canvas*, 3> improvesCanvases{};
        std::array<Engine::GameObject*, 3> tabMarks{}; // the mark under the open panel's tab
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }
    ImproveType CurrentPanel() const { return _currentPanel; }
    void SetCurrentPanel(ImproveType panel) { _currentPanel = panel; }

    // Items: the first improvesCount show value and price and become visible; later ones keep their state.
    void SetImprovesInMenu(ImproveType panelImproveType, const std::vector<Engine::Decimal>& improve,
                           const std::vector<int32_t>& improveMoney, int improvesCount);
    void SetSingleImprove(ImproveType panelImproveType, int itemIndex, const Engine::Decimal& improveCost,
                          int improveMoney);
    void SetImproveAfterActiveCard(ImproveType panelImproveType, int index, const Engine::Decimal& value);
    void LockImprove(ImproveType improveType, int index, bool isLocked);
    void SetMax(ImproveType improveType, int index);

    // Offers: index is the panel's tier; at the last tier the offer is hidden.
    void SetMenuImproveUpgradeItem(ImproveType panelImproveType, const std::string& name, int cost, int index,
                                   int countOfContainers, int countOfImproves);
    void ChangeImproveUpdateState(ImproveType improveType, bool isLocked);
    void UpdateNamesForLoc(const std::string& nameAttak, const std::string& nameDefense,
                           const std::string& nameProfit);

    void ChangeImprovePanel(int prev, int next);

private:
    GameImproveItem* Item(ImproveType type, int index) const;

    Widgets _w;
    ImproveType _currentPanel = ImproveType::Attack;
};

} // namespace Game
