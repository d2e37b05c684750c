#pragma once

#include <vector>

namespace Engine {
class GameObject;
class Resources;
class Scene;
} // namespace Engine

namespace Game {

struct BattleData;

// The chapters' places, built from the renderer's shapes: a city, a desert, a forest and a winter field,
// each with its own ground, scenery and tower. BuildBattle calls both while building "Main".
//
// The towers, one per chapter, all in the scene and switched off; EnvironmentManager shows one.
std::vector<Engine::GameObject*> BuildTowers(Engine::Scene& scene, const BattleData& data);
// Registers "Environments/Environment1" to "...4", which EnvironmentManager builds one at a time.
void RegisterSceneries(Engine::Resources& resources, const BattleData& data);

} // namespace Game
