/*
 * Keeps a map from path to factory and runs the matching factory on request.
 */
#include "platform/Resources.h"

#include "platform/Log.h"

namespace Engine {

// Registering a path again replaces its factory.
void Resources::Register(std::string path, Factory factory) {
    _factories[std::move(path)] = std::move(factory);
}

bool Resources::Has(std::string_view path) const {
    return _factories.find(path) != _factories.end();
}

GameObject* Resources::Instantiate(std::string_view path, Scene& scene, Transform* parent) const {
    const auto it = _factories.find(path);
    if (it == _factories.end()) {
        Log::Current().Errorf("Resource not found: {}", path);
        return nullptr;
    }
    // The factory returns a reference, so a null result means the path was unknown.
    return &it->second(scene, parent);
}

} // namespace Engine
