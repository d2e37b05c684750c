#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of one game object, local to its parent, with world-space views.
// Every game object owns exactly one; the hierarchy of objects is the hierarchy of transforms.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *_owner; }

    // Local space.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q.Normalized();
        Changed();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) {
        _localRotation = Quaternion::Euler(deg);
        Changed();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }

    // World space.
    Vector3 Position() const {
        if (_parent == nullptr) {
            return _localPosition;
        }
        return PoseChangedAt() < _worldPositionBefore ? _worldPosition : WorkOutPosition();
    }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 LossyScale() const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns forward (+Z) toward a world point; does nothing when the point is where we stand.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    // True when no ancestor moves, turns or scales this transform: its world pose is its local one.
    bool WorldIsLocal() const { return PosedParent() == nullptr; }

    // Hierarchy. SetParent keeps the world pose unless told otherwise; a cycle is refused.
    Transform* Parent() const { return _parent; }
    bool SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const; // direct children only
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetAsLastSibling();

    // Grows with every change of any transform's pose or parent: world-pose caches (physics) compare it
    // to know whether they must refresh.
    static uint64_t ChangeCount() { return s_changeCount; }
    // The ChangeCount() at the latest change of this transform's world pose: its own pose or parent, or
    // an ancestor's. A cache taken at count n is still right while this is at most n.
    uint64_t PoseChangedAt() const {
        uint64_t latest = _changedAt;
        for (const Transform* p = _parent; p != nullptr; p = p->_parent) {
            latest = std::max(latest, p->_changedAt);
        }
        return latest;
    }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // An ancestor whose local pose is the identity (a plain container, such as an object pool's) changes
    // no world pose, so the world-space views skip it instead of multiplying through it.
    bool IsIdentity() const {
        // Looked at once per change of the pose: the walks up the parents ask on every world-space view.
        if (_identityCheckedAt != _changedAt) {
            _identity = _localPosition == Vector3::Zero() && _localRotation == Quaternion::Identity() &&
                        _localScale == Vector3::One();
            _identityCheckedAt = _changedAt;
        }
        return _identity;
    }
    // The nearest ancestor that is not the identity, or null.
    const Transform* PosedParent() const {
        const Transform* p = _parent;
        while (p != nullptr && p->IsIdentity()) {
            p = p->_parent;
        }
        return p;
    }
    void Changed() { _changedAt = ++s_changeCount; }
    Vector3 WorkOutPosition() const;
    // Keeps a world position just worked out (or just written) as right from this moment on.
    void KeepWorldPosition(Vector3 world) const {
        _worldPosition = world;
        _worldPositionBefore = s_changeCount + 1;
    }
    static inline uint64_t s_changeCount = 0;
    uint64_t _changedAt = 0;
    // The world position as last worked out: right while PoseChangedAt() is below _worldPositionBefore,
    // as every change of this pose, its parent or an ancestor's pose takes a later ChangeCount(). Pooled
    // objects sit under containers, and a frame asks for the same position several times.
    mutable Vector3 _worldPosition{};
    mutable uint64_t _worldPositionBefore = 0;
    // Whether the local pose is the identity, as found when _changedAt was _identityCheckedAt (never at
    // first: a stamp is never the largest count).
    mutable uint64_t _identityCheckedAt = ~uint64_t{0};
    mutable bool _identity = false;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
};

} // namespace Engine
