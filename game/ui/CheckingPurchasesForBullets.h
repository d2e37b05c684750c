#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Text;
}

namespace Game {

// Colours the bullet prices the player cannot afford: the store's boxes and packs, the card slots and the
// full revive. The prices are read from their texts when the scene starts (they hold plain integers);
// the wallet calls Check with the player's bullets every time the count changes.
class CheckingPurchasesForBullets : public Engine::Component {
public:
    // The price texts, set by the scene builder before the scene starts; none may be missing.
    void SetTexts(std::vector<Engine::Text*> texts);
    void SetRedColor(Engine::Color color) { _redColor = color; }
    Engine::Color RedColor() const { return _redColor; }

    void Check(int bullets);

    const std::vector<int32_t>& Values() const { return _values; }

protected:
    void Start() override;

private:
    std::vector<Engine::Text*> _texts;
    // A price that cannot be paid; bright enough to read on the dark panels.
    Engine::Color _redColor{1, 0.3f, 0.25f, 1};
    std::vector<int32_t> _values;
    std::vector<Engine::Color> _colors;
};

} // namespace Game
