#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Decimal.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Game {

// The view of one upgrade item, in the battle's panels and in the upgrade menu alike: the value in the
// item's display form, the price with its icon, the lock shown while the price is out of reach, and
// "MAX" once the value is at its bound, for good (SetMax) or for this run (TempMax). The upgrade
// controllers write it; the item's button is wired by the scene builder.
class GameImproveItem : public Engine::Component {
public:
    struct Widgets {
        Engine::Text* currentImproveValue = nullptr;
        Engine::Text* moneyNeedForUpgrade = nullptr;
        Engine::GameObject* lockedImprove = nullptr;
        Engine::GameObject* coins = nullptr; // the price icon
    };
    void SetWidgets(const Widgets& widgets, ImproveValueView view);
    const Widgets& GetWidgets() const { return _w; }

    // The value alone, or the value and the price (unless at a maximum).
    void SetItem(const Engine::Decimal& currentValue);
    void SetItem(const Engine::Decimal& currentValue, float needMoney);
    // Items at a maximum ignore it.
    void LockImprove(bool isLocked);
    void SetMax();
    void TempMax();
    // A new run: the price shows again unless the permanent value is at its bound.
    void ResetMax();

    bool IsMax() const { return _isMax; }
    bool IsTempMax() const { return _isTempMax; }

    // The value as the display form writes it.
    static std::string ValueText(const Engine::Decimal& value, ImproveValueView view);
    // A kind of a panel: its enumeration name and the localization term of its label.
    static std::string_view NameOf(ImproveType type, size_t kind);
    static std::string_view NameTerm(ImproveType type, size_t kind);

private:
    void BaseSetMax();
    void SetPressable(bool pressable);

    Widgets _w;
    ImproveValueView _ImproveValueView = ImproveValueView::NONE;
    bool _isMax = false;
    bool _isTempMax = false;
};

} // namespace Game
