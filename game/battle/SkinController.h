#pragma once

#include <vector>

#include "platform/Component.h"

namespace Engine {
struct FigureStyle;
}

namespace Game {

class Zombie;

// Gives every pooled Simple zombie one of many body variants when the game scene starts, after the pools
// are filled: a uniform pick from the scene's random source, kept for the whole scene, so a crowd of
// walkers does not look cloned. A variant is what the renderer draws: proportions, skin and clothes.
class SkinController : public Engine::Component {
public:
    // Variants are numbered 1 to VariantCount.
    static constexpr int VariantCount = 49;
    static const Engine::FigureStyle& Variant(int index);

    void AddSkin(const std::vector<Zombie*>& targetRigs);

protected:
    void Start() override;
    // After the pools (which fill at their start) and before the game controller.
    int StartOrder() const override { return 100; }
};

} // namespace Game
