/*
 * Turns a fraction of a path's length into a point on it. MeasurePath stores the running length at
 * each waypoint and must run again after the points, their count or the type change; PathPoint
 * then finds the segment holding the wanted distance and evaluates it with PathSegment. A path
 * needs at least one point, as count - 1 is unsigned.
 */
#include "platform/tween/TweenPath.h"

namespace Engine::tween {

namespace {

// Passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only bend the curve between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 PathSegment(const PathData& p, PathType type, uint32_t i, float u) {
    const Vector3 a = p.points[i];
    const Vector3 b = p.points[i + 1];
    if (type == PathType::Linear) {
        return Vector3::LerpUnclamped(a, b, u);
    }
    // The ends are extended by reflection so the curve leaves and arrives along its end segments.
    const Vector3 before = i == 0 ? a * 2.0f - b : p.points[i - 1];
    const Vector3 after = i + 2 >= p.count ? b * 2.0f - a : p.points[i + 2];
    return CatmullRom(before, a, b, after, u);
}

} // namespace

void MeasurePath(PathData& p, PathType type) {
    constexpr int Samples = 10; // per segment, for the length along the path
    p.lengths[0] = 0;
    for (uint32_t i = 0; i + 1 < p.count; ++i) {
        float length = 0;
        if (type == PathType::Linear) {
            length = Vector3::Distance(p.points[i], p.points[i + 1]);
        } else {
            Vector3 last = p.points[i];
            for (int k = 1; k <= Samples; ++k) {
                const Vector3 q = PathSegment(p, type, i, static_cast<float>(k) / Samples);
                length += Vector3::Distance(last, q);
                last = q;
            }
        }
        p.lengths[i + 1] = p.lengths[i] + length;
    }
}

Vector3 PathPoint(const PathData& p, PathType type, float e) {
    const uint32_t last = p.count - 1;
    if (last == 0 || e <= 0.0f) {
        return p.points[0];
    }
    if (e >= 1.0f) {
        return p.points[last];
    }
    const float total = p.lengths[last];
    if (total <= Mathf::Epsilon) {
        return p.points[last];
    }
    const float d = e * total;
    uint32_t i = 0;
    // Stops at the last segment even if d lies past its end. With lengths 0, 1, 4 and e = 0.5, d
    // is 2, so i becomes 1 and u is (2 - 1) / 3.
    while (i + 1 < last && p.lengths[i + 1] < d) {
        ++i;
    }
    const float segment = p.lengths[i + 1] - p.lengths[i];
    // A segment of almost no length gives its end point, which avoids dividing by zero.
    const float u = segment <= Mathf::Epsilon ? 1.0f : Mathf::Clamp01((d - p.lengths[i]) / segment);
    return PathSegment(p, type, i, u);
}

} // namespace Engine::tween
