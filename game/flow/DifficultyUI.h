#pragma once

#include "platform/Component.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Game {

// The difficulty selector's view: the level, the coin multiplier and the two arrows.
class DifficultyUI : public Engine::Component {
public:
    // Set once by the menu's builder, every widget required (a missing one throws Engine::WiringError).
    struct Widgets {
        Engine::GameObject* leftArrow = nullptr;
        Engine::GameObject* rightArrow = nullptr;
        Engine::Text* diffNumber = nullptr;
        Engine::Text* coinsMulty = nullptr;
    };
    void SetWidgets(const Widgets& widgets);

    void UpdateArrows(int difficultyLevel);

private:
    Widgets _widgets;
};

} // namespace Game
