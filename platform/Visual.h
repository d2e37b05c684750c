#pragma once

#include <string>
#include <utility>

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

private:
    VisualShape _shape = VisualShape::Box;
    Vector3 _size{1, 1, 1};
    Color _color = Color::White();
    Vector3 _offset{};
    std::string _group;
    bool _unlit = false;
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
