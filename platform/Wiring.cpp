/*
 * Gathers the names of all null links before throwing, so one run reports them together, as in
 * "Hud is not wired: score, timer".
 */
#include "platform/Wiring.h"

namespace Engine {

void RequireLinks(std::string_view owner, std::initializer_list<Link> links) {
    std::string missing;
    for (const Link& link : links) {
        if (link.target == nullptr) {
            missing += missing.empty() ? "" : ", ";
            missing += link.name;
        }
    }
    if (!missing.empty()) {
        throw WiringError(std::string(owner) + " is not wired: " + missing);
    }
}

} // namespace Engine
