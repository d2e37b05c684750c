/*
 * Computes angle differences, vector steps, rotations and colour blends as pure functions that
 * keep no state. Lengths near zero are caught before dividing and give zero, the identity or the
 * target instead. RotateTowards measures with Angle and then steps with Slerp.
 */
#include "platform/Math.h"

namespace Engine {

float Mathf::DeltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so one turn of correction is enough: from 350 to
    // 10 gives -340, then 20. Exactly -180 is shifted too, so a half turn is 180 either way.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > Mathf::Epsilon ? *this / m : Zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float dist = d.Magnitude();
    // Returning the target itself ends the motion exactly on it, without overshoot or rounding
    // residue.
    if (dist <= maxDistance || dist < Mathf::Epsilon) {
        return target;
    }
    return current + d / dist * maxDistance;
}

Quaternion Quaternion::Rescaled(float squared) const {
    const float m = std::sqrt(squared);
    if (m < Mathf::Epsilon) {
        return Identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the Y-X-Z composition.
    const Quaternion q = Normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex = 0;
    float ey = 0;
    float ez = 0;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
    // takes both: Euler(90, 30, 10) reads back as about (90, 20, 0). This branch also catches a
    // sine rounded past 1, for which asin gives NaN.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = 2.0f * std::atan2(q.y, q.w) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) {
            a += 360.0f;
        }
        // A tiny negative angle plus 360 can round to 360 itself, which is outside the range.
        return a >= 360.0f ? 0.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < Mathf::Epsilon) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < Mathf::Epsilon) {
        // Looking straight along `up`: any right vector will do.
        r = Vector3::Cross(Vector3::Forward(), f);
        if (r.SqrMagnitude() < Mathf::Epsilon) {
            r = Vector3::Right();
        }
    }
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one component, so the branch is picked to keep that
    // divisor away from zero. Looking along -Z gives trace -1 and m11 = 1, so s = 4 and the result
    // is (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - Mathf::Epsilon) {
        return Identity();
    }
    // Opposite directions have no cross product to use as an axis, so one perpendicular to a is
    // built from Right, or from Up when a lies along Right.
    if (d <= -1.0f + Mathf::Epsilon) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < Mathf::Epsilon) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The sine and 1 + cosine of the angle stand in the ratio of the half angle's sine and cosine,
    // so normalizing is enough. A zero direction ends here as the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float d = Dot(a, b);
    // Negating one end keeps the rotation but takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations are blended linearly, because the sine divided by below approaches
    // zero.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) {
        return to;
    }
    // A negative maxDegrees is clamped to 0 by Slerp, so the result stays at from rather than
    // turning away.
    return Slerp(from, to, maxDegrees / angle);
}

Color Color::Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

} // namespace Engine
