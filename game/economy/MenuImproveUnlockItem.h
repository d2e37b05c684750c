#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace Engine {
class GameObject;
class LocalizedText;
class Text;
} // namespace Engine

namespace Game {

// One panel's unlock offer in the upgrade menu, together with the panel's rows: the name and price of
// the next tier, the locker shown while it is out of reach, and the filler that completes a last row
// holding one item. The menu view (ImproveMenuUI) calls it.
class MenuImproveUnlockItem : public Engine::Component {
public:
    struct Widgets {
        std::vector<Engine::GameObject*> containers; // the panel's rows, in order
        Engine::LocalizedText* nameTextLPM = nullptr;
        Engine::Text* priceText = nullptr;
        Engine::GameObject* locker = nullptr;
        Engine::GameObject* costil = nullptr; // optional: a panel of even counts needs none
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }

    // The next tier's translated name and price; rows the tier adds become visible, never hidden.
    void SetUnlock(const std::string& nameText, int cost, int countOfContainersAfterUpgrade,
                   int containersCount);
    void CanBuy(bool isLocked);
    void UpdateName(const std::string& name);
    int MaxContainersCount() const { return static_cast<int>(_w.containers.size()); }

private:
    Widgets _w;
};

} // namespace Game
