#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class AirDropRewardController;

// Builds the air drop's pieces of the battle in the game scene: the plane and its flight line, the supply
// crate with its tap collider, smoke and countdown ring, and the drop points around the tower, and hands
// them to the air drop controller. Call while building "Main", after the battle.
void BuildAirDrop(Engine::Scene& scene, AirDropRewardController& controller);

} // namespace Game
