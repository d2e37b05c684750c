#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/Component.h"

namespace App {

// What a component is to a drawing pass, found once per component class: every object of one class
// answers the casts alike, and casting every component of every object each frame cost more than the
// pass itself. A few slots of recent classes are asked before the map: most lookups end there.
template <typename Role> class RoleCache {
public:
    // `classify(component)` is asked only for a class not seen before.
    template <typename Classify> Role Of(const Engine::Component& component, Classify&& classify) {
        const std::type_info* type = &typeid(component);
        auto& recent = _recent[(reinterpret_cast<uintptr_t>(type) >> 4) % _recent.size()];
        if (recent.first == type) {
            return recent.second;
        }
        if (const auto found = _roles.find(type); found != _roles.end()) {
            recent = *found;
            return found->second;
        }
        const Role role = classify(component);
        _roles.emplace(type, role);
        recent = {type, role};
        return role;
    }

private:
    std::unordered_map<const std::type_info*, Role> _roles;
    std::array<std::pair<const std::type_info*, Role>, 16> _recent{};
};

} // namespace App
