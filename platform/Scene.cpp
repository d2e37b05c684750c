/*
 * Drives a set of game objects through their lifecycle, from creation and first start to per-frame
 * calls and deferred destruction. Components reach the update lists through Register and the start
 * queue through ComponentActivityChanged; Frame then calls only those that are both live and
 * started. The lists hold raw pointers into objects owned by _objects, so memory is released only
 * in DestroyPending, after every list has dropped its dead entries. Queues are swapped into a
 * local batch before they are walked, which lets hooks add more work.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Physics.h"
#include "platform/Tweens.h"

namespace Engine {

// Physics is handed the scene while _objects and the members declared after it are not yet
// constructed, so its constructor must not reach into them.
Scene::Scene(std::string name, Platform& platform, uint32_t seed)
    : _name(std::move(name)), _platform(&platform), _random(seed), _tweens(std::make_unique<Tweens>()),
      _physics(std::make_unique<Physics>(*this)) {}

Scene::~Scene() {
    _inTeardown = true;
    _tweens->KillAll(false);
    // Every component hears OnDestroy while all its collaborators still exist. It is no longer live
    // either, so a later hook switching its object off cannot send it OnDisable after OnDestroy.
    for (auto& object : _objects) {
        for (auto& c : object->_components) {
            if (!c->_destroyed) {
                c->_destroyed = true;
                c->_live = false;
                c->OnDestroy();
            }
        }
    }
    // Clearing here, rather than leaving it to member destruction, keeps the pending and update
    // lists alive while the objects' destructors run.
    _objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // The reference outlives growth of _objects, because the vector moves the owning pointers and
    // not the objects.
    GameObject& o = *_objects.back();
    if (parent != nullptr) {
        o._transform.SetParent(parent, false);
    }
    return o;
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    // The flag hides the object from Find and FindWithTag at once and stops a second call queueing
    // it again. Its children are not flagged until DestroyNow reaches them.
    object._destroyed = true;
    _pendingDestroy.push_back(&object);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects) {
        if (!o->_destroyed && o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects) {
        if (!o->_destroyed && o->Tag() == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

int Scene::LayerId(std::string_view name) {
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i] == name) {
            return static_cast<int>(i);
        }
    }
    _layers.emplace_back(name);
    return static_cast<int>(_layers.size() - 1);
}

const std::string& Scene::LayerName(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= _layers.size()) {
        // An unknown id falls back to "Default", which is there from construction, so the returned
        // reference is valid for any id.
        return _layers[0];
    }
    return _layers[static_cast<size_t>(id)];
}

void Scene::Register(Component& component) {
    if (component._wantsUpdate) {
        _updaters.push_back(&component);
    }
    if (component._wantsLateUpdate) {
        _lateUpdaters.push_back(&component);
    }
}

void Scene::ComponentActivityChanged(Component& component) {
    // A component switched off and on again before its start can be queued twice; RunPendingStarts
    // checks _started, so it still starts once.
    if (component._live && !component._started) {
        _pendingStart.push_back(&component);
    }
}

void Scene::Start() {
    if (_started) {
        return;
    }
    _started = true;
    RunPendingStarts();
}

void Scene::RunPendingStarts() {
    // Until the scene starts, the queue is left as it is, so components created during setup all
    // start together.
    if (!_started) {
        return;
    }
    while (!_pendingStart.empty()) {
        std::vector<Component*> batch;
        // Start may queue further components. They land in the emptied member list, not in the
        // batch being walked, and the outer loop picks them up in a later round.
        batch.swap(_pendingStart);
        // The game controller (a higher start order) starts after every component that started with it.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->StartOrder() < b->StartOrder();
        });
        for (Component* c : batch) {
            // An earlier Start in the batch may have switched this component off, so liveness is
            // tested again here. The flag is set before the call so that a nested run cannot start
            // it twice.
            if (!c->_started && c->_live) {
                c->_started = true;
                c->Start();
            }
        }
    }
}

void Scene::Frame(double realDeltaSeconds) {
    // The first frame runs the initial starts before the clock advances; the call after Advance
    // serves components queued since then or since the last frame.
    Start();
    _time.Advance(realDeltaSeconds);
    RunPendingStarts();
    // A component added during the walk starts next frame, so it would be passed over anyway: the walk
    // takes the list's length once. Indexing still, as an addition may move the list.
    const size_t updaters = _updaters.size();
    for (size_t i = 0; i < updaters; ++i) {
        Component* c = _updaters[i];
        if (c->_live && c->_started) {
            c->Update();
        }
    }
    // Counted after the updates, so it can include components added by them; these are not started
    // yet and are skipped.
    const size_t lateUpdaters = _lateUpdaters.size();
    for (size_t i = 0; i < lateUpdaters; ++i) {
        Component* c = _lateUpdaters[i];
        if (c->_live && c->_started) {
            c->LateUpdate();
        }
    }
    _physics->Step(_time.DeltaTime());
    _tweens->Update(_time.DeltaTime(), _time.UnscaledDeltaTime());
    DestroyPending();
}

void Scene::DestroyPending() {
    if (_pendingDestroy.empty()) {
        return;
    }
    // Destruction may destroy more (a hook calling Destroy); keep going until nothing is pending.
    while (!_pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(_pendingDestroy);
        for (GameObject* o : batch) {
            DestroyNow(*o);
        }
    }
    // Reads the component itself, so the three lists must be swept before _objects is erased and
    // the memory goes.
    auto isDead = [](Component* c) { return c->_destroyed; };
    _updaters.erase(std::remove_if(_updaters.begin(), _updaters.end(), isDead), _updaters.end());
    _lateUpdaters.erase(std::remove_if(_lateUpdaters.begin(), _lateUpdaters.end(), isDead),
                        _lateUpdaters.end());
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), isDead),
                        _pendingStart.end());
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; }),
                   _objects.end());
}

void Scene::DestroyNow(GameObject& object) {
    // Children arrive here without passing through Destroy, so the flag has to be set for the
    // final erase to find them.
    object._destroyed = true;
    // Children go first so that no child outlives its parent's transform.
    while (!object._transform.Children().empty()) {
        GameObject& child = object._transform.Children().back()->Owner();
        DestroyNow(child);
    }
    for (auto& c : object._components) {
        // If a parent and its child were both destroyed this frame, the child can come through
        // twice; its components hear their hooks only the first time.
        if (c->_destroyed) {
            continue;
        }
        if (c->_live) {
            c->_live = false;
            c->OnDisable();
        }
        c->_destroyed = true;
        c->OnDestroy();
    }
    _tweens->KillLinked(object);
    // This also ends the parent's loop over its children, which runs until the child list is
    // empty.
    object._transform.DetachFromParent();
}

} // namespace Engine
