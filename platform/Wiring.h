#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A link a scene builder must set: its name as the owner calls it, and where it points.
struct Link {
    std::string_view name;
    const void* target;
};

// A scene built with a link missing: a fault of the builder, reported when the scene is built so that
// the game never runs with a feature silently off.
class WiringError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws WiringError naming the owner and every link it lacks.
void RequireLinks(std::string_view owner, std::initializer_list<Link> links);

} // namespace Engine
