#pragma once

#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/UI.h"

namespace Engine {

class Canvas;
class Component;
class Scene;

enum class FocusDirection { Up, Down, Left, Right };

// A widget's rectangle at the reference layout where the player sees it: up its hierarchy and moved
// with every scroll view it lies in, as the front-end lays the tree out (the content, a scroll view's
// first child with a rectangle, slides by the scroll position).
Rect ScreenRect(const RectTransform& rect, Vector2 rootSize = ReferenceSize);

// The keyboard's and gamepad's way through the widgets: one focused control of those a click could
// reach now, moved to the nearest control in a direction and pressed as a click would (a slider slides
// a tenth of its range with left and right instead). Candidates are the buttons (with an action),
// toggles and sliders that take a click and lie under no live touch-blocking group
// (so a pop-up keeps the focus inside it, wherever its buttons stand). The focus stays while its control
// is still a candidate; when the top screen changes (another root canvas holds the topmost control:
// the pop-ups, a tutorial window, the battle screen) it goes back to where it last was on that layer, else
// to the layer's first control on its innermost live canvas: its way back (a Back shortcut) when it has
// one, so pressing Enter twice never leaves a run, else the first in drawing order. A focus moved into a
// scroll view scrolls it into view. The desktop host drives one; the headless world tests it. Pointers it
// keeps are only compared with live candidates.
class FocusNavigator {
public:
    // The candidates now, in drawing order.
    static std::vector<Component*> Candidates(const Scene& scene);

    // Brings the focus up to date with the screen and gives it (null when nothing can be focused).
    Component* Refresh(const Scene& scene);
    // The control focused at the last Refresh, Move or Press; compare only, it may have gone since.
    const Component* Focused() const { return _focused; }

    // Moves to the nearest candidate in the direction (within a 45° cone, else anywhere ahead), or
    // slides a focused slider sideways; a hidden ring is only shown. True when the focus moved.
    bool Move(const Scene& scene, FocusDirection direction);
    // Clicks the focused control, as the player's click would; a hidden ring is only shown. True when
    // the control acted.
    bool Press(const Scene& scene);

    // Whether the focus ring is shown: a mouse player does not see it until a key asks.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    void Focus(Component* control);

    Component* _focused = nullptr;
    const Canvas* _layer = nullptr; // the root canvas of the topmost candidate at the last refresh
    Vector2 _lastCentre{};          // where the focused control stood
    std::vector<std::pair<const Canvas*, Component*>> _lastOnLayer;
    bool _visible = false;
};

} // namespace Engine
