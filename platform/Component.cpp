/*
 * Gives a component access to its surroundings through its owner, which must be set first, and
 * turns changes of its live state into OnEnable and OnDisable.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

Scene& Component::GetScene() const {
    return _owner->GetScene();
}

Platform& Component::GetPlatform() const {
    return _owner->GetScene().GetPlatform();
}

const Time& Component::GetTime() const {
    return _owner->GetScene().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    RefreshActivity(_owner->ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const {
    return _live;
}

void Component::RefreshActivity(bool ownerActiveInHierarchy) {
    const bool live = !_destroyed && _enabled && ownerActiveInHierarchy;
    if (live == _live) {
        return;
    }
    // Stored before the hooks run, so a hook sees the new state and a nested refresh compares
    // against it.
    _live = live;
    // The scene hears of a component that has yet to start before its OnEnable runs.
    if (live && !_started) {
        _owner->GetScene().ComponentActivityChanged(*this);
    }
    if (live) {
        OnEnable();
    } else {
        OnDisable();
    }
}

} // namespace Engine
