#pragma once

namespace Engine {
class Scene;
}

namespace App {

// The keyboard's way into the game: Space cycles the game speed, Escape opens the pause menu in a
// battle and closes the top pop-up elsewhere, and --start-battle starts a run from the menu. Each does
// what the player's click on the matching control would do: the scene builder marks each such button
// with an Engine::Shortcut, and a button under an open pop-up refuses the key as it refuses the click.
class GameShortcuts {
public:
    static bool CycleSpeed(Engine::Scene& scene);
    static bool Escape(Engine::Scene& scene);
    // True once a battle was started.
    static bool StartBattle(Engine::Scene& scene);
};

} // namespace App
