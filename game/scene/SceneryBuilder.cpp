#include "game/scene/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/battle/BattleData.h"
#include "game/battle/ChapterData.h"
#include "game/battle/EnvironmentManager.h"
#include "game/battle/MeshCombineController.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::VisualShape;

constexpr float kDegrees = 3.14159265f / 180.0f;
// The ground reaches past the corners the battle camera sees.
constexpr float kGroundRadius = 70;
// Big scenery stands outside the spawn circle so zombies never walk through a wall.
constexpr float kClearance = 4;

// What a scenery needs of the battle's layout.
struct Site {
    float spawnRadius;
    float towerRadius;
    float towerHeight;
};

Vector3 OnCircle(float angleDegrees, float radius) {
    return {radius * std::sin(angleDegrees * kDegrees), 0, radius * std::cos(angleDegrees * kDegrees)};
}

// Spots spread over a ring without a random source, so every visit to a chapter looks the same: the
// golden angle never repeats a direction.
Vector3 Scatter(int index, float innerRadius, float outerRadius) {
    const float angle = 137.508f * static_cast<float>(index);
    const float t = std::fmod(0.618034f * static_cast<float>(index) + 0.31f, 1.0f);
    return OnCircle(angle, innerRadius + (outerRadius - innerRadius) * t);
}

// Spots along both edges of the battle camera's view, left and right in turn from near to far: the view
// widens with distance, so the spots do too. `spread` is how far past the edge a spot may lie, `inset`
// how far inside it the nearest may stand.
Vector3 Flank(int index, int count, float spread, float nearZ, float farZ, float inset = 0) {
    constexpr float kEdgeAtTower = 7;  // half the view's width where the tower stands
    constexpr float kWidening = 0.37f; // how much the half-width grows per unit of depth
    const int pairs = (count + 1) / 2;
    const float t = (static_cast<float>(index / 2) + 0.5f) / static_cast<float>(pairs);
    const float z = nearZ + (farZ - nearZ) * t;
    const float past = spread * std::fmod(0.618034f * static_cast<float>(index) + 0.2f, 1.0f);
    const float x = kEdgeAtTower + kWidening * std::max(z, 0.0f) + past - inset;
    return {index % 2 == 0 ? -x : x, 0, z};
}

// Picks from a small list by index, for colours and sizes that vary from prop to prop.
template <typename T, size_t N> const T& Pick(const T (&values)[N], int index) {
    return values[static_cast<size_t>(index) % N];
}

Engine::GameObject& Shape(Engine::GameObject& parent, const char* name, VisualShape shape, Vector3 at,
                          Vector3 size, Color color, Vector3 eulerDegrees = {}) {
    Engine::GameObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(at);
    child.GetTransform().SetLocalEulerAngles(eulerDegrees);
    child.AddComponent<Engine::Visual>(shape, size, color);
    return child;
}

// A shape standing on the ground: `at` is its foot point.
Engine::GameObject& Standing(Engine::GameObject& parent, const char* name, VisualShape shape, Vector3 at,
                             Vector3 size, Color color, float yawDegrees = 0) {
    return Shape(parent, name, shape, at + Vector3{0, size.y / 2, 0}, size, color, {0, yawDegrees, 0});
}

void Ground(Engine::GameObject& root, Color color) {
    Shape(root, "Ground", VisualShape::Disc, {0, 0, 0}, {kGroundRadius * 2, 0.02f, kGroundRadius * 2}, color);
}

// Chapter 1: a ruined city block, asphalt and painted lanes, buildings round the square, wrecked cars
// and street lamps.
void City(Engine::GameObject& root, const Site& site) {
    Ground(root, Color::Hex(0x3b3d42));
    const Color lane = Color::Hex(0xd8d2b0);
    for (int i = -6; i <= 6; ++i) {
        if (i == 0) {
            continue;
        }
        const float at = static_cast<float>(i) * 5.0f;
        Shape(root, "LaneMark", VisualShape::Box, {at, 0.03f, 0}, {2.4f, 0.02f, 0.35f}, lane);
        Shape(root, "LaneMark", VisualShape::Box, {0, 0.03f, at}, {0.35f, 0.02f, 2.4f}, lane);
    }
    const Color walls[] = {Color::Hex(0x8a4b3a), Color::Hex(0x9a9a95), Color::Hex(0x4f6d8a),
                           Color::Hex(0x6e665c), Color::Hex(0xb0a48a)};
    const float heights[] = {9, 15, 6, 12, 19, 8, 13};
    const Color windowColor = Color::Hex(0xf2d27a);
    const float ring = site.spawnRadius + kClearance + 5;
    for (int i = 0; i < 16; ++i) {
        // The lanes stay open to the horizon.
        const float angle = 11.25f + 22.5f * static_cast<float>(i);
        const float height = Pick(heights, i);
        const Vector3 foot = OnCircle(angle, ring + static_cast<float>(i % 3) * 4);
        Engine::GameObject& house =
            Standing(root, "Building", VisualShape::Box, foot, {8, height, 8}, Pick(walls, i), angle);
        // Rows of lit windows on the side facing the square.
        for (float y = 2; y < height - 1; y += 3) {
            Shape(house, "Windows", VisualShape::Box, {0, y - height / 2, -4.02f}, {6, 1.1f, 0.05f},
                  windowColor);
        }
        Shape(house, "Roof", VisualShape::Box, {0, height / 2 + 0.3f, 0}, {8.4f, 0.6f, 8.4f},
              Color::Hex(0x2a2a2c));
    }
    // The street the tower stands in, lined with houses on both sides.
    for (int i = 0; i < 10; ++i) {
        const float height = Pick(heights, i + 2) * 0.7f;
        const Vector3 foot = Flank(i, 10, 3, -6, 28);
        Engine::GameObject& house =
            Standing(root, "House", VisualShape::Box, foot, {6, height, 7}, Pick(walls, i + 1));
        const float inner = foot.x < 0 ? 3.02f : -3.02f;
        for (float y = 1.5f; y < height - 1; y += 2.5f) {
            Shape(house, "Windows", VisualShape::Box, {inner, y - height / 2, 0}, {0.05f, 1, 5}, windowColor);
        }
        Shape(house, "Roof", VisualShape::Box, {0, height / 2 + 0.25f, 0}, {6.3f, 0.5f, 7.3f},
              Color::Hex(0x2a2a2c));
    }
    // Sidewalks along the houses, and the barricade the survivor put up.
    Shape(root, "Sidewalk", VisualShape::Box, {-7.5f, 0.05f, 10}, {3, 0.1f, 40}, Color::Hex(0x77777a),
          {0, -10, 0});
    Shape(root, "Sidewalk", VisualShape::Box, {7.5f, 0.05f, 10}, {3, 0.1f, 40}, Color::Hex(0x77777a),
          {0, 10, 0});
    for (int i = 0; i < 6; ++i) {
        const Vector3 foot = OnCircle(-75.0f + 30.0f * static_cast<float>(i), site.towerRadius + 4.5f);
        Engine::GameObject& barrier = Standing(root, "Barricade", VisualShape::Box, foot, {1.6f, 0.8f, 0.3f},
                                               Color::Hex(0xe0e0e0), -75.0f + 30.0f * static_cast<float>(i));
        Shape(barrier, "Stripe", VisualShape::Box, {0, 0, -0.16f}, {1.6f, 0.25f, 0.02f},
              Color::Hex(0xd23c2a));
    }
    for (int i = 0; i < 6; ++i) {
        const Vector3 foot = Scatter(i + 30, site.towerRadius + 6, site.spawnRadius - 6);
        Engine::GameObject& cone = Standing(root, "TrafficCone", VisualShape::Cylinder, foot,
                                            {0.35f, 0.7f, 0.35f}, Color::Hex(0xf07a1a));
        Shape(cone, "Band", VisualShape::Cylinder, {0, 0.05f, 0}, {0.37f, 0.12f, 0.37f},
              Color::Hex(0xffffff));
    }
    const Color paints[] = {Color::Hex(0xa8322d), Color::Hex(0x2d5fa8), Color::Hex(0xd9c23c),
                            Color::Hex(0x5b5b5b)};
    for (int i = 0; i < 7; ++i) {
        const Vector3 foot = Scatter(i + 3, site.towerRadius + 8, site.spawnRadius - 4);
        const float yaw = 40.0f * static_cast<float>(i);
        Engine::GameObject& car =
            Standing(root, "WreckedCar", VisualShape::Box, foot, {1.9f, 0.9f, 4.2f}, Pick(paints, i), yaw);
        Shape(car, "Cabin", VisualShape::Box, {0, 0.75f, -0.2f}, {1.7f, 0.7f, 2.2f}, Color::Hex(0x1f2a33));
    }
    for (int i = 0; i < 8; ++i) {
        const Vector3 foot = OnCircle(45.0f + 90.0f * static_cast<float>(i / 2) + (i % 2 ? 12.0f : -12.0f),
                                      site.spawnRadius - 1);
        Engine::GameObject& lamp = Standing(root, "StreetLamp", VisualShape::Cylinder, foot,
                                            {0.25f, 6, 0.25f}, Color::Hex(0x1c1c1c));
        Shape(lamp, "Bulb", VisualShape::Sphere, {0, 3.1f, 0}, {0.8f, 0.8f, 0.8f}, Color::Hex(0xfff1b8));
    }
}

// Chapter 2: a desert, sand with dunes and red mesas on the horizon, cacti and rocks near the tower.
void Desert(Engine::GameObject& root, const Site& site) {
    Ground(root, Color::Hex(0xd8b878));
    const float outside = site.spawnRadius + kClearance;
    const Color dunes[] = {Color::Hex(0xcfa865), Color::Hex(0xe0bd7e), Color::Hex(0xc49858)};
    for (int i = 0; i < 12; ++i) {
        const Vector3 at = Scatter(i, outside + 2, outside + 22);
        Shape(root, "Dune", VisualShape::Sphere, at, {16, 4.5f, 10}, Pick(dunes, i),
              {0, 30.0f * static_cast<float>(i), 0});
    }
    const Color rocks[] = {Color::Hex(0xa0522d), Color::Hex(0x8f4a2a), Color::Hex(0xb5653a)};
    for (int i = 0; i < 5; ++i) {
        const Vector3 foot = OnCircle(20.0f + 72.0f * static_cast<float>(i), outside + 16);
        const float height = 7 + 3 * static_cast<float>(i % 3);
        Engine::GameObject& mesa =
            Standing(root, "Mesa", VisualShape::Cylinder, foot, {12, height, 12}, Pick(rocks, i));
        Shape(mesa, "Cap", VisualShape::Cylinder, {0, height / 2, 0}, {13, 0.8f, 13}, Color::Hex(0x7a3d22));
    }
    // Dunes heap up along both sides of the view, a ruined adobe wall half buried in one.
    for (int i = 0; i < 10; ++i) {
        const Vector3 at = Flank(i, 10, 5, -4, 30);
        Shape(root, "Dune", VisualShape::Sphere, at, {9, 3.5f, 12}, Pick(dunes, i),
              {0, 20.0f * static_cast<float>(i), 0});
    }
    Standing(root, "RuinedWall", VisualShape::Box, {-8, 0, 16}, {5, 2.2f, 0.8f}, Color::Hex(0xb98a5a), 70);
    Standing(root, "RuinedWall", VisualShape::Box, {-9.5f, 0, 13.5f}, {2.5f, 1.4f, 0.8f},
             Color::Hex(0xb98a5a), 160);
    // A sun-bleached ox skull by the tower.
    Engine::GameObject& skull =
        Standing(root, "Skull", VisualShape::Sphere, {4, 0, 6}, {0.9f, 0.7f, 1.1f}, Color::Hex(0xf1ead8));
    Shape(skull, "Horn", VisualShape::Capsule, {0.7f, 0.2f, 0}, {0.18f, 0.9f, 0.18f}, Color::Hex(0xe4dcc6),
          {0, 0, -60});
    Shape(skull, "Horn", VisualShape::Capsule, {-0.7f, 0.2f, 0}, {0.18f, 0.9f, 0.18f}, Color::Hex(0xe4dcc6),
          {0, 0, 60});
    const Color cactus = Color::Hex(0x4f7a3a);
    for (int i = 0; i < 12; ++i) {
        const Vector3 foot = Scatter(i + 5, site.towerRadius + 6, outside + 6);
        const float height = 2.5f + static_cast<float>(i % 3);
        Engine::GameObject& trunk = Standing(root, "Cactus", VisualShape::Capsule, foot, {0.6f, height, 0.6f},
                                             cactus, 25.0f * static_cast<float>(i));
        Shape(trunk, "Arm", VisualShape::Capsule, {0.55f, 0.1f * height, 0}, {0.4f, 1.4f, 0.4f}, cactus);
        Shape(trunk, "Arm", VisualShape::Capsule, {-0.5f, -0.05f * height, 0}, {0.35f, 1.1f, 0.35f}, cactus);
    }
    for (int i = 0; i < 10; ++i) {
        const Vector3 at = Scatter(i + 20, site.towerRadius + 4, outside + 10);
        Shape(root, "Rock", VisualShape::Sphere, at, {1.6f, 0.9f, 1.2f}, Pick(rocks, i + 1),
              {0, 50.0f * static_cast<float>(i), 0});
    }
    // A bleached bone or two where a herd did not make it.
    for (int i = 0; i < 3; ++i) {
        const Vector3 at =
            Scatter(i + 40, site.towerRadius + 10, site.spawnRadius - 2) + Vector3{0, 0.15f, 0};
        Shape(root, "Bone", VisualShape::Capsule, at, {0.3f, 1.6f, 0.3f}, Color::Hex(0xf1ead8),
              {90, 60.0f * static_cast<float>(i), 0});
    }
}

// A pine's sizes: its trunk's width, its lowest crown's width, how much narrower each crown above is,
// and each crown's depth.
struct PineSize {
    float trunk;
    float crown;
    float narrowing;
    float depth;
};

// A pine narrows to its top: three balls of needles, each smaller and higher.
template <size_t N>
void Pine(Engine::GameObject& root, Vector3 foot, float height, PineSize size, Color bark,
          const Color (&leaves)[N], int shade) {
    Engine::GameObject& trunk =
        Standing(root, "Tree", VisualShape::Cylinder, foot, {size.trunk, height, size.trunk}, bark);
    for (int tier = 0; tier < 3; ++tier) {
        const float width = size.crown - size.narrowing * static_cast<float>(tier);
        Shape(trunk, "Needles", VisualShape::Sphere,
              {0, height * (0.05f + 0.28f * static_cast<float>(tier)), 0}, {width, size.depth, width},
              Pick(leaves, shade + tier));
    }
}

// Chapter 3: a pine forest, dark moss, dense trees behind the clearing, fallen logs, bushes and a pond.
void Forest(Engine::GameObject& root, const Site& site) {
    Ground(root, Color::Hex(0x2f4a2a));
    const float outside = site.spawnRadius + kClearance;
    const Color leaves[] = {Color::Hex(0x2e6b2e), Color::Hex(0x3f7f3a), Color::Hex(0x24552a)};
    const Color bark = Color::Hex(0x5a3b22);
    for (int i = 0; i < 48; ++i) {
        const Vector3 foot = Scatter(i, outside, outside + 26);
        const float height = 5 + static_cast<float>(i % 4) * 1.5f;
        Pine(root, foot, height, {0.7f, 4.2f, 1.2f, 2.6f}, bark, leaves, i);
    }
    // The clearing's edge: pines close in on both sides of the view.
    for (int i = 0; i < 16; ++i) {
        const Vector3 foot = Flank(i, 16, 3, -6, 30, 1.5f);
        const float height = 6 + static_cast<float>(i % 3) * 1.5f;
        Pine(root, foot, height, {0.6f, 3.8f, 1.1f, 2.4f}, bark, leaves, i + 1);
    }
    for (int i = 0; i < 9; ++i) {
        const Vector3 at = Scatter(i + 60, site.towerRadius + 6, site.spawnRadius - 2) + Vector3{0, 0.35f, 0};
        Shape(root, "FallenLog", VisualShape::Cylinder, at, {0.7f, 4, 0.7f}, Color::Hex(0x6b4a2b),
              {90, 35.0f * static_cast<float>(i), 0});
    }
    for (int i = 0; i < 14; ++i) {
        const Vector3 at = Scatter(i + 80, site.towerRadius + 5, outside + 2);
        Shape(root, "Bush", VisualShape::Sphere, at, {1.8f, 1.2f, 1.8f}, Pick(leaves, i));
    }
    Shape(root, "Pond", VisualShape::Disc, Vector3{-6, 0.04f, 13}, {7, 0.02f, 4.5f}, Color::Hex(0x2f5d73));
    Shape(root, "Stump", VisualShape::Cylinder, Vector3{5, 0.3f, 5}, {1.1f, 0.6f, 1.1f},
          Color::Hex(0x6b4a2b));
    Shape(root, "StumpTop", VisualShape::Disc, Vector3{5, 0.61f, 5}, {0.95f, 0.02f, 0.95f},
          Color::Hex(0xc9a46a));
    for (int i = 0; i < 6; ++i) {
        const Vector3 at = Scatter(i + 100, site.towerRadius + 9, site.spawnRadius);
        Engine::GameObject& stem =
            Standing(root, "Mushroom", VisualShape::Cylinder, at, {0.2f, 0.5f, 0.2f}, Color::Hex(0xeee3c8));
        Shape(stem, "Cap", VisualShape::Sphere, {0, 0.3f, 0}, {0.7f, 0.35f, 0.7f}, Color::Hex(0xb8322a));
    }
}

// Chapter 4: a winter field, snow with a frozen lake, snowy firs, ice blocks and a snowman.
void Winter(Engine::GameObject& root, const Site& site) {
    // Snow in the evening's shade, so the bright drifts and the battle's white texts stand out on it.
    Ground(root, Color::Hex(0x9aacbb));
    const float outside = site.spawnRadius + kClearance;
    Shape(root, "FrozenLake", VisualShape::Disc, Vector3{16, 0.04f, 20}, {18, 0.02f, 12},
          Color::Hex(0x9cc7de));
    const Color fir = Color::Hex(0x3c5a52);
    const Color snow = Color::Hex(0xffffff);
    for (int i = 0; i < 30; ++i) {
        const Vector3 foot = Scatter(i, outside + 2, outside + 24);
        const float height = 4 + static_cast<float>(i % 3) * 2;
        Engine::GameObject& trunk =
            Standing(root, "Fir", VisualShape::Cylinder, foot, {0.5f, height, 0.5f}, Color::Hex(0x4a3628));
        for (int tier = 0; tier < 3; ++tier) {
            const float width = 3.4f - 0.9f * static_cast<float>(tier);
            const float y = height * (0.0f + 0.27f * static_cast<float>(tier));
            Shape(trunk, "Branches", VisualShape::Sphere, {0, y, 0}, {width, 1.8f, width}, fir);
            Shape(trunk, "Snow", VisualShape::Sphere, {0, y + 0.7f, 0}, {width * 0.8f, 0.6f, width * 0.8f},
                  snow);
        }
    }
    // Snowy firs stand along both sides of the view.
    for (int i = 0; i < 12; ++i) {
        const Vector3 foot = Flank(i, 12, 3, -5, 30, 1.5f);
        const float height = 5 + static_cast<float>(i % 3) * 1.5f;
        Engine::GameObject& trunk =
            Standing(root, "Fir", VisualShape::Cylinder, foot, {0.45f, height, 0.45f}, Color::Hex(0x4a3628));
        for (int tier = 0; tier < 3; ++tier) {
            const float width = 3.2f - 0.85f * static_cast<float>(tier);
            const float y = height * 0.27f * static_cast<float>(tier);
            Shape(trunk, "Branches", VisualShape::Sphere, {0, y, 0}, {width, 1.7f, width}, fir);
            Shape(trunk, "Snow", VisualShape::Sphere, {0, y + 0.65f, 0}, {width * 0.8f, 0.55f, width * 0.8f},
                  snow);
        }
    }
    const Color ice = Color::Hex(0xa8d4e6);
    for (int i = 0; i < 10; ++i) {
        const Vector3 foot = Scatter(i + 50, site.towerRadius + 7, outside + 8);
        const float size = 1 + static_cast<float>(i % 3) * 0.6f;
        Standing(root, "IceBlock", VisualShape::Box, foot, {size, size * 1.3f, size}, ice,
                 33.0f * static_cast<float>(i));
    }
    for (int i = 0; i < 8; ++i) {
        const Vector3 at = Scatter(i + 70, site.towerRadius + 5, site.spawnRadius);
        Shape(root, "SnowDrift", VisualShape::Sphere, at, {3, 0.8f, 2}, Color::Hex(0xf7fbff),
              {0, 45.0f * static_cast<float>(i), 0});
    }
    const Vector3 foot{-4.5f, 0, 7};
    Engine::GameObject& snowman =
        Standing(root, "Snowman", VisualShape::Sphere, foot, {1.6f, 1.6f, 1.6f}, snow);
    Shape(snowman, "Chest", VisualShape::Sphere, {0, 1.1f, 0}, {1.15f, 1.15f, 1.15f}, snow);
    Shape(snowman, "Head", VisualShape::Sphere, {0, 1.9f, 0}, {0.8f, 0.8f, 0.8f}, snow);
    Shape(snowman, "Carrot", VisualShape::Capsule, {0, 1.9f, -0.5f}, {0.12f, 0.5f, 0.12f},
          Color::Hex(0xe07a1f), {90, 0, 0});
}

using SceneryMaker = void (*)(Engine::GameObject&, const Site&);
constexpr SceneryMaker kSceneries[ChapterData::kChapterCount] = {City, Desert, Forest, Winter};

// Each tower keeps its top at the survivor's feet; what differs is how it is built.
void ConcreteTower(Engine::GameObject& tower, const Site& s) {
    const float w = s.towerRadius * 2;
    Standing(tower, "Block", VisualShape::Box, {}, {w, s.towerHeight, w}, Color::Hex(0x8d8f91));
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner % 2 ? 1.0f : -1.0f) * (s.towerRadius - 0.25f);
        const float z = (corner / 2 ? 1.0f : -1.0f) * (s.towerRadius - 0.25f);
        Standing(tower, "Merlon", VisualShape::Box, {x, s.towerHeight, z}, {0.5f, 0.5f, 0.5f},
                 Color::Hex(0x6f7173));
    }
    Shape(tower, "Door", VisualShape::Box, {0, 0.8f, -s.towerRadius - 0.01f}, {0.9f, 1.6f, 0.05f},
          Color::Hex(0x3a2c22));
}

void AdobeTower(Engine::GameObject& tower, const Site& s) {
    const float d = s.towerRadius * 2;
    Standing(tower, "Wall", VisualShape::Cylinder, {}, {d, s.towerHeight, d}, Color::Hex(0xc49a6c));
    // Tops just over the wall's, so the two never fight for the same pixels.
    Standing(tower, "Parapet", VisualShape::Cylinder, {0, s.towerHeight - 0.4f, 0},
             {d + 0.4f, 0.45f, d + 0.4f}, Color::Hex(0xa97c50));
    for (int i = 0; i < 6; ++i) {
        const Vector3 at = OnCircle(60.0f * static_cast<float>(i), s.towerRadius + 0.2f) +
                           Vector3{0, s.towerHeight * 0.7f, 0};
        Shape(tower, "Beam", VisualShape::Box, at, {0.2f, 0.2f, 0.8f}, Color::Hex(0x5a3b22),
              {0, 60.0f * static_cast<float>(i), 0});
    }
}

void LogTower(Engine::GameObject& tower, const Site& s) {
    const float d = s.towerRadius * 2;
    Standing(tower, "Logs", VisualShape::Cylinder, {}, {d, s.towerHeight, d}, Color::Hex(0x6b4a2b));
    for (float y = 0.4f; y < s.towerHeight; y += 0.7f) {
        Standing(tower, "Band", VisualShape::Cylinder, {0, y, 0}, {d + 0.15f, 0.12f, d + 0.15f},
                 Color::Hex(0x4a3220));
    }
    for (int i = 0; i < 4; ++i) {
        const Vector3 foot = OnCircle(45.0f + 90.0f * static_cast<float>(i), s.towerRadius + 0.3f);
        Standing(tower, "Prop", VisualShape::Cylinder, foot, {0.3f, s.towerHeight + 0.6f, 0.3f},
                 Color::Hex(0x3f2a18));
    }
}

void LighthouseTower(Engine::GameObject& tower, const Site& s) {
    const float d = s.towerRadius * 2;
    const int stripes = 4;
    const float part = s.towerHeight / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        Standing(tower, "Stripe", VisualShape::Cylinder, {0, part * static_cast<float>(i), 0}, {d, part, d},
                 i % 2 ? Color::Hex(0xa83232) : Color::Hex(0xe9eef0));
    }
    Standing(tower, "Gallery", VisualShape::Cylinder, {0, s.towerHeight - 0.2f, 0},
             {d + 0.6f, 0.25f, d + 0.6f}, Color::Hex(0x30383e));
    Standing(tower, "Snowcap", VisualShape::Cylinder, {0, 0, 0}, {d + 1.2f, 0.3f, d + 1.2f},
             Color::Hex(0xffffff));
}

using TowerMaker = void (*)(Engine::GameObject&, const Site&);
constexpr TowerMaker kTowers[ChapterData::kChapterCount] = {ConcreteTower, AdobeTower, LogTower,
                                                            LighthouseTower};

Site SiteOf(const BattleData& data) {
    return {data.radiusSpawn, data.towerRadius, data.towerHeight};
}

} // namespace

std::vector<Engine::GameObject*> BuildTowers(Engine::Scene& scene, const BattleData& data) {
    const Site site = SiteOf(data);
    std::vector<Engine::GameObject*> towers;
    for (size_t chapter = 0; chapter < ChapterData::kChapterCount; ++chapter) {
        Engine::GameObject& tower = scene.CreateObject("Tower" + std::to_string(chapter + 1));
        kTowers[chapter](tower, site);
        tower.AddComponent<Engine::StaticBatch>();
        // Only the active chapter's tower is shown, once the chapter is known.
        tower.SetActive(false);
        towers.push_back(&tower);
    }
    return towers;
}

void RegisterSceneries(Engine::Resources& resources, const BattleData& data) {
    const Site site = SiteOf(data);
    for (size_t chapter = 0; chapter < ChapterData::kChapterCount; ++chapter) {
        const SceneryMaker make = kSceneries[chapter];
        const std::string path = EnvironmentManager::EnvironmentPath(static_cast<int>(chapter));
        resources.Register(
            path, [make, site, path](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
                Engine::GameObject& root = scene.CreateObject(path.substr(path.rfind('/') + 1), parent);
                make(root, site);
                Engine::StaticBatch& batch = root.AddComponent<Engine::StaticBatch>();
                // Optional by design: a scene without the merge (a test's) draws the shapes one by one.
                if (auto* combiner = scene.FindComponent<MeshCombineController>()) {
                    combiner->SceneryBuilt(batch);
                }
                return root;
            });
    }
}

} // namespace Game
