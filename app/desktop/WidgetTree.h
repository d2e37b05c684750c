#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "app/desktop/RoleCache.h"
#include "platform/Math.h"
#include "platform/UI.h"

namespace Engine {
class Camera;
class Canvas;
class Component;
class GameObject;
class Image;
class Outline;
class Scene;
class ScrollContent;
class Text;
class Transform;
} // namespace Engine

namespace App {

// The game's widget tree laid out on the window: every live image and text in drawing order with its
// rectangle in window pixels, and the rectangles that take clicks. Canvases are laid out at the
// reference resolution (1080x1920) and scaled to fit the window, ordered by sort order; images and
// texts outside any canvas (health bars, damage and income texts) stand at their object's position as
// the scene's camera sees it. Clicks go to the topmost widget under the pointer: a button, toggle or
// slider there (or above it in the hierarchy) acts, anything else swallows the click, and so does the
// whole area of a touch-blocking group (a pop-up) over what lies under it. The widget
// renderer draws the items; the desktop host feeds presses and releases.
class WidgetTree {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    enum class Kind { Image, Text };
    struct Item {
        Kind kind = Kind::Image;
        Engine::Rect rect; // window pixels, origin top-left
        float alpha = 1;   // of the enclosing groups
        float scale = 1;   // window pixels per reference unit, with the widgets' own scale
        int clip = -1;     // index into Clips(), or -1
        const Engine::Image* image = nullptr;
        Engine::ImageShape shape = Engine::ImageShape::Panel; // from the object's ImageLook
        const Engine::Text* text = nullptr;
        const Engine::Outline* outline = nullptr;
        bool worldSpace = false;
        bool dimmed = false; // on or inside a button that cannot be pressed now
    };
    // What a press did.
    enum class Press { Nothing, Swallowed, Control };

    // The keyboard's focus ring: the focused control's rectangle in window pixels and its clip.
    struct FocusRing {
        Engine::Rect rect;
        int clip = -1;
        float scale = 1;
    };

    // Lays the scene's widgets out for a window of this many pixels, with the ring around `focused`
    // when it is laid out (a control the keyboard's focus is on).
    void Build(const Engine::Scene& scene, Engine::Vector2 windowSize,
               const Engine::GameObject* focused = nullptr);
    const std::optional<FocusRing>& Ring() const { return _ring; }
    const std::vector<Item>& Items() const { return _items; }
    const std::vector<Engine::Rect>& Clips() const { return _clips; }
    float Scale() const { return _scale; }

    // The pointer went down, moved with the button held, and came up (window pixels). A button or
    // toggle acts on release over the same control; a slider follows the pointer. Uses the layout of
    // the last Build.
    Press PointerDown(Engine::Vector2 point);
    void PointerDrag(Engine::Vector2 point);
    bool PointerUp(Engine::Vector2 point);
    // Scrolls the scroll content under the pointer by `lines` (positive: toward the top).
    bool Wheel(Engine::Vector2 point, float lines);

    // The topmost object taking clicks at a point, or null.
    Engine::GameObject* HitTest(Engine::Vector2 point) const;

private:
    // Maps reference units (origin bottom-left, y up) to scaled reference units: p * s + t.
    struct Affine {
        float sx = 1, sy = 1, tx = 0, ty = 0;
        Engine::Vector2 Apply(Engine::Vector2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    };
    struct Target {
        Engine::Rect rect;
        Engine::GameObject* object = nullptr;
        int clip = -1;
        bool cover = false; // a blocking group's area: swallows, never acts
    };
    void Visit(Engine::Transform& node, const Engine::Rect& parent, Affine affine, float alpha, bool hits,
               int clip);
    void AddWorldSpace(const Engine::Scene& scene, const Engine::Camera* camera);
    // What a component is to the layout of every object in the scene, found once per component class:
    // casting every component of every object twice a frame cost more than laying the widgets out.
    enum class Role : unsigned char { Other, Image, Text, Canvas, Camera };
    Role RoleOf(const Engine::Component& component);
    Engine::Rect ToWindow(const Engine::Rect& r, const Affine& a) const;
    const Target* TopTarget(Engine::Vector2 point) const;
    static Engine::GameObject* ControlOf(Engine::GameObject* hit);
    void SlideTo(Engine::GameObject& sliderObject, Engine::Vector2 point);

    RoleCache<Role> _roles;
    std::vector<std::pair<int, Engine::Canvas*>> _roots; // kept for its storage
    std::vector<Item> _items;
    std::optional<FocusRing> _ring;
    std::vector<Target> _targets;
    std::vector<Engine::Rect> _clips;
    std::vector<std::pair<Engine::Rect, Engine::ScrollContent*>> _scrolls;
    Engine::Vector2 _window{};
    Engine::Vector2 _reference{ReferenceWidth, ReferenceHeight};
    float _scale = 1;
    Engine::GameObject* _pressed = nullptr;
    int _dimmed = 0; // how many buttons that cannot be pressed enclose the widget being visited
};

} // namespace App
