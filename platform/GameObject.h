#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace Engine {

class Scene;

// A named object of a scene: an active flag, a tag, a named layer, one transform and its components.
// Objects are created and destroyed through their scene; destruction happens at the end of the frame.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // Layers are named; the scene maps each name to a small number for fast filtering.
    int Layer() const { return _layer; }
    const std::string& LayerName() const;
    void SetLayer(std::string_view layerName);

    // Activation: an object is live when it and all its ancestors are active.
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool Destroyed() const { return _destroyed; }

    // Components.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (T* t = As<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (T* t = As<T>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Searches this object and then its descendants, depth first; inactive ones too when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = true) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : _transform.Children()) {
            if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    // Nothing derives from a final type, so its exact type answers what the far costlier cast would.
    template <typename T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    void HierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);
    // Tells the components and the live children the activity the object now has in the hierarchy, as
    // worked out when the count of hierarchy changes was knownAt.
    void PropagateActivity(bool activeInHierarchy, uint64_t knownAt);
    // Grows with every change of an object's own flag or of a transform's parent: an activity in the
    // hierarchy worked out at one count still holds while the count stays.
    static inline uint64_t s_hierarchyChanges = 0;

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _active = true;
    bool _destroyed = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Engine
