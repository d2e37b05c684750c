#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Engine {

class Physics;
class Platform;
class Tweens;

// A scene owns its game objects, its clock, its tweens, its physics and its random source.
// One frame: pending starts, updates, late updates, physics (rigid bodies, trigger entries), tweens and
// delayed calls, then the destruction of objects destroyed during the frame.
class Scene {
public:
    Scene(std::string name, Platform& platform, uint32_t seed);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Platform& GetPlatform() const { return *_platform; }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Tweens& GetTweens() { return *_tweens; }
    Physics& GetPhysics() { return *_physics; }
    Random& GetRandom() { return _random; }

    // Objects. Destroy takes effect at the end of the frame (children with their parent).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    template <typename T> T* FindComponent() const {
        for (const auto& o : _objects) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (const auto& o : _objects) {
            for (T* t : o->GetComponents<T>()) {
                out.push_back(t);
            }
        }
        return out;
    }

    // Named layers, numbered in order of first use (0 is "Default").
    int LayerId(std::string_view name);
    const std::string& LayerName(int id) const;

    // Lifecycle: Start runs every pending Start (the higher StartOrder later); Frame runs one frame.
    void Start();
    void Frame(double realDeltaSeconds);
    bool IsStarted() const { return _started; }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& component);
    void ComponentActivityChanged(Component& component);
    void RunPendingStarts();
    void DestroyPending();
    void DestroyNow(GameObject& object);

    std::string _name;
    Platform* _platform;
    Time _time;
    Random _random;
    std::unique_ptr<Tweens> _tweens;
    std::unique_ptr<Physics> _physics;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<GameObject*> _pendingDestroy;
    std::vector<std::string> _layers{"Default"};
    bool _started = false;
    bool _inTeardown = false;
};

} // namespace Engine
