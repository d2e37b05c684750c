#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine::tween {

// The waypoints of a path tween, with the distance along the path at each.
struct PathData {
    std::array<Vector3, Tweens::MaxPathWaypoints + 1> points{};
    std::array<float, Tweens::MaxPathWaypoints + 1> lengths{}; // distance along the path at each point
    uint32_t count = 0;                                        // points, the start included
    uint32_t nextFree = std::numeric_limits<uint32_t>::max();  // no next free path
};

// Fills in the lengths along the path for its points.
void MeasurePath(PathData& p, PathType type);

// Moves at an even speed along the path: e is the fraction of its length.
Vector3 PathPoint(const PathData& p, PathType type, float e);

} // namespace Engine::tween
