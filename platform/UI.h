#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

// The widget model. The game writes these components; the desktop front-end lays them out and draws
// them and calls a button's action on a click; tests read them. Layout is in reference pixels
// (1080x1920) with the origin at the bottom left of the parent rectangle, y up, as the game's data were set.

// The reference layout every rectangle is set at.
constexpr Vector2 ReferenceSize{1080, 1920};

// A root of widgets. A disabled canvas draws nothing and takes no clicks; higher sort orders draw on top.
class Canvas : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

private:
    int _sortOrder = 0;
};

// Fades a group of widgets and decides who takes a click: with `interactable` off its widgets take
// none (a layer switched off); with `blocksTouches` on, while live (active, under enabled canvases) its
// rectangle swallows every click aimed at widgets drawn under it, its own widgets still taking theirs
// (a pop-up over the screen it pauses).
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }
    bool BlocksTouches() const { return _blocksTouches; }
    void SetBlocksTouches(bool b) { _blocksTouches = b; }
    // Blocks touches now: blocking, enabled, active in the hierarchy and under enabled canvases only.
    bool IsBlocking() const;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksTouches = false;
};

// Drawing order of widgets: root canvases by sort order (in scene order on a tie), then depth first
// within a root, as the front-end draws them; widgets on no canvas lie under every canvas.
bool DrawnAbove(const Transform& upper, const Transform& lower);
// Whether a live blocking group drawn above the widget covers its centre at the reference layout
// (1080x1920); the widget's own enclosing groups never cover it.
bool CoveredByBlockingGroup(const Component& widget);

// A widget's rectangle: anchors (fractions of the parent), pivot, anchored position and size delta.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 p) { _pivot = p; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { _anchoredPosition = p; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 s) { _sizeDelta = s; }
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    // Convenience: a fixed-size box at a position relative to an anchor point.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    // Stretches over the parent with margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle inside a parent rectangle, and up the hierarchy inside a root of the given size.
    Rect ComputeRect(const Rect& parent) const;
    Rect WorldRect(Vector2 rootSize) const;

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    const std::string& Value() const { return _text; }
    // Copies into the text kept so far, so a label rewritten every frame reuses its buffer.
    void SetText(std::string_view text) { _text.assign(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float s) { _fontSize = s; }
    TextAlign Align() const { return _align; }
    void SetAlign(TextAlign a) { _align = a; }

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = 48;
    TextAlign _align = TextAlign::Center;
};

// Keeps the Text of its object showing a localization term, filled with its parameters, in the current
// language: set up once, it rewrites the text itself after every change of language.
class LocalizedText : public Component {
public:
    const std::string& Term() const { return _term; }
    void SetTerm(std::string term);
    // A {NAME} parameter of the term; the text is rewritten at once.
    void SetParameter(std::string_view name, std::string value);
    void Refresh();

protected:
    void Created() override;
    void OnDestroy() override;

private:
    std::string _term;
    std::vector<std::pair<std::string, std::string>> _parameters;
    int _listener = 0;
};

// A sprite by name with a colour; with fill enabled only the fraction `fill` is drawn (left to right).
class Image : public Component {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool Filled() const { return _filled; }
    void SetFilled(bool f) { _filled = f; }
    float Fill() const { return _fill; }
    void SetFill(float f) { _fill = Mathf::Clamp01(f); }

private:
    std::string _sprite;
    Color _color = Color::White();
    bool _filled = false;
    float _fill = 1;
};

// How the front-end draws the Image of its object, set by the scene builder; an image without one is
// a rounded panel.
enum class ImageShape { Panel, Round };
class ImageLook : public Component {
public:
    explicit ImageLook(ImageShape shape = ImageShape::Panel) : _shape(shape) {}
    ImageShape Shape() const { return _shape; }

private:
    ImageShape _shape;
};

// A clickable widget whose action can be replaced; Click does what a player's click does.
class Button : public Component {
public:
    using Action = std::function<void()>;
    void SetAction(Action action) { _action = std::move(action); }
    void AddAction(Action action);
    bool HasAction() const { return static_cast<bool>(_action); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }
    // True when the action ran: the button must be live, interactable, in groups that take clicks and
    // not covered by a blocking group drawn above it.
    bool Click();
    bool IsClickable() const;

private:
    Action _action;
    bool _interactable = true;
};

// Marks the button a keyboard key stands for, so the front-end finds it by the builder's word rather
// than by its name.
enum class ShortcutKey { CycleSpeed, Pause, Back, StartFirstLevel };
class Shortcut : public Component {
public:
    explicit Shortcut(ShortcutKey key = ShortcutKey::Back) : _key(key) {}
    ShortcutKey Key() const { return _key; }

private:
    ShortcutKey _key;
};

class Toggle : public Component {
public:
    using Changed = std::function<void(bool)>;
    bool IsOn() const { return _on; }
    // Notifies only when the value changes, unless asked to stay silent.
    void SetIsOn(bool on, bool notify = true);
    void SetOnChanged(Changed c) { _changed = std::move(c); }
    bool Click(); // flips, as a player's click does
    // As a button's: live, interactable, in groups that take clicks and not covered.
    bool IsClickable() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }

private:
    bool _on = false;
    bool _interactable = true;
    Changed _changed;
};

class Slider : public Component {
public:
    using Changed = std::function<void(float)>;
    float Value() const { return _value; }
    void SetValue(float v, bool notify = true);
    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetRange(float min, float max);
    void SetOnChanged(Changed c) { _changed = std::move(c); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }
    // As a button's: live, interactable, in groups that take clicks and not covered.
    bool IsClickable() const;

private:
    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _interactable = true;
    Changed _changed;
};

// A scrolling viewport: the normalized position 0..1 on each axis (1 = top / left edge shown).
class ScrollContent : public Component {
public:
    Vector2 NormalizedPosition() const { return _position; }
    void SetNormalizedPosition(Vector2 p) { _position = {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)}; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool h) { _horizontal = h; }

private:
    Vector2 _position{0, 1};
    bool _horizontal = false;
};

// Sizes its rectangle to its content: children stacked vertically or horizontally, with spacing.
class ContentSizeFitter : public Component {
public:
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    // Lays out the active children and sets this rectangle's size along the stacking axis.
    void Refresh();

private:
    bool _vertical = true;
    float _spacing = 0;
};

class Outline : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    Vector2 Distance() const { return _distance; }
    void SetDistance(Vector2 d) { _distance = d; }

private:
    Color _color = Color::Black();
    Vector2 _distance{2, -2};
};

} // namespace Engine
