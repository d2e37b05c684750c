/*
 * Works out where widgets lie, whether a click reaches them, how stacked children are placed and
 * what localized labels show. The clickable test of buttons, toggles and sliders goes through one
 * reachability check, which walks up the parents and then scans the scene for a blocking group
 * drawn above the widget. That scan depends on drawing order and on rectangles resolved at the
 * reference size. Rectangles and order are computed afresh on each query, so a change to the
 * hierarchy counts at once. Stacked layout, by contrast, is updated only by calling its refresh.
 */
#include "platform/UI.h"

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace Engine {

// The pivot point sits at the anchored position, so the lower-left corner lies pivot times size
// before it. With position 10, size 100 and pivot 0.5 the offsets are -40 here and 60 in
// OffsetMax.
Vector2 RectTransform::OffsetMin() const {
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {_anchoredPosition.x + _sizeDelta.x * (1 - _pivot.x),
            _anchoredPosition.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    // The size comes first because the position is derived from it; the pivot is kept. Offsets -40
    // and 60 with pivot 0.5 give back size 100 and position 10.
    _sizeDelta = offsetMax - offsetMin;
    _anchoredPosition = {offsetMin.x + _sizeDelta.x * _pivot.x, offsetMin.y + _sizeDelta.y * _pivot.y};
}

// With both anchors on one point the parent's size adds nothing, so the size delta is the box's
// actual size.
void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivot;
    _anchoredPosition = position;
    _sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Right and top are negated because offsets grow rightwards and upwards while margins point
    // inwards. Margins of 20 left and 30 right in a parent 1080 wide give a size delta of -50 and
    // a width of 1030.
    SetOffsets({left, bottom}, {-right, -top});
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
    const float minX = parent.x + parent.width * _anchorMin.x;
    const float minY = parent.y + parent.height * _anchorMin.y;
    const float maxX = parent.x + parent.width * _anchorMax.x;
    const float maxY = parent.y + parent.height * _anchorMax.y;
    const Vector2 lo = OffsetMin();
    const Vector2 hi = OffsetMax();
    return {minX + lo.x, minY + lo.y, (maxX + hi.x) - (minX + lo.x), (maxY + hi.y) - (minY + lo.y)};
}

Rect RectTransform::WorldRect(Vector2 rootSize) const {
    Rect parent{0, 0, rootSize.x, rootSize.y};
    if (Transform* p = GetTransform().Parent()) {
        // Only the direct parent is asked: one without a RectTransform ends the climb, and the
        // root rectangle is used even if a higher ancestor has one.
        if (auto* pr = p->Owner().GetComponent<RectTransform>()) {
            parent = pr->WorldRect(rootSize);
        }
    }
    return ComputeRect(parent);
}

void Button::AddAction(Action action) {
    if (!_action) {
        _action = std::move(action);
        return;
    }
    // The old action is moved into the new closure, so repeated calls nest and run in the order
    // they were added. Reading the member inside the closure instead would make it call itself.
    _action = [first = std::move(_action), second = std::move(action)]() {
        first();
        second();
    };
}

namespace {

// The outermost object with a canvas above (or at) a transform, or null off every canvas.
const Transform* RootCanvas(const Transform& t) {
    const Transform* root = nullptr;
    for (const Transform* p = &t; p != nullptr; p = p->Parent()) {
        if (p->Owner().GetComponent<Canvas>() != nullptr) {
            // Overwritten on each hit, so the last one found, the outermost, wins; the sort order
            // of a nested canvas has no effect.
            root = p;
        }
    }
    return root;
}

size_t SceneIndex(const GameObject& object) {
    const auto& objects = object.GetScene().Objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == &object) {
            return i;
        }
    }
    return objects.size();
}

// Sibling indices from the root down to `t`, so that depth-first order is the order of these paths.
std::vector<int> PathFrom(const Transform& root, const Transform& t) {
    // `root` must be `t` or one of its ancestors, or the climb runs past the top. Vectors compare
    // element by element with a prefix being less, so a parent {1} comes before its child {1, 0},
    // which comes before the sibling {2}.
    std::vector<int> path;
    for (const Transform* p = &t; p != &root; p = p->Parent()) {
        path.push_back(p->SiblingIndex());
    }
    return {path.rbegin(), path.rend()};
}

bool IsAncestorOf(const Transform& ancestor, const Transform& t) {
    // Starts at `t` itself, so a transform counts as its own ancestor and a group on the widget's
    // own object never covers it.
    for (const Transform* p = &t; p != nullptr; p = p->Parent()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

Vector2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Contains(const Rect& r, Vector2 p) {
    // The far edges are excluded, so a point on the border of two adjoining rectangles belongs to
    // one of them only.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// A control is reachable by a touch when it is live, no enclosing canvas is off, no enclosing group
// refuses touches and no blocking group drawn above covers it.
bool Reachable(const Component& control, bool interactable) {
    if (!interactable || !control.IsActiveAndEnabled()) {
        return false;
    }
    for (const Transform* t = &control.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& o = t->Owner();
        // The group's own enabled state is not consulted here, unlike in IsBlocking: a disabled
        // group with interactable off still refuses touches.
        if (auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && !g->Interactable()) {
            return false;
        }
        if (auto* c = o.GetComponent<Canvas>(); c != nullptr && !c->Enabled()) {
            return false;
        }
    }
    return !CoveredByBlockingGroup(control);
}

} // namespace

bool CanvasGroup::IsBlocking() const {
    if (!_blocksTouches || !IsActiveAndEnabled()) {
        return false;
    }
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* c = t->Owner().GetComponent<Canvas>(); c != nullptr && !c->Enabled()) {
            return false;
        }
    }
    return true;
}

bool DrawnAbove(const Transform& upper, const Transform& lower) {
    const Transform* upperRoot = RootCanvas(upper);
    const Transform* lowerRoot = RootCanvas(lower);
    if (upperRoot == nullptr || lowerRoot == nullptr) {
        // With a canvas missing on either side, `upper` is above only if it has one; two widgets
        // off every canvas are not above each other.
        return upperRoot != nullptr;
    }
    if (upperRoot != lowerRoot) {
        const int upperOrder = upperRoot->Owner().GetComponent<Canvas>()->SortOrder();
        const int lowerOrder = lowerRoot->Owner().GetComponent<Canvas>()->SortOrder();
        if (upperOrder != lowerOrder) {
            return upperOrder > lowerOrder;
        }
        return SceneIndex(upperRoot->Owner()) > SceneIndex(lowerRoot->Owner());
    }
    // A parent draws before its children, and each child's subtree before its next sibling.
    return PathFrom(*upperRoot, lower) < PathFrom(*upperRoot, upper);
}

bool CoveredByBlockingGroup(const Component& widget) {
    const Transform& self = widget.GetTransform();
    const auto* rect = widget.Owner().GetComponent<RectTransform>();
    for (const auto& object : widget.GetScene().Objects()) {
        auto* group = object->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->IsBlocking() || IsAncestorOf(object->GetTransform(), self) ||
            !DrawnAbove(object->GetTransform(), self)) {
            continue;
        }
        // A widget with no rectangle of its own has no place to stand outside a cover.
        const auto* cover = object->GetComponent<RectTransform>();
        // Only the widget's centre is tested, so one partly under the cover stays clickable while
        // its centre is outside. A group without a rectangle covers everything drawn below it.
        if (rect == nullptr || cover == nullptr ||
            Contains(cover->WorldRect(ReferenceSize), Centre(rect->WorldRect(ReferenceSize)))) {
            return true;
        }
    }
    return false;
}

bool Button::IsClickable() const {
    return Reachable(*this, _interactable);
}

bool Button::Click() {
    if (!IsClickable() || !_action) {
        return false;
    }
    // Copy first: the action may replace itself.
    Action action = _action;
    action();
    return true;
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (_on == on) {
        return;
    }
    // Stored before the callback runs, so a listener reading the toggle sees the new state.
    _on = on;
    if (notify && _changed) {
        _changed(on);
    }
}

bool Toggle::IsClickable() const {
    return Reachable(*this, _interactable);
}

bool Toggle::Click() {
    if (!IsClickable()) {
        return false;
    }
    // The result is true even with no listener set, whereas a button without an action reports
    // false.
    SetIsOn(!_on);
    return true;
}

bool Slider::IsClickable() const {
    return Reachable(*this, _interactable);
}

void Slider::SetRange(float min, float max) {
    _min = min;
    // A maximum below the minimum is raised to it, so (5, 2) becomes the range 5 to 5. The current
    // value is then clamped into the range without telling the listener.
    _max = max < min ? min : max;
    SetValue(_value, false);
}

void Slider::SetValue(float v, bool notify) {
    v = Mathf::Clamp(v, _min, _max);
    // Compared after clamping, so pushing further past an end does not notify again: at value 1
    // with maximum 1, setting 3 changes nothing.
    if (v == _value) {
        return;
    }
    _value = v;
    if (notify && _changed) {
        _changed(v);
    }
}

// Child sizes are read as they stand, so a nested fitter has to be refreshed before the one around
// it. Heights 100 and 50 with spacing 10 put the children at 0 and -110 and make this rectangle
// 160 high.
void ContentSizeFitter::Refresh() {
    auto* self = Owner().GetComponent<RectTransform>();
    if (self == nullptr) {
        return;
    }
    float cursor = 0;
    bool first = true;
    for (Transform* child : GetTransform().Children()) {
        if (!child->Owner().ActiveSelf()) {
            continue;
        }
        auto* rect = child->Owner().GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        // The gap goes before each child but the first, so skipped children leave no gap and none
        // trails at the end.
        if (!first) {
            cursor += _spacing;
        }
        first = false;
        const Vector2 size = rect->SizeDelta();
        if (_vertical) {
            // Top to bottom.
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            // With the pivot on the top edge, the position is that edge's distance from the
            // parent's top, negative because y points up.
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -cursor});
            cursor += size.y;
        } else {
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetPivot({0, 0.5f});
            rect->SetAnchoredPosition({cursor, rect->AnchoredPosition().y});
            cursor += size.x;
        }
    }
    const Vector2 s = self->SizeDelta();
    // Only the stacking axis is written; with no child laid out it becomes 0.
    self->SetSizeDelta(_vertical ? Vector2{s.x, cursor} : Vector2{cursor, s.y});
}

void LocalizedText::Created() {
    if (GetPlatform().HasLocalization()) {
        // The callback captures `this`, so it has to be removed in OnDestroy before the component
        // goes. Registering writes no text; that waits for a setter, a Refresh call or a language
        // change.
        _listener = GetPlatform().GetLocalization().AddListener([this] { Refresh(); });
    }
}

void LocalizedText::OnDestroy() {
    if (_listener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_listener);
        _listener = 0;
    }
}

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void LocalizedText::SetParameter(std::string_view name, std::string value) {
    // Replacing a value found by name keeps each name in the list once.
    for (auto& [key, current] : _parameters) {
        if (key == name) {
            current = std::move(value);
            Refresh();
            return;
        }
    }
    _parameters.emplace_back(std::string(name), std::move(value));
    Refresh();
}

void LocalizedText::Refresh() {
    Text* text = Owner().GetComponent<Text>();
    // Leaving early keeps the text already shown. Parameters set before the term are still stored
    // and take effect once SetTerm runs.
    if (text == nullptr || _term.empty() || !GetPlatform().HasLocalization()) {
        return;
    }
    text->SetText(GetPlatform().GetLocalization().Get(_term, _parameters));
}

} // namespace Engine
