#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

enum class VisualShape { Box, Sphere, Capsule, Cylinder, Disc, Ring };

// What the renderer draws for an object: a simple shape with a colour, sized in the object's local
// space (a unit shape scaled by `size`, offset by `offset`). A `group` name lets the renderer batch
// every visual of one kind (all zombies of a kind) into one instanced draw.
class Visual : public Component {
public:
    Visual() = default;
    Visual(VisualShape shape, Vector3 size, Color color, Vector3 offset = {})
        : _shape(shape), _size(size), _color(color), _offset(offset) {}

    VisualShape Shape() const { return _shape; }
    void SetShape(VisualShape s) { _shape = s; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 s) { _size = s; }
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 o) { _offset = o; }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    const std::string& Group() const { return _group; }
    void SetGroup(std::string g) { _group = std::move(g); }
    bool Unlit() const { return _unlit; }
    void SetUnlit(bool unlit) { _unlit = unlit; }
    // Drawn as part of a merged StaticBatch instead of on its own.
    bool Combined() const { return _combined; }
    // Drawn by the figure that holds it (a rifle in the survivor's hands), not on its own.
    bool HeldByFigure() const { return _held; }
    void SetHeldByFigure(bool held) { _held = held; }

private:
    friend class StaticBatch;
    VisualShape _shape = VisualShape::Box;
    Vector3 _size{1, 1, 1};
    Color _color = Color::White();
    Vector3 _offset{};
    std::string _group;
    bool _unlit = false;
    bool _combined = false;
    bool _held = false;
};

// Merges the visuals under its object (scenery that never moves) into one piece per material, which the
// renderer turns into one cached buffer and one draw each instead of collecting every shape every frame.
// Combine takes the visuals' world poses as they stand; the batch is drawn while its own object is live,
// so a merged tower still hides with its root. A visual changed after the merge needs another Combine.
class StaticBatch : public Component {
public:
    // One merged shape in world space.
    struct Part {
        VisualShape shape = VisualShape::Box;
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{1, 1, 1};
        Vector3 size{1, 1, 1};
        Vector3 offset{};
        Color color = Color::White();
        bool unlit = false;
    };
    // What one draw can cover: the renderer's lit or unlit, opaque or blended pass.
    enum class Material : uint8_t { Lit, Unlit, LitBlended, UnlitBlended };
    static constexpr int MaterialCount = 4;
    static Material MaterialOf(const Part& part);

    void Combine();
    bool IsCombined() const { return _combineId != 0; }
    // Different for every Combine of every batch, so a renderer's cache knows when to rebuild.
    uint64_t CombineId() const { return _combineId; }
    const std::vector<Part>& Parts() const { return _parts; }
    int MaterialsUsed() const;

protected:
    void OnDestroy() override;

private:
    std::vector<Part> _parts;
    std::vector<Visual*> _members;
    uint64_t _combineId = 0;
};

// How the renderer draws a jointed figure in place of its object's visual: the body plan, proportions
// and clothes. The pose comes from the Animator on the same object (state, time in state, parameters,
// speed) and, for a figure that aims, from its AimRig.
enum class FigureKind : uint8_t { Survivor, Zombie, Thrower };
struct FigureStyle {
    FigureKind kind = FigureKind::Zombie;
    float height = 1.8f; // metres, feet to crown
    float girth = 1;     // torso and limb thickness against an average build
    float head = 1;      // head size against an average head
    float armLength = 1; // against an average arm
    Color skin = Color::Hex(0x8fa872);
    Color shirt = Color::Hex(0x5a6b7a);
    Color trousers = Color::Hex(0x3b3f4a);
    bool cap = false;
    Color capColor = Color::Hex(0x8b2f2f);
    bool tornSleeve = false; // the left sleeve ends at the shoulder
    bool horns = false;
    int variant = 0; // which body variant it was given; 0 for none
};
class FigureLook : public Component {
public:
    FigureLook() = default;
    explicit FigureLook(FigureStyle style) : _style(style) {}
    const FigureStyle& Style() const { return _style; }
    void SetStyle(const FigureStyle& style) { _style = style; }
    // What the hands hold (the survivor's rifle): its visual is drawn with the figure, turned toward the
    // aim by the rig's weight. Optional.
    Visual* Held() const { return _held; }
    void SetHeld(Visual* held) {
        _held = held;
        if (held != nullptr) {
            held->SetHeldByFigure(true);
        }
    }

private:
    FigureStyle _style;
    Visual* _held = nullptr;
};

// A short particle burst (blood, muzzle flash, shell, explosion, flame, smoke) that the renderer plays
// where the object stands when Play is called; the game only asks for bursts.
class ParticleEffect : public Component {
public:
    explicit ParticleEffect(std::string kind = "smoke", Color color = Color::White())
        : _kind(std::move(kind)), _color(color) {}
    const std::string& Kind() const { return _kind; }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void Play() { ++_plays; }
    void Stop() { _stopped = _plays; }
    // Each Play raises the count; the renderer starts a burst whenever it sees the count change.
    int PlayCount() const { return _plays; }
    bool IsStopped() const { return _stopped == _plays; }

private:
    std::string _kind;
    Color _color;
    int _plays = 0;
    int _stopped = 0;
};

// A trail behind a moving object (bullets); Clear drops the trail after a jump (a pooled bullet reused).
class TrailRenderer : public Component {
public:
    explicit TrailRenderer(float time = 0.1f, Color color = Color::White()) : _time(time), _color(color) {}
    float Time() const { return _time; }
    Color GetColor() const { return _color; }
    void Clear() { ++_clears; }
    int ClearCount() const { return _clears; }

private:
    float _time;
    Color _color;
    int _clears = 0;
};

// An outline around the shapes of its object (its own visuals: the trims and parts on child objects
// would draw lines across it), drawn by the renderer as a slightly larger shell in one colour while the
// component is enabled. Refresh marks a colour change,
// so a renderer that caches the shell knows to rebuild it.
class MeshOutline : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // The shell's thickness in world units.
    float Width() const { return _width; }
    void SetWidth(float w) { _width = w < 0 ? 0 : w; }
    void Refresh() { ++_refreshes; }
    int RefreshCount() const { return _refreshes; }

private:
    Color _color = Color::White();
    float _width = 0.12f;
    int _refreshes = 0;
};

} // namespace Engine
