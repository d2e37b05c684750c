#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

const std::string& GameObject::LayerName() const {
    return _scene->LayerName(_layer);
}

void GameObject::SetLayer(std::string_view layerName) {
    _layer = _scene->LayerId(layerName);
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
        if (!t->Owner()._active) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    const Transform* parent = _transform.Parent();
    const bool parentsLive = parent == nullptr || parent->Owner().ActiveInHierarchy();
    _active = active;
    ++s_hierarchyChanges;
    // Only this object's own flag changed: it turns on or off in the hierarchy exactly when its parents
    // are live, so the hierarchy is walked once, not before and after.
    if (parentsLive) {
        PropagateActivity(active, s_hierarchyChanges);
    }
}

void GameObject::HierarchyActivityMayHaveChanged(bool wasActiveInHierarchy) {
    const bool active = ActiveInHierarchy();
    if (active != wasActiveInHierarchy) {
        PropagateActivity(active, s_hierarchyChanges);
    }
}

void GameObject::PropagateActivity(bool activeInHierarchy, uint64_t knownAt) {
    // Index loops: a hook may add components or children while we walk. A hook that switches an object
    // or moves a parent meanwhile makes the activity worth looking up again.
    auto current = [&] {
        if (s_hierarchyChanges != knownAt) {
            activeInHierarchy = ActiveInHierarchy();
            knownAt = s_hierarchyChanges;
        }
        return activeInHierarchy;
    };
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->RefreshActivity(current());
    }
    const auto& children = _transform.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->Owner();
        if (child._active) {
            // A live child of this object shares its activity in the hierarchy.
            child.PropagateActivity(current(), knownAt);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    _scene->Register(c);
    c.Created();
    c.RefreshActivity(ActiveInHierarchy());
}

} // namespace Engine
