#include "platform/Math.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Z first, then X, then Y, one axis rotation at a time: the composition Euler angles stand for.
Quaternion Composed(Vector3 deg) {
    return Quaternion::AngleAxis(deg.y, Vector3::Up()) * Quaternion::AngleAxis(deg.x, Vector3::Right()) *
           Quaternion::AngleAxis(deg.z, Vector3::Forward());
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(QuaternionEulerTest, GivesTheValuesOfTheAxisRotationsComposedInOrder) {
    const Vector3 cases[] = {
        {0, 0, 0},
        {30, 0, 0},
        {0, -45, 0},
        {0, 0, 170},
        {10, 20, 30},
        {-80, 135, -15},
        {1, 1, 10},
        {0.37f, 0.37f, 20},
        {-2.5f, -2.5f, 0},
        {90, 90, 90},
        {360, -720, 1080},
        {12345.6f, -77, 3.3f},
        {0, -0.0f, 0},
        {-0.0f, 0, -0.0f},
        {1e-30f, 1e-30f, -1e-30f},
        {179.99f, -179.99f, 180},
    };
    for (const Vector3& deg : cases) {
        const Quaternion expected = Composed(deg);
        const Quaternion q = Quaternion::Euler(deg);
        // The same float operations in the same order: equal values, not merely close ones.
        EXPECT_EQ(q.x, expected.x) << deg.x << " " << deg.y << " " << deg.z;
        EXPECT_EQ(q.y, expected.y) << deg.x << " " << deg.y << " " << deg.z;
        EXPECT_EQ(q.z, expected.z) << deg.x << " " << deg.y << " " << deg.z;
        EXPECT_EQ(q.w, expected.w) << deg.x << " " << deg.y << " " << deg.z;
    }
}

TEST(QuaternionEulerTest, TurnsRollThenPitchThenYaw) {
    struct Case {
        Vector3 deg;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw turns forward to the right
        {{90, 0, 0}, Vector3::Forward(), -Vector3::Up()},    // pitch turns forward down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll turns right up
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},      // pitch before yaw
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},      // roll before yaw
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()}, // roll before pitch
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.deg) * c.in, c.out);
    }
}

TEST(QuaternionEulerTest, NonFiniteAnglesGiveNoNumberInEveryComponent) {
    for (const Vector3& deg : {Vector3{INFINITY, 0, 0}, Vector3{0, NAN, 0}, Vector3{0, 0, -INFINITY}}) {
        const Quaternion q = Quaternion::Euler(deg);
        EXPECT_TRUE(std::isnan(q.x) && std::isnan(q.y) && std::isnan(q.z) && std::isnan(q.w));
    }
}

TEST(QuaternionTest, InlineProductRotationAndNormalizationKeepTheirResults) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 60);
    // The product composes: rotating by a * b is rotating by b, then by a.
    const Vector3 v{0.3f, -1.2f, 2.5f};
    ExpectNear((a * b) * v, a * (b * v));
    // A unit quaternion comes back as it is; others are scaled onto the unit sphere, zero gives identity.
    EXPECT_EQ(a.Normalized(), a);
    const Quaternion scaled = Quaternion{a.x * 3, a.y * 3, a.z * 3, a.w * 3}.Normalized();
    EXPECT_NEAR(scaled.x, a.x, 1e-6f);
    EXPECT_NEAR(scaled.w, a.w, 1e-6f);
    EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion::Identity());
    // Euler angles read back give the same turn.
    ExpectNear(Quaternion::Euler(a.EulerAngles()) * v, a * v);
}

} // namespace
} // namespace Engine
