#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

class Camera;
class Rigidbody;
class Scene;

enum class ColliderShape { Sphere, Capsule, Box };

// A collider on its object's named layer and tag; capsules stand along the object's up axis.
// Only enabled colliders of active objects take part in queries and contacts.
class Collider : public Component {
public:
    Collider() = default;
    void SetSphere(float radius, Vector3 center = {});
    void SetCapsule(float radius, float height, Vector3 center = {});
    void SetBox(Vector3 size, Vector3 center = {});
    ColliderShape Shape() const { return _shape; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    Vector3 Size() const { return _size; }
    Vector3 Center() const { return _center; }
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);

    int Layer() const;
    const std::string& Tag() const;
    Rigidbody* AttachedRigidbody() const;
    Vector3 WorldCenter() const;
    // Radius of a sphere around WorldCenter that holds the whole shape.
    float BoundingRadius() const;
    // Distance from a world point to the shape's surface (0 inside).
    float DistanceTo(Vector3 worldPoint) const;
    uint64_t Id() const { return _id; } // creation order; queries sort by it

protected:
    void Created() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    ColliderShape _shape = ColliderShape::Sphere;
    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _size{1, 1, 1};
    Vector3 _center{};
    bool _trigger = false;
    uint64_t _id = 0;
    int _slot = -1; // index in the physics' live list while registered
};

// Moves its object by velocity each physics step unless kinematic; impulses change velocity by 1/mass.
// A kinematic body keeps its velocity unused and starts at rest when made non-kinematic again; a body whose
// object is deactivated comes back at rest (a pooled zombie does not keep its last knock-back).
class Rigidbody : public Component {
public:
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 v) { _velocity = v; }
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    float Mass() const { return _mass; }
    void SetMass(float mass) { _mass = mass > 0 ? mass : 1; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool g) { _useGravity = g; }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    void AddImpulse(Vector3 impulse);

protected:
    void Created() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    Vector3 _velocity{};
    bool _kinematic = false;
    bool _useGravity = false;
    float _mass = 1;
    float _drag = 0;
};

// The physics of one scene: sphere-overlap queries by layer, trigger contacts and rigid-body motion.
class Physics {
public:
    explicit Physics(Scene& scene);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Colliders touching the sphere on one layer (layer -1: every layer), in creation order. `out` is
    // cleared first and keeps its capacity, so a warmed query allocates nothing.
    void OverlapSphere(Vector3 center, float radius, int layer, std::vector<Collider*>& out) const;
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layer) const;
    // Of the colliders OverlapSphere would give, the one whose object's position is nearest the centre
    // (on a tie the first created), or null. Allocates nothing.
    Collider* NearestInSphere(Vector3 center, float radius, int layer) const;

    // The nearest collider a ray hits (layer -1: every layer), or null.
    Collider* Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layer = -1,
                      float* hitDistance = nullptr) const;
    // A tap at a screen point (pixels, origin top-left): calls OnTap on the hit object's components.
    Collider* Tap(const Camera& camera, Vector2 screenPoint, Vector2 screenSize);

    // One step: rigid bodies move, then trigger entries are raised once per newly touching pair on both
    // sides (a pair must separate before it can enter again). The scene calls it once per frame.
    void Step(float deltaTime);
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 g) { _gravity = g; }

    // Which pairs of layers make trigger entries (either order; a layer with itself too), so a scene can
    // switch off pairs nobody listens to. A pair switched off while touching enters again when switched
    // back on. Queries, rays and taps see every layer. Layers from MaxContactLayers on always make entries.
    static constexpr int MaxContactLayers = 32;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    struct Impl;
    Scene& _scene;
    std::unique_ptr<Impl> _impl;
    Vector3 _gravity{0, -9.81f, 0};
};

} // namespace Engine
