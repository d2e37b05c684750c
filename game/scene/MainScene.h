#pragma once

namespace Engine {
class Scene;
}

namespace Game {

struct GameData;

// Builds the two scenes: the loading scene with its resume prompt, and "Main" with the game controller,
// every controller it references, the battle's objects and the screens (each built by its own file, see
// Screens.h), all wired as the running game expects.
void BuildLoadingScene(Engine::Scene& scene);
void BuildMainScene(Engine::Scene& scene, const GameData& data);

} // namespace Game
