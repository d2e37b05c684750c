#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// Resources loaded by path: each path is a registered prefab factory that builds objects in a scene.
// Paths never reach the file system; an unknown path logs an error and yields nothing.
class Resources {
public:
    using Factory = std::function<GameObject&(Scene& scene, Transform* parent)>;
    void Register(std::string path, Factory factory);
    bool Has(std::string_view path) const;
    GameObject* Instantiate(std::string_view path, Scene& scene, Transform* parent = nullptr) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace Engine
