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
    struct Widgets {
        Engine::GameObject* leftArrow = nullptr;
        Engine::GameObject* rightArrow = nullptr;
        Engine::Text* diffNumber = nullptr;
        Engine::Text* coinsMulty = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _widgets = widgets; }

    void UpdateArrows(int difficultyLevel);

private:
    Widgets _widgets;
};

} // namespace Game
