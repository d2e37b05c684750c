#include "game/rewards/StoreUI.h"

namespace Game {

void StoreUI::SetBox(BoxType boxType, bool hasKey, int keyCount) {
    const auto index = static_cast<size_t>(boxType);
    if (index < _keys.size()) {
        _keys[index] = keyCount;
        _hasKey[index] = hasKey;
    }
}

void StoreUI::SetGasolineInStore() {
    _gasolineShown = true;
}

} // namespace Game
