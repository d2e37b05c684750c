#pragma once

namespace Engine {
class Scene;
}

namespace Game {

struct GameData;

// Builds the two scenes: the loading scene with its resume prompt, and "Main" with the game controller,
// every controller it references, the widgets of the menu, the battle screen and the pop-ups, and the
// battle's objects, all wired as the running game expects.
void BuildLoadingScene(Engine::Scene& scene);
void BuildMainScene(Engine::Scene& scene, const GameData& data);

} // namespace Game
