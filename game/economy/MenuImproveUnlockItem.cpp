#include "game/economy/MenuImproveUnlockItem.h"

#include <cstddef>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void MenuImproveUnlockItem::SetWidgets(Widgets widgets) {
    Engine::RequireLinks(
        "MenuImproveUnlockItem",
        {{"nameTextLPM", widgets.nameTextLPM}, {"priceText", widgets.priceText}, {"locker", widgets.locker}});
    for (Engine::GameObject* row : widgets.containers) {
        Engine::RequireLinks("MenuImproveUnlockItem", {{"containers", row}});
    }
    _w = std::move(widgets);
}

void MenuImproveUnlockItem::SetUnlock(const std::string& nameText, int cost,
                                      int countOfContainersAfterUpgrade, int containersCount) {
    UpdateName(nameText);
    _w.priceText->SetText(std::to_string(cost));
    // The filler is optional by design: only a panel that can show an odd count has one.
    if (_w.costil != nullptr && _w.costil->ActiveSelf()) {
        _w.costil->SetActive(false);
    }
    for (size_t i = 0; i < _w.containers.size() && static_cast<int>(i) < countOfContainersAfterUpgrade; ++i) {
        if (_w.containers[i]->ActiveSelf()) {
            continue;
        }
        if (containersCount % 2 != 0 && _w.costil != nullptr) {
            _w.costil->SetActive(true);
        }
        _w.containers[i]->SetActive(true);
    }
}

void MenuImproveUnlockItem::CanBuy(bool isLocked) {
    if (_w.locker->ActiveSelf() != isLocked) {
        _w.locker->SetActive(isLocked);
    }
    // The offer's own button, where the builder made it on one, is drawn dimmed while out of reach.
    if (auto* button = Owner().GetComponent<Engine::Button>()) {
        button->SetInteractable(!isLocked);
    }
}

void MenuImproveUnlockItem::UpdateName(const std::string& name) {
    _w.nameTextLPM->SetParameter("VALUE", name);
}

} // namespace Game
