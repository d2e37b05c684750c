#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include <array>

namespace Game {

// The store's view: the three boxes with their key counts and the gasoline item.
class StoreUI : public Engine::Component {
public:
    void SetBox(BoxType boxType, bool hasKey, int keyCount);
    void SetGasolineInStore();
    int32_t KeyCount(BoxType boxType) const { return _keys[static_cast<size_t>(boxType)]; }
    bool HasKey(BoxType boxType) const { return _hasKey[static_cast<size_t>(boxType)]; }
    bool GasolineShown() const { return _gasolineShown; }

private:
    std::array<int32_t, 3> _keys{};
    std::array<bool, 3> _hasKey{};
    bool _gasolineShown = false;
};

} // namespace Game
