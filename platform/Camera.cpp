/*
 * Converts between world space and the screen, and fills the matrices for a renderer. Both point
 * helpers undo or apply the transform's rotation and position, then scale by the tangent of half
 * the vertical field of view, so one reverses the other for points in front.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/Transform.h"

namespace Engine {

Vector2 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize, bool* behind) const {
    const Transform& t = GetTransform();
    const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    if (behind != nullptr) {
        *behind = local.z <= 0;
    }
    // Keeps the divisions below finite. A point further behind keeps its negative z and lands
    // mirrored on the screen, so callers need `behind` to reject it.
    const float z = std::fabs(local.z) < Mathf::Epsilon ? Mathf::Epsilon : local.z;
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
    const float f = 1.0f / std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float ndcX = (local.x / z) * f / aspect;
    const float ndcY = (local.y / z) * f;
    // Pixel y grows downwards, hence the flip: on an 800 by 600 screen, ndc (0.5, 0.5) gives (600,
    // 150).
    return {(ndcX * 0.5f + 0.5f) * screenSize.x, (0.5f - ndcY * 0.5f) * screenSize.y};
}

void Camera::ScreenPointToRay(Vector2 p, Vector2 screenSize, Vector3& origin, Vector3& direction) const {
    const Transform& t = GetTransform();
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
    const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float ndcX = screenSize.x > 0 ? (p.x / screenSize.x) * 2 - 1 : 0;
    const float ndcY = screenSize.y > 0 ? 1 - (p.y / screenSize.y) * 2 : 0;
    // The point lies on the plane one unit ahead, where half the view's height is tanHalf.
    const Vector3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1};
    origin = t.Position();
    direction = (t.Rotation() * local).Normalized();
}

void Camera::ViewMatrix(float m[16]) const {
    const Transform& t = GetTransform();
    const Quaternion inv = t.Rotation().Inverse();
    // The scene is left-handed (looking down +Z, +X to the right); GL eye space looks down -Z, so the
    // view mirrors Z after undoing the camera's pose.
    const Vector3 cols[3] = {inv * Vector3::Right(), inv * Vector3::Up(), inv * Vector3::Forward()};
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = cols[c].x;
        m[c * 4 + 1] = cols[c].y;
        m[c * 4 + 2] = -cols[c].z;
        m[c * 4 + 3] = 0;
    }
    const Vector3 p = inv * (-t.Position());
    m[12] = p.x;
    m[13] = p.y;
    m[14] = -p.z;
    m[15] = 1;
}

void Camera::ProjectionMatrix(float aspect, float m[16]) const {
    const float f = 1.0f / std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    for (int i = 0; i < 16; ++i) {
        m[i] = 0;
    }
    m[0] = f / aspect;
    m[5] = f;
    // Maps the near plane to -1 and the far plane to 1 after the divide by w, which is -z; equal
    // planes would divide by zero.
    m[10] = (_far + _near) / (_near - _far);
    m[11] = -1;
    m[14] = 2 * _far * _near / (_near - _far);
}

} // namespace Engine
