#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace Engine {
enum class ShortcutKey;
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
} // namespace Engine

namespace Game {

// Small helpers the scene builders use to make widgets at the 1080x1920 reference layout. Labels take
// localization terms; counters and values are written later by their components.
class UiFactory {
public:
    explicit UiFactory(Engine::Scene& scene) : _scene(scene) {}

    // A layer: an object with a canvas, a canvas group (blocking no touches until told) and a full-screen
    // rectangle.
    Engine::GameObject& Layer(std::string name, Engine::Transform* parent, int sortOrder);
    // A rectangle placed relative to an anchor point of its parent.
    Engine::GameObject& Box(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);
    Engine::Image& Image(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                         Engine::Vector2 position, Engine::Vector2 size, Engine::Color color,
                         std::string sprite = {});
    Engine::Text& Label(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                        Engine::Vector2 position, Engine::Vector2 size, std::string text,
                        float fontSize = 48);
    // A localized label: the term's text in the current language.
    Engine::Text& Term(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                       Engine::Vector2 position, Engine::Vector2 size, std::string_view term,
                       float fontSize = 48);
    // A button with a background image and a localized caption.
    Engine::Button& Button(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size, std::string_view term,
                           std::function<void()> action);

    // Moves a button's caption right of a picture on its left edge, `left` reference units wide.
    static void IndentCaption(Engine::Button& button, float left);
    // Marks a button as the one a keyboard key presses.
    static Engine::Button& Key(Engine::Button& button, Engine::ShortcutKey key);

    static Engine::Transform* Of(Engine::GameObject& object);

private:
    Engine::Scene& _scene;
};

} // namespace Game
