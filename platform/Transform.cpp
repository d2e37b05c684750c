/*
 * Works out world poses from local ones and back by recursing up the parents, skipping those whose
 * local pose is the identity. The local values are what counts: the world setters convert into the
 * nearest posed parent's space and store the result, and a world position is merely cached. A pose
 * or parent change stamps the transform through Changed(), which outdates the cached positions of
 * its descendants without visiting them.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Engine {

// Skipping an identity ancestor gives the same numbers as going through it, up to the sign of a zero: adding
// a zero below keeps even that the same for a child of identity ancestors only.
Vector3 Transform::WorkOutPosition() const {
    const Transform* parent = PosedParent();
    const Vector3 world =
        parent == nullptr ? _localPosition + Vector3::Zero() : parent->TransformPoint(_localPosition);
    KeepWorldPosition(world);
    return world;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = PosedParent();
    _localPosition = parent == nullptr ? world : parent->InverseTransformPoint(world);
    // Stamp first, then keep: from count 7 the stamp becomes 8 and the limit set below 9, so 8 < 9
    // holds. Kept first, the limit would be 8 and the cache already stale.
    Changed();
    // Under plain containers only, the local position is the world one: Position() would give it back
    // as worked out above, so it is kept at once (a walker reads its place again next frame).
    if (parent == nullptr && _parent != nullptr) {
        KeepWorldPosition(_localPosition + Vector3::Zero());
    }
}

Quaternion Transform::Rotation() const {
    if (_parent == nullptr) {
        return _localRotation;
    }
    const Transform* parent = PosedParent();
    return parent == nullptr ? _localRotation.Normalized()
                             : (parent->Rotation() * _localRotation).Normalized();
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = PosedParent();
    _localRotation =
        parent == nullptr ? world.Normalized() : (parent->Rotation().Inverse() * world).Normalized();
    Changed();
}

// Multiplies axis by axis and ignores the rotations in the chain: (2,1,1) under (3,1,1) gives
// (6,1,1).
Vector3 Transform::LossyScale() const {
    const Transform* parent = PosedParent();
    return parent == nullptr ? _localScale : Vector3::Scale(parent->LossyScale(), _localScale);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - Position();
    if (dir.SqrMagnitude() < Mathf::Epsilon) {
        return;
    }
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Scale, then rotation, then position: unrotated, with scale 2 and position (5,0,0), the point
// (1,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    const Transform* parent = PosedParent();
    return parent == nullptr ? p : parent->TransformPoint(p);
}

// Undoes TransformPoint from the outermost parent inward, so the parent's step comes first. An
// axis with near-zero scale yields 0 instead of a division.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = PosedParent();
    const Vector3 inParent = parent == nullptr ? world : parent->InverseTransformPoint(world);
    const Vector3 unrotated = _localRotation.Inverse() * (inParent - _localPosition);
    auto safeDiv = [](float v, float s) { return std::fabs(s) < Mathf::Epsilon ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return true;
    }
    // IsChildOf does not count the transform itself, so that case is tested apart. A cycle would
    // keep the walks up the parents from ending.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        return false;
    }
    // World values and activity are read while the old parent is still linked; after detaching
    // they would describe another pose.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = _owner->ActiveInHierarchy();
    DetachFromParent();
    Changed();
    _parent = parent;
    ++GameObject::s_hierarchyChanges;
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = _parent == nullptr ? Vector3::One() : _parent->LossyScale();
        // World scale 6 under parent scale 2 becomes 3; under a near-zero one it stays 6.
        auto safeDiv = [](float v, float s) { return std::fabs(s) < Mathf::Epsilon ? v : v / s; };
        // Stamped by SetRotation just above: nothing read a pose in between; the identity is looked at again.
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        _identityCheckedAt = ~uint64_t{0};
    }
    _owner->HierarchyActivityMayHaveChanged(wasActive);
    return true;
}

// Leaves the local pose as it is, so the world pose may jump; SetParent restores it when asked.
void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        ++GameObject::s_hierarchyChanges;
        Changed();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children) {
        if (child->_owner->Name() == childName) {
            return child;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Turns A, B, C into B, C, A when called on A; no pose changes, so no stamp is taken.
void Transform::SetAsLastSibling() {
    if (_parent != nullptr) {
        auto& s = _parent->_children;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        s.push_back(this);
    }
}

} // namespace Engine
