#pragma once

namespace Engine {

class Collider;
class GameObject;
class Platform;
class Scene;
class Time;
class Transform;

// The base of everything that lives on a game object. The scene calls the hooks:
//   Created   - right after the component is added (the game controller sets its Instance here);
//   OnEnable  - when it becomes active and enabled (also right after Created if it already is);
//   Start     - once, before its first frame, in start order (a higher StartOrder starts later);
//   Update / LateUpdate - every frame while active and enabled, only for components that asked for it;
//   OnDisable - when it stops being active and enabled (a pooled object returns to its pool this way);
//   OnTriggerEnter - once when its object's trigger collider first touches another collider;
//   OnTap     - when the player taps the object's collider;
//   OnDestroy - when the object is destroyed at the end of the frame, or the scene is torn down.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Platform& GetPlatform() const;
    const Time& GetTime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }

protected:
    virtual void Created() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTap() {}
    virtual void OnDestroy() {}
    virtual int StartOrder() const { return 0; }
    // Call in the constructor: only components that ask are visited every frame.
    void WantUpdate(bool update = true, bool lateUpdate = false) {
        _wantsUpdate = update;
        _wantsLateUpdate = lateUpdate;
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class Physics;
    // Reports OnEnable or OnDisable when being live changed, its object being active in the hierarchy or not.
    void RefreshActivity(bool ownerActiveInHierarchy);

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _live = false; // last reported active-and-enabled state
    bool _wantsUpdate = false;
    bool _wantsLateUpdate = false;
    bool _destroyed = false;
};

} // namespace Engine
