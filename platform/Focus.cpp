/*
 * Walks a keyboard focus over the scene's clickable controls. Move and Press both begin with
 * Refresh, which rebuilds the candidate list, settles which control has the focus and returns it,
 * so they never act on a stale pointer. Focus records a chosen control, remembers it for its root
 * canvas and scrolls it into view while the ring shows. Positions come from ScreenRect, whose y
 * grows upward and which already includes the scrolling of enclosing views.
 */
#include "platform/Focus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Engine {

namespace {

// How much a step off the key's line counts against a control, beside a step along it: the next one in
// the same row or column before a nearer one on the diagonal.
constexpr float OffLineWeight = 2;
constexpr float SameSpot = 0.5f;  // reference units: a control this close ahead is not ahead
constexpr float SliderSteps = 10; // a key slides a slider a tenth of its range

// Looks at direct children only and skips those without a rectangle. ScreenRect and ScrollIntoView
// both use it, so they agree on which child slides.
const RectTransform* FirstRectChild(const Transform& node) {
    for (const Transform* child : node.Children()) {
        if (const auto* r = child->Owner().GetComponent<RectTransform>()) {
            return r;
        }
    }
    return nullptr;
}

// The walk starts at t itself, so a node counts as its own ancestor: a control on the same object
// as a blocking group is thereby inside that group.
bool IsAncestorOf(const Transform& ancestor, const Transform& t) {
    for (const Transform* p = &t; p != nullptr; p = p->Parent()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

// The canvases from a control up to the root, nearest first.
std::vector<const Canvas*> CanvasChain(const Component& control) {
    std::vector<const Canvas*> chain;
    for (const Transform* t = &control.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* c = t->Owner().GetComponent<Canvas>()) {
            chain.push_back(c);
        }
    }
    return chain;
}

// The top-level layer a control belongs to: its root canvas (a screen, the pop-ups, the tutorial).
const Canvas* TopLevelLayer(const Component& control) {
    const std::vector<const Canvas*> chain = CanvasChain(control);
    return chain.empty() ? nullptr : chain.back();
}

// The nearest canvas, which differs from TopLevelLayer when canvases are nested; both are null for
// a control under no canvas.
const Canvas* InnerLayer(const Component& control) {
    const std::vector<const Canvas*> chain = CanvasChain(control);
    return chain.empty() ? nullptr : chain.front();
}

bool IsWayBack(const Component& control) {
    const auto* shortcut = control.Owner().GetComponent<Shortcut>();
    return shortcut != nullptr && shortcut->Key() == ShortcutKey::Back;
}

// The control must have a RectTransform; Candidates drops objects without one before their
// controls get here.
Vector2 CentreOf(const Component& control) {
    return ScreenRect(*control.Owner().GetComponent<RectTransform>()).Center();
}

bool IsClickable(const Component& control) {
    if (const auto* b = dynamic_cast<const Button*>(&control)) {
        return b->IsClickable();
    }
    if (const auto* t = dynamic_cast<const Toggle*>(&control)) {
        return t->IsClickable();
    }
    // The unchecked cast relies on Candidates passing nothing but buttons, toggles and sliders; a
    // new kind of control needs its own branch above.
    return static_cast<const Slider&>(control).IsClickable();
}

// Compares addresses without dereferencing c, so a remembered pointer may be tested even after its
// control is gone.
bool Contains(const std::vector<Component*>& list, const Component* c) {
    return c != nullptr && std::find(list.begin(), list.end(), c) != list.end();
}

// The layer's first control: on the innermost canvas drawn on top, its way back when it has one (two
// quick presses of Enter must never leave a run or decline an offer), else the first in drawing order.
Component* FirstOn(const std::vector<Component*>& candidates, const Canvas* layer) {
    const Canvas* inner = nullptr;
    for (Component* c : candidates) {
        if (TopLevelLayer(*c) != layer) {
            continue;
        }
        const Canvas* own = InnerLayer(*c);
        // Within one layer the inner canvases are either all null or all real, so DrawnAbove is
        // reached only with two real canvases.
        if (inner == nullptr || (own != inner && DrawnAbove(own->GetTransform(), inner->GetTransform()))) {
            inner = own;
        }
    }
    Component* first = nullptr;
    for (Component* c : candidates) {
        if (TopLevelLayer(*c) != layer || InnerLayer(*c) != inner) {
            continue;
        }
        if (IsWayBack(*c)) {
            return c;
        }
        first = first != nullptr ? first : c;
    }
    return first;
}

// On equal distances the earlier candidate in drawing order wins; null when the layer holds no
// candidate.
Component* NearestOn(const std::vector<Component*>& candidates, const Canvas* layer, Vector2 at) {
    Component* best = nullptr;
    float bestDistance = 0;
    for (Component* c : candidates) {
        if (TopLevelLayer(*c) != layer) {
            continue;
        }
        const Vector2 delta = CentreOf(*c) - at;
        const float d = std::hypot(delta.x, delta.y);
        if (best == nullptr || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Scrolls every scroll view the control lies in, innermost first, just far enough to show it whole
// (its top edge when it is taller than the view).
void ScrollIntoView(const Component& control) {
    const auto* target = control.Owner().GetComponent<RectTransform>();
    for (Transform* t = control.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        auto* scroll = t->Owner().GetComponent<ScrollContent>();
        const auto* viewRect = t->Owner().GetComponent<RectTransform>();
        const RectTransform* content = FirstRectChild(*t);
        // The control must lie inside the content: something else under the scroll view, beside
        // the content, does not move when it scrolls.
        if (scroll == nullptr || !scroll->Enabled() || viewRect == nullptr || content == nullptr ||
            !IsAncestorOf(content->GetTransform(), control.GetTransform())) {
            continue;
        }
        // Measured afresh for each view, since scrolling an inner view has already moved the
        // control for the outer ones.
        const Rect view = ScreenRect(*viewRect);
        const Rect slid = ScreenRect(*content);
        const Rect r = ScreenRect(*target);
        Vector2 p = scroll->NormalizedPosition();
        auto shift = [](float now, float lo, float hi, float min, float max) {
            // lo and hi bound the offsets that show the control whole. A control larger than the
            // view makes lo exceed hi, which std::clamp does not allow, so hi is taken, lining up
            // the top edges vertically. The second clamp keeps the content within its travel.
            const float wanted = lo <= hi ? std::clamp(now, lo, hi) : hi;
            return std::clamp(wanted, min, max);
        };
        const float spareY = std::max(0.0f, slid.height - view.height);
        // Content that fits has no travel, and dividing by it below would fail. Example: a view at
        // y 100, 300 high, with content 700 high at the top (p.y 1) gives spareY 400 and dy 0. A
        // control at y 60, 50 high, allows offsets 40 to 290, so moved is 40 and p.y becomes 0.9.
        if (spareY > 0) {
            const float dy = spareY * (1 - p.y);
            const float restY = r.y - dy; // where the control stands with the content at the top
            const float moved =
                shift(dy, view.y - restY, view.y + view.height - (restY + r.height), 0, spareY);
            p.y = 1 - moved / spareY;
        }
        const float spareX = std::max(0.0f, slid.width - view.width);
        if (scroll->Horizontal() && spareX > 0) {
            // Sideways the content travels left, from 0 at p.x 0 to -spareX at p.x 1, hence the
            // negative range and the sign change when converting back.
            const float dx = -spareX * p.x;
            const float restX = r.x - dx;
            const float moved =
                shift(dx, view.x - restX, view.x + view.width - (restX + r.width), -spareX, 0);
            p.x = -moved / spareX;
        }
        scroll->SetNormalizedPosition(p);
    }
}

} // namespace

// Resolves the parent first, so slides of outer scroll views reach the widget through its parent's
// rectangle. The recursion ends at a parent without a rectangle, where the root size is used.
Rect ScreenRect(const RectTransform& rect, Vector2 rootSize) {
    Rect parent{0, 0, rootSize.x, rootSize.y};
    Vector2 slide{};
    if (const Transform* p = rect.GetTransform().Parent()) {
        if (const auto* parentRect = p->Owner().GetComponent<RectTransform>()) {
            parent = ScreenRect(*parentRect, rootSize);
            const auto* scroll = p->Owner().GetComponent<ScrollContent>();
            if (scroll != nullptr && scroll->Enabled() && FirstRectChild(*p) == &rect) {
                const Rect content = rect.ComputeRect(parent);
                const Vector2 at = scroll->NormalizedPosition();
                const float spareY = std::max(0.0f, content.height - parent.height);
                const float spareX = std::max(0.0f, content.width - parent.width);
                // Position 1 is the top and 0 the bottom: with 400 units to spare, at.y 0.25 lifts
                // the content by 300.
                slide = {scroll->Horizontal() ? -spareX * at.x : 0, spareY * (1 - at.y)};
            }
        }
    }
    Rect r = rect.ComputeRect(parent);
    r.x += slide.x;
    r.y += slide.y;
    return r;
}

std::vector<Component*> FocusNavigator::Candidates(const Scene& scene) {
    // Blocking groups are gathered before any control is judged, because a group may come later in
    // the scene than the controls it covers.
    std::vector<const CanvasGroup*> blocking;
    for (const auto& object : scene.Objects()) {
        if (const auto* group = object->GetComponent<CanvasGroup>();
            group != nullptr && group->IsBlocking()) {
            blocking.push_back(group);
        }
    }
    // A group blocks what is drawn below it outside its own subtree; its own controls and those
    // drawn above it stay reachable.
    auto underBlocking = [&blocking](const Component& c) {
        return std::any_of(blocking.begin(), blocking.end(), [&c](const CanvasGroup* g) {
            return !IsAncestorOf(g->GetTransform(), c.GetTransform()) &&
                   DrawnAbove(g->GetTransform(), c.GetTransform());
        });
    };
    std::vector<Component*> found;
    for (const auto& object : scene.Objects()) {
        if (object->GetComponent<RectTransform>() == nullptr) {
            continue; // nowhere on screen: no click reaches it
        }
        Component* control = nullptr;
        // An object yields at most one control, tried as button, toggle, then slider; one that
        // fails its test lets the next kind be tried.
        if (auto* b = object->GetComponent<Button>();
            b != nullptr && b->Interactable() && b->HasAction() && b->IsActiveAndEnabled()) {
            control = b;
        } else if (auto* t = object->GetComponent<Toggle>();
                   t != nullptr && t->Interactable() && t->IsActiveAndEnabled()) {
            control = t;
        } else if (auto* sl = object->GetComponent<Slider>();
                   sl != nullptr && sl->Interactable() && sl->IsActiveAndEnabled()) {
            control = sl;
        }
        if (control == nullptr || underBlocking(*control)) {
            continue;
        }
        if (IsClickable(*control)) {
            found.push_back(control);
        }
    }
    // The arguments are swapped so the lowest drawn comes first and the topmost last, which
    // Refresh relies on when it reads back().
    std::stable_sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
        return DrawnAbove(b->GetTransform(), a->GetTransform());
    });
    return found;
}

// A non-null control must be live, since its canvas and centre are read here. Null clears the
// focus but keeps the per-layer memory.
void FocusNavigator::Focus(Component* control) {
    _focused = control;
    if (control == nullptr) {
        return;
    }
    const Canvas* layer = TopLevelLayer(*control);
    auto it = std::find_if(_lastOnLayer.begin(), _lastOnLayer.end(),
                           [layer](const auto& entry) { return entry.first == layer; });
    if (it != _lastOnLayer.end()) {
        it->second = control;
    } else {
        _lastOnLayer.emplace_back(layer, control);
    }
    _lastCentre = CentreOf(*control);
    if (_visible) {
        ScrollIntoView(*control);
    }
}

Component* FocusNavigator::Refresh(const Scene& scene) {
    const std::vector<Component*> candidates = Candidates(scene);
    if (candidates.empty()) {
        _focused = nullptr;
        // Forgetting the layer makes controls that return on a canvas count as a layer change, so
        // the remembered control is tried first.
        _layer = nullptr;
        return nullptr;
    }
    const Canvas* top = TopLevelLayer(*candidates.back());
    if (top != _layer) {
        _layer = top;
        Component* before = nullptr;
        for (const auto& [layer, control] : _lastOnLayer) {
            // The remembered control may no longer exist, so it is used only once found among the
            // live candidates.
            if (layer == top && Contains(candidates, control)) {
                before = control;
            }
        }
        Focus(before != nullptr ? before : FirstOn(candidates, top));
    } else if (!Contains(candidates, _focused)) {
        // Gone from under the ring (bought out, hidden): the nearest control to where it stood.
        Focus(_focused != nullptr ? NearestOn(candidates, top, _lastCentre) : FirstOn(candidates, top));
    }
    // Not null here: the top layer holds at least the last candidate, so both FirstOn and
    // NearestOn find one.
    return _focused;
}

bool FocusNavigator::Move(const Scene& scene, FocusDirection direction) {
    Component* from = Refresh(scene);
    if (!_visible) {
        _visible = true;
        if (from != nullptr) {
            // Focus does not scroll while the ring is hidden, so the key that reveals it has to
            // bring the control into view.
            ScrollIntoView(*from);
        }
        return false;
    }
    if (from == nullptr) {
        return false;
    }
    // Left and right slide a focused slider a step instead of leaving it.
    if (auto* slider = dynamic_cast<Slider*>(from);
        slider != nullptr && (direction == FocusDirection::Left || direction == FocusDirection::Right)) {
        // For a range of 0 to 1 a step is 0.1. The result stays false because it reports focus
        // moves, not value changes.
        const float step = (slider->Max() - slider->Min()) / SliderSteps;
        slider->SetValue(slider->Value() + (direction == FocusDirection::Right ? step : -step));
        return false;
    }
    const Vector2 dir = direction == FocusDirection::Up     ? Vector2{0, 1}
                        : direction == FocusDirection::Down ? Vector2{0, -1}
                        : direction == FocusDirection::Left ? Vector2{-1, 0}
                                                            : Vector2{1, 0};
    const Vector2 at = CentreOf(*from);
    Component* best = nullptr;
    bool bestInCone = false;
    float bestScore = 0;
    for (Component* c : Candidates(scene)) {
        if (c == from) {
            continue;
        }
        const Vector2 d = CentreOf(*c) - at;
        // dir has length one, so along is the distance ahead and across the sideways distance from
        // the key's line.
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= SameSpot) {
            continue;
        }
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const bool inCone = across <= along;
        const float score = along + OffLineWeight * across;
        // Being in the cone outranks the score. Pressing Right from (0, 0), a control at (100, 0)
        // scores 100 and one at (60, 40) scores 140, so the first wins though it is farther. One
        // at (20, 30) scores only 80 but lies outside the cone and loses to both.
        if (best == nullptr || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = c;
            bestInCone = inCone;
            bestScore = score;
        }
    }
    // Nothing lies ahead: the focus stays put and does not wrap round to the other side.
    if (best == nullptr) {
        return false;
    }
    Focus(best);
    return true;
}

// Refreshing first means that, if the screen changed since the last key, the press goes to the new
// layer's control.
bool FocusNavigator::Press(const Scene& scene) {
    Component* control = Refresh(scene);
    if (!_visible) {
        _visible = true;
        if (control != nullptr) {
            ScrollIntoView(*control);
        }
        return false;
    }
    if (control == nullptr) {
        return false;
    }
    if (auto* button = dynamic_cast<Button*>(control)) {
        // The control is not touched after its click, which may change the screen; the next
        // Refresh picks up the result.
        return button->Click();
    }
    if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        return toggle->Click();
    }
    return false; // a slider is slid, not pressed
}

} // namespace Engine
