/*
 * Lays out a scene's widgets in window pixels as a flat list of items in drawing order, and
 * answers pointer input from that same layout. Build empties the lists and fills them again:
 * world-space images and texts first, then the canvas trees, which Visit walks parent before
 * child. Later entries therefore lie on top, and the hit tests search from the back. Items and
 * targets refer to scroll views by index into _clips, so these lists belong together and hold
 * until the next Build. The pressed control is the state that outlives a Build, linking
 * PointerDown, PointerDrag and PointerUp.
 */
#include "app/desktop/WidgetTree.h"

#include <algorithm>
#include <utility>

#include "app/desktop/IconPainter.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace App {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

namespace {

// Health bars and the like carry no rectangle of their own: this is their size in reference units.
constexpr Vector2 WorldImageSize{110, 14};
// A picture over a zombie or the survivor (a card's icon) is square.
constexpr Vector2 WorldPictureSize{90, 90};
constexpr Vector2 WorldTextSize{300, 60};
constexpr float WheelStep = 0.1f;     // of the scrollable length per wheel notch
constexpr float DisabledAlpha = 0.7f; // how far a control that cannot be pressed fades (its colour greys too)

// The right and bottom edges are outside, so two widgets that touch never both claim a point: x 10
// with width 20 takes 10 up to, but not including, 30. An empty rectangle contains nothing.
bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Rectangles that do not meet give a zero width or height, never a negative one: spans 0 to 10 and
// 20 to 30 give x 20, width 0, which Contains then rejects.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The search starts at the transform itself, so an object that carries a canvas counts as under
// one. Whether that canvas is enabled plays no part.
bool UnderCanvas(const Engine::Transform& t) {
    for (const Engine::Transform* p = &t; p != nullptr; p = p->Parent()) {
        if (p->Owner().GetComponent<Engine::Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

Engine::ImageShape ShapeOf(const GameObject& object) {
    const auto* look = object.GetComponent<Engine::ImageLook>();
    return look != nullptr ? look->Shape() : Engine::ImageShape::Panel;
}

} // namespace

// Both corners are mapped and then ordered again, because a negative scale swaps them. With
// _reference.y 1080 and _scale 0.5, a rectangle at y 100 and 50 high gets top (1080 - 150) * 0.5 =
// 465 and height 25.
Rect WidgetTree::ToWindow(const Rect& r, const Affine& a) const {
    const Vector2 lo = a.Apply({r.x, r.y});
    const Vector2 hi = a.Apply({r.x + r.width, r.y + r.height});
    const float x0 = std::min(lo.x, hi.x) * _scale;
    const float x1 = std::max(lo.x, hi.x) * _scale;
    // Reference y grows upward from the bottom; windows count rows from the top.
    const float top = (_reference.y - std::max(lo.y, hi.y)) * _scale;
    const float bottom = (_reference.y - std::min(lo.y, hi.y)) * _scale;
    return {x0, top, x1 - x0, bottom - top};
}

void WidgetTree::Build(const Engine::Scene& scene, Vector2 windowSize, const GameObject* focused) {
    _items.clear();
    _ring.reset();
    _targets.clear();
    _clips.clear();
    _scrolls.clear();
    _window = windowSize;
    // Shrink to fit: the whole reference screen is visible and the longer side of the window gets
    // the extra room, into which stretched widgets grow.
    _scale = std::max(1e-3f, std::min(windowSize.x / ReferenceWidth, windowSize.y / ReferenceHeight));
    // The window's size in reference units; at scale 0.5 a window 960 pixels wide is 1920 units
    // wide. The lower bound on the scale keeps this division defined for a window of zero size.
    _reference = {windowSize.x / _scale, windowSize.y / _scale};

    const Engine::Camera* camera = nullptr;
    std::vector<std::pair<int, Engine::Canvas*>>& roots = _roots;
    roots.clear();
    for (const auto& object : scene.Objects()) {
        // Only the first camera and canvas of an object count, as GetComponent would find them.
        Engine::Camera* ownCamera = nullptr;
        Engine::Canvas* canvas = nullptr;
        for (const auto& component : object->Components()) {
            const Role role = RoleOf(*component);
            if (role == Role::Camera && ownCamera == nullptr) {
                ownCamera = static_cast<Engine::Camera*>(component.get());
            } else if (role == Role::Canvas && canvas == nullptr) {
                canvas = static_cast<Engine::Canvas*>(component.get());
            }
        }
        if ((ownCamera == nullptr && canvas == nullptr) || !object->ActiveInHierarchy()) {
            continue;
        }
        // The first enabled camera in scene order places the world-space items; later ones are
        // ignored.
        if (camera == nullptr && ownCamera != nullptr && ownCamera->Enabled()) {
            camera = ownCamera;
        }
        if (canvas == nullptr || !canvas->Enabled()) {
            continue;
        }
        // A canvas below another one is reached by Visit through its ancestors. Listing it here
        // too would draw it twice, so its own sort order has no effect. The test starts at the
        // parent because the object itself would always match.
        const Engine::Transform* parent = object->GetTransform().Parent();
        if (parent == nullptr || !UnderCanvas(*parent)) {
            roots.emplace_back(canvas->SortOrder(), canvas);
        }
    }
    AddWorldSpace(scene, camera);
    // The sort must be stable: canvases of equal order keep their scene order, so which one lies
    // on top does not change from one Build to the next.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Rect screen{0, 0, _reference.x, _reference.y};
    for (const auto& [order, canvas] : roots) {
        Visit(canvas->GetTransform(), screen, Affine{}, 1, true, -1);
    }

    // A focused object without a target, for instance one that is hidden or in a group that takes
    // no input, gets no ring. Covers are passed over because they stand for a pop-up's area and
    // not for a control.
    if (focused != nullptr) {
        for (const Target& t : _targets) {
            if (t.object == focused && !t.cover) {
                _ring = FocusRing{t.rect, t.clip, _scale};
                break;
            }
        }
    }

    // The pressed control may have been hidden or destroyed since the last Build. It is only
    // compared by address with controls found in the fresh targets, never dereferenced, and
    // forgotten when none matches.
    if (_pressed != nullptr) {
        const bool alive = std::any_of(_targets.begin(), _targets.end(),
                                       [&](const Target& t) { return ControlOf(t.object) == _pressed; });
        if (!alive) {
            _pressed = nullptr;
        }
    }
}

// The static_casts in Build and AddWorldSpace rely on this answer: a role is given only where the
// dynamic_cast succeeded, so derived classes take their base's role.
WidgetTree::Role WidgetTree::RoleOf(const Engine::Component& component) {
    return _roles.Of(component, [](const Engine::Component& c) {
        Role role = Role::Other;
        if (dynamic_cast<const Engine::Image*>(&c) != nullptr) {
            role = Role::Image;
        } else if (dynamic_cast<const Engine::Text*>(&c) != nullptr) {
            role = Role::Text;
        } else if (dynamic_cast<const Engine::Canvas*>(&c) != nullptr) {
            role = Role::Canvas;
        } else if (dynamic_cast<const Engine::Camera*>(&c) != nullptr) {
            role = Role::Camera;
        }
        return role;
    });
}

void WidgetTree::AddWorldSpace(const Engine::Scene& scene, const Engine::Camera* camera) {
    if (camera == nullptr) {
        return;
    }
    // Health bars and texts whose whole box (with room for a text wider than it) lies off the window
    // draw nothing: they are left out.
    const auto offWindow = [&](const Rect& r) {
        // The margin is the box's longer side, on all four sides. A box 100 wide and 20 high is
        // dropped on the left only once x is below -200.
        const float margin = std::max(r.width, r.height);
        return r.x + r.width + margin < 0 || r.x - margin > _window.x || r.y + r.height + margin < 0 ||
               r.y - margin > _window.y;
    };
    for (const auto& object : scene.Objects()) {
        Engine::Image* image = nullptr;
        Engine::Text* text = nullptr;
        for (const auto& component : object->Components()) {
            const Role role = RoleOf(*component);
            if (role == Role::Image && image == nullptr) {
                image = static_cast<Engine::Image*>(component.get());
            } else if (role == Role::Text && text == nullptr) {
                text = static_cast<Engine::Text*>(component.get());
            }
        }
        // Whatever lies under a canvas is laid out by Visit and would otherwise appear a second
        // time here.
        if ((image == nullptr && text == nullptr) || !object->ActiveInHierarchy() ||
            UnderCanvas(object->GetTransform())) {
            continue;
        }
        bool behind = false;
        const Vector2 at = camera->WorldToScreenPoint(object->GetTransform().Position(), _window, &behind);
        if (behind) {
            continue;
        }
        const auto* rect = object->GetComponent<Engine::RectTransform>();
        // The object's own local x scale sizes both directions; its parents' scales are not used.
        // With _scale 0.5 and a local scale of 2, a bar without a rectangle is 110 by 14 pixels.
        const float grow = object->GetTransform().LocalScale().x;
        const float scale = _scale * grow;
        auto place = [&](Vector2 size) {
            const Vector2 s = (rect != nullptr ? rect->SizeDelta() : size) * scale;
            return Rect{at.x - s.x / 2, at.y - s.y / 2, s.x, s.y};
        };
        // The returned reference holds only until the next item is added, since growing the list
        // may move its items. The caller fills in the rest at once.
        auto addItem = [&](Kind kind, const Rect& at) -> Item& {
            Item& item = _items.emplace_back();
            item.kind = kind;
            item.rect = at;
            item.scale = scale;
            item.outline = object->GetComponent<Engine::Outline>();
            item.worldSpace = true;
            return item;
        };
        if (image != nullptr && image->Enabled()) {
            // A filled image keeps the bar's size even if its sprite is a known picture, because
            // the renderer draws filled images as bars.
            const bool picture = !image->Filled() && IconPainter::Knows(image->Sprite());
            if (const Rect r = place(picture ? WorldPictureSize : WorldImageSize); !offWindow(r)) {
                Item& item = addItem(Kind::Image, r);
                item.image = image;
                item.shape = ShapeOf(*object);
            }
        }
        if (text != nullptr && text->Enabled()) {
            if (const Rect r = place(WorldTextSize); !offWindow(r)) {
                addItem(Kind::Text, r).text = text;
            }
        }
    }
}

// The rectangle stays in unscaled reference units, while the affine gathers the scaling and
// scrolling of the ancestors. Affine, alpha, hits and clip are passed by value, so a change made
// here reaches the descendants but not the siblings. An inactive object ends the walk for its
// whole subtree.
void WidgetTree::Visit(Engine::Transform& node, const Rect& parent, Affine affine, float alpha, bool hits,
                       int clip) {
    GameObject& object = node.Owner();
    if (!object.ActiveSelf()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Engine::Canvas>(); canvas != nullptr && !canvas->Enabled()) {
        return;
    }
    auto* group = object.GetComponent<Engine::CanvasGroup>();
    if (group != nullptr && group->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Once an outer group has switched
        // input off, an inner one cannot switch it on again.
        alpha *= group->Alpha();
        hits = hits && group->Interactable();
    }
    // An object without a rectangle hands its parent's on to its children, and its own position
    // and scale are left out.
    Rect rect = parent;
    Vector2 pivot{0.5f, 0.5f};
    auto* rectTransform = object.GetComponent<Engine::RectTransform>();
    if (rectTransform != nullptr) {
        rect = rectTransform->ComputeRect(parent);
        pivot = rectTransform->Pivot();
        // Widget animations move and scale the transform: both apply about the pivot.
        const Engine::Vector3 offset = node.LocalPosition();
        rect.x += offset.x;
        rect.y += offset.y;
        Engine::Vector3 s = node.LocalScale();
        // A widget tilted about its x or y axis (a lid flipping open) is drawn as its flat projection.
        const Engine::Vector3 tilt = node.LocalEulerAngles();
        // A tilt of 60 degrees halves the side. Beyond 90 degrees the factor turns negative and
        // mirrors the widget, which ToWindow's ordering of corners allows for.
        s.x *= std::cos(tilt.y * Engine::Mathf::Deg2Rad);
        s.y *= std::cos(tilt.x * Engine::Mathf::Deg2Rad);
        if (s.x != 1 || s.y != 1) {
            // Scaling about the pivot leaves that point in place. For x 100, width 200, pivot 0.5
            // and scale 0.5, p.x is 200 and the shift 100, so the edges 100 and 300 land on 150
            // and 250.
            const Vector2 p{rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
            // affine ∘ (scale about p)
            affine = {affine.sx * s.x, affine.sy * s.y, affine.sx * (p.x - p.x * s.x) + affine.tx,
                      affine.sy * (p.y - p.y * s.y) + affine.ty};
        }
    }
    const Rect window = ToWindow(rect, affine);
    // Type size, rounding and outlines follow the vertical scale, so squeezing a widget sideways
    // alone does not shrink its text. A mirrored widget still needs a positive size, hence the
    // absolute value.
    const float itemScale = _scale * std::fabs(affine.sy);
    // A button that cannot be pressed shows it, as a greyed control does: its picture, caption, price
    // and icons alike.
    struct DimScope {
        // The destructor takes back the increment below on each way out of Visit, including the
        // early return for scroll views. Without it, widgets visited later would stay grey.
        int& depth;
        bool on;
        ~DimScope() { depth -= on ? 1 : 0; }
    };
    const auto* button = object.GetComponent<Engine::Button>();
    const DimScope dim{_dimmed, button != nullptr && button->Enabled() && !button->Interactable()};
    if (dim.on) {
        ++_dimmed;
        alpha *= DisabledAlpha;
    }

    auto addItem = [&](Kind kind) -> Item& {
        Item& item = _items.emplace_back();
        item.kind = kind;
        item.rect = window;
        item.alpha = alpha;
        item.scale = itemScale;
        item.clip = clip;
        item.outline = object.GetComponent<Engine::Outline>();
        item.dimmed = _dimmed > 0;
        return item;
    };
    if (auto* image = object.GetComponent<Engine::Image>(); image != nullptr && image->Enabled()) {
        Item& item = addItem(Kind::Image);
        item.image = image;
        item.shape = ShapeOf(object);
    }
    if (auto* text = object.GetComponent<Engine::Text>(); text != nullptr && text->Enabled()) {
        addItem(Kind::Text).text = text;
    }
    // Only what is switched on catches the pointer: a disabled image is not drawn, so it must not
    // swallow a click meant for what lies under it.
    auto on = [](const Engine::Component* c) { return c != nullptr && c->Enabled(); };
    if (hits && rectTransform != nullptr &&
        (on(object.GetComponent<Engine::Image>()) || on(object.GetComponent<Engine::Button>()) ||
         on(object.GetComponent<Engine::Toggle>()) || on(object.GetComponent<Engine::Slider>()))) {
        _targets.push_back({window, &object, clip});
    }

    // A pop-up swallows every click over its area that none of its own widgets takes, so nothing under
    // it, widget or 3D object, is reached. Added before its widgets, which lie above it.
    if (group != nullptr && group->Enabled() && group->BlocksTouches()) {
        // This does not depend on hits, so a pop-up whose group takes no input still blocks what
        // lies under it.
        _targets.push_back({window, &object, clip, true});
    }

    auto* scroll = object.GetComponent<Engine::ScrollContent>();
    if (scroll != nullptr && scroll->Enabled() && rectTransform != nullptr) {
        // A nested view is cut by the one around it, so a single clip index is enough for drawing
        // and hit testing. The scroll object's own item and target were added earlier and keep the
        // outer clip.
        const Rect view = clip >= 0 ? Intersect(_clips[clip], window) : window;
        _clips.push_back(view);
        clip = static_cast<int>(_clips.size()) - 1;
        if (hits) {
            _scrolls.emplace_back(window, scroll);
        }
        // The content (first child with a rectangle) slides inside the view by the scroll position.
        for (Engine::Transform* child : node.Children()) {
            auto* contentRect = child->Owner().GetComponent<Engine::RectTransform>();
            if (contentRect == nullptr) {
                continue;
            }
            const Rect content = contentRect->ComputeRect(rect);
            const Vector2 p = scroll->NormalizedPosition();
            const float spareY = std::max(0.0f, content.height - rect.height);
            const float spareX = std::max(0.0f, content.width - rect.width);
            // The content sits where the game put it at the top (1) and rises by its spare length as
            // the position falls to 0; horizontally it slides left as the position grows.
            const float dy = spareY * (1 - p.y);
            const float dx = scroll->Horizontal() ? -spareX * p.x : 0;
            Affine moved = affine;
            // The slide is in the view's own units, so it takes the scale gathered so far before
            // joining the shift.
            moved.tx += affine.sx * dx;
            moved.ty += affine.sy * dy;
            // The content goes first so that scroll bars and frames, visited after it, lie above
            // it.
            Visit(*child, rect, moved, alpha, hits, clip);
            // Other children (scroll bars, frames) follow unmoved.
            for (Engine::Transform* other : node.Children()) {
                if (other != child) {
                    Visit(*other, rect, affine, alpha, hits, clip);
                }
            }
            // The children have been visited already; going on to the loop below would add them
            // twice. A scroll view with no child that has a rectangle does reach that loop.
            return;
        }
    }
    for (Engine::Transform* child : node.Children()) {
        Visit(*child, rect, affine, alpha, hits, clip);
    }
}

// The result may be a picture inside a button or a pop-up's cover; ControlOf finds the control
// that a hit belongs to.
GameObject* WidgetTree::HitTest(Vector2 point) const {
    const Target* top = TopTarget(point);
    return top != nullptr ? top->object : nullptr;
}

// A press on a button's icon climbs to the button. An object's controls are looked for before its
// canvas, so a control on the canvas object itself still counts, but the search goes no further
// up. A disabled control also ends it.
GameObject* WidgetTree::ControlOf(GameObject* hit) {
    for (Engine::Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        GameObject& o = t->Owner();
        if (o.GetComponent<Engine::Button>() != nullptr || o.GetComponent<Engine::Toggle>() != nullptr ||
            o.GetComponent<Engine::Slider>() != nullptr) {
            return &o;
        }
        if (o.GetComponent<Engine::Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

// The clip test keeps rows scrolled out of their view from being hit. The pointer returned is into
// _targets and ends with the next Build.
const WidgetTree::Target* WidgetTree::TopTarget(Vector2 point) const {
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        if (Contains(it->rect, point) && (it->clip < 0 || Contains(_clips[it->clip], point))) {
            return &*it;
        }
    }
    return nullptr;
}

// A cover or a plain picture with no control gives Swallowed, which tells the caller that the
// point was taken by the interface. A slider jumps to the point at once, without waiting for a
// drag.
WidgetTree::Press WidgetTree::PointerDown(Vector2 point) {
    const Target* top = TopTarget(point);
    GameObject* hit = top != nullptr ? top->object : nullptr;
    _pressed = top != nullptr && !top->cover ? ControlOf(hit) : nullptr;
    if (_pressed != nullptr && _pressed->GetComponent<Engine::Slider>() != nullptr) {
        SlideTo(*_pressed, point);
    }
    if (_pressed != nullptr) {
        return Press::Control;
    }
    return hit != nullptr ? Press::Swallowed : Press::Nothing;
}

// The pointer may leave the slider during a drag: the press decides which control follows it, and
// SlideTo holds the value within its range.
void WidgetTree::PointerDrag(Vector2 point) {
    if (_pressed != nullptr && _pressed->GetComponent<Engine::Slider>() != nullptr) {
        SlideTo(*_pressed, point);
    }
}

// The press ends here whatever the outcome. A click counts only if the release lands on the same
// control, though it may be on another of its pictures. A slider has already taken its value, so
// it just reports the release as used.
bool WidgetTree::PointerUp(Vector2 point) {
    GameObject* pressed = std::exchange(_pressed, nullptr);
    const Target* top = TopTarget(point);
    if (pressed == nullptr || top == nullptr || top->cover || ControlOf(top->object) != pressed) {
        return false;
    }
    if (auto* button = pressed->GetComponent<Engine::Button>()) {
        return button->Click();
    }
    if (auto* toggle = pressed->GetComponent<Engine::Toggle>()) {
        return toggle->Click();
    }
    return pressed->GetComponent<Engine::Slider>() != nullptr;
}

// The position comes from the last Build's rectangle. For a slider at x 100, 200 wide and ranging
// from 0 to 10, a point at 150 gives 0.25 and so the value 2.5. A slider with no target keeps its
// value.
void WidgetTree::SlideTo(GameObject& sliderObject, Vector2 point) {
    auto* slider = sliderObject.GetComponent<Engine::Slider>();
    if (slider == nullptr || !slider->Interactable() || !slider->IsActiveAndEnabled()) {
        return;
    }
    for (const Target& t : _targets) {
        if (t.object == &sliderObject && t.rect.width > 0) {
            const float f = Engine::Mathf::Clamp01((point.x - t.rect.x) / t.rect.width);
            slider->SetValue(slider->Min() + (slider->Max() - slider->Min()) * f);
            return;
        }
    }
}

// Inner scroll views are listed after the ones around them, so searching backwards finds the
// innermost. Two lines up move a vertical view by 0.2 towards 1, its top.
bool WidgetTree::Wheel(Vector2 point, float lines) {
    for (auto it = _scrolls.rbegin(); it != _scrolls.rend(); ++it) {
        if (Contains(it->first, point)) {
            Engine::ScrollContent& s = *it->second;
            Vector2 p = s.NormalizedPosition();
            if (s.Horizontal()) {
                p.x -= lines * WheelStep;
            } else {
                p.y += lines * WheelStep;
            }
            s.SetNormalizedPosition(p);
            return true;
        }
    }
    return false;
}

} // namespace App
