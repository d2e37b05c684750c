#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

using Engine::Vector3;

struct World {
    World() { log.SetEcho(false); }
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"bench", platform, 7};
};

// A wave around the tower, as the battle makes it: zombies spawn on a 26 m circle (battle.json's
// radiusSpawn) and walk in to the 1.5 m tower, so most stand in a band just inside the circle, the rest
// on the way in and a few at the tower; bullets fly out among them and a few drops lie on the ground.
// 1,000 colliders in all. Each query comes in two versions over the same colliders: `index`, the
// physics' own, and `brute`, a plain loop over the colliders' shapes with the same tests.
constexpr float SpawnRadius = 26;
constexpr float TowerRadius = 1.5f;
constexpr float ViewRange = 12; // battle.json's radiusOfView, the survivor's range

// A collider's shape in world space, read once, for the plain loop: what every collider's test reads
// packed together, what only boxes and hits read kept apart.
struct PlainShape {
    Vector3 center;
    float radius = 0;
    Vector3 up;
    float halfSegment = 0;
    float bound = 0; // radius of a sphere around center holding the whole shape
    int layer = 0;
    Engine::ColliderShape shape = Engine::ColliderShape::Sphere;
};
struct PlainExtra {
    Engine::Collider* collider = nullptr;
    Vector3 pivot; // the object's position, which the survivor measures to
    Vector3 right, forward;
    Vector3 half;
};
struct Plain {
    std::vector<PlainShape> shapes; // in creation order, as the physics sorts its answers
    std::vector<PlainExtra> extras;
};

float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// Whether the shape touches the sphere: first its bounding sphere, as any plain loop would, then the
// shape itself, whose distance is the engine's (to the surface, 0 inside).
float DistanceTo(const PlainShape& s, const PlainExtra& e, Vector3 p);
bool Touches(const PlainShape& s, const PlainExtra& e, Vector3 p, float radius) {
    const float reach = s.bound + radius;
    return (p - s.center).SqrMagnitude() <= reach * reach && DistanceTo(s, e, p) <= radius;
}

float DistanceTo(const PlainShape& s, const PlainExtra& e, Vector3 p) {
    switch (s.shape) {
    case Engine::ColliderShape::Sphere:
        return std::max(0.0f, Vector3::Distance(p, s.center) - s.radius);
    case Engine::ColliderShape::Capsule: {
        const Vector3 a = s.center - s.up * s.halfSegment;
        const Vector3 ab = s.up * (2 * s.halfSegment);
        const float len2 = ab.SqrMagnitude();
        const Vector3 closest = len2 <= 0 ? a : a + ab * Clamp01(Vector3::Dot(p - a, ab) / len2);
        return std::max(0.0f, Vector3::Distance(p, closest) - s.radius);
    }
    case Engine::ColliderShape::Box: {
        const Vector3 d = p - s.center;
        const float dx = std::max(std::fabs(Vector3::Dot(d, e.right)) - e.half.x, 0.0f);
        const float dy = std::max(std::fabs(Vector3::Dot(d, s.up)) - e.half.y, 0.0f);
        const float dz = std::max(std::fabs(Vector3::Dot(d, e.forward)) - e.half.z, 0.0f);
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    }
    return 0;
}

void AddPlain(Plain& plain, Engine::Collider& c) {
    const Engine::Transform& t = c.GetTransform();
    PlainShape s;
    s.layer = c.Layer();
    s.shape = c.Shape();
    s.center = c.WorldCenter();
    s.up = t.Up();
    s.radius = c.Radius();
    s.halfSegment = std::max(0.0f, c.Height() * 0.5f - c.Radius());
    s.bound = c.BoundingRadius();
    plain.shapes.push_back(s);
    plain.extras.push_back({&c, t.Position(), t.Right(), t.Forward(), c.Size() * 0.5f});
}

void BruteOverlap(const Plain& plain, Vector3 center, float radius, int layer,
                  std::vector<Engine::Collider*>& out) {
    out.clear();
    for (size_t i = 0; i < plain.shapes.size(); ++i) {
        const PlainShape& s = plain.shapes[i];
        if (s.layer == layer && Touches(s, plain.extras[i], center, radius)) {
            out.push_back(plain.extras[i].collider);
        }
    }
}

// The survivor's choice: the nearest by position of those in range; on a tie the first created.
Engine::Collider* BruteNearest(const Plain& plain, Vector3 center, float radius, int layer) {
    Engine::Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < plain.shapes.size(); ++i) {
        const PlainShape& s = plain.shapes[i];
        if (s.layer != layer || !Touches(s, plain.extras[i], center, radius)) {
            continue;
        }
        const float d = Vector3::Distance(center, plain.extras[i].pivot);
        if (d < bestDistance) {
            bestDistance = d;
            best = plain.extras[i].collider;
        }
    }
    return best;
}

struct Wave {
    Wave() {
        Engine::Random& random = w.scene.GetRandom();
        auto ring = [&](float from, float to) {
            const float angle = random.Range(0.0f, 6.2831853f);
            const float distance = random.Range(from, to);
            return Vector3{std::cos(angle) * distance, 0, std::sin(angle) * distance};
        };
        auto add = [&](const char* layer, Vector3 at) -> Engine::Collider& {
            Engine::GameObject& o = w.scene.CreateObject(layer);
            o.SetLayer(layer);
            o.GetTransform().SetPosition(at);
            o.GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            return o.AddComponent<Engine::Collider>();
        };
        for (int i = 0; i < 900; ++i) {
            // 600 just spawned, 250 on the way in, 50 at the tower.
            const Vector3 at = i < 600 ? ring(SpawnRadius - 4, SpawnRadius)
                                       : (i < 850 ? ring(TowerRadius + 3, SpawnRadius - 4)
                                                  : ring(TowerRadius + 0.3f, TowerRadius + 3));
            add("Zombie", at).SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
        }
        for (int i = 0; i < 96; ++i) {
            Engine::Collider& c = add("Bullet", ring(TowerRadius, SpawnRadius) + Vector3{0, 1.2f, 0});
            c.SetSphere(0.1f);
            c.SetTrigger(true);
        }
        for (int i = 0; i < 3; ++i) {
            Engine::Collider& c = add("Drop", ring(3, 10));
            c.SetBox({1, 1, 1}, {0, 0.5f, 0});
            c.SetTrigger(true);
        }
        add("Default", {}).SetCapsule(TowerRadius, 6, {0, 3, 0});
        for (Engine::Collider* c : w.scene.GetPhysics().OverlapSphere({}, 1e6f, -1)) {
            AddPlain(plain, *c);
        }
        zombies = w.scene.LayerId("Zombie");
        for (int i = 0; i < 64; ++i) {
            // Blasts land among the zombies; the survivor stands on the tower, turning a little.
            blasts.push_back(i % 2 == 0 ? ring(SpawnRadius - 4, SpawnRadius)
                                        : ring(TowerRadius, SpawnRadius));
            survivor.push_back(ring(0, 0.5f));
        }
    }

    // Whether the physics answers every query of the run as the plain loop does.
    bool Agrees() {
        std::vector<Engine::Collider*> index;
        std::vector<Engine::Collider*> brute;
        for (size_t i = 0; i < blasts.size(); ++i) {
            for (auto [center, radius] : {std::pair{blasts[i], 3.0f}, std::pair{survivor[i], ViewRange}}) {
                w.scene.GetPhysics().OverlapSphere(center, radius, zombies, index);
                BruteOverlap(plain, center, radius, zombies, brute);
                if (index != brute) {
                    return false;
                }
            }
            if (Nearest(survivor[i]) != BruteNearest(plain, survivor[i], ViewRange, zombies)) {
                return false;
            }
        }
        return true;
    }

    Engine::Collider* Nearest(Vector3 center) {
        return w.scene.GetPhysics().NearestInSphere(center, ViewRange, zombies);
    }

    World w;
    Plain plain;
    int zombies = 0;
    std::vector<Vector3> blasts;
    std::vector<Vector3> survivor;
};

Wave& SharedWave() {
    static Wave wave;
    return wave;
}

void Overlap(benchmark::State& state, float radius, bool brute) {
    Wave& wave = SharedWave();
    if (!wave.Agrees()) {
        state.SkipWithError("the index and the plain loop disagree");
        return;
    }
    const std::vector<Vector3>& centers = radius < ViewRange ? wave.blasts : wave.survivor;
    std::vector<Engine::Collider*> out;
    size_t i = 0;
    size_t found = 0;
    for (auto _ : state) {
        const Vector3 center = centers[i++ & 63];
        if (brute) {
            BruteOverlap(wave.plain, center, radius, wave.zombies, out);
        } else {
            wave.w.scene.GetPhysics().OverlapSphere(center, radius, wave.zombies, out);
        }
        found += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["found_per_query"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void Nearest(benchmark::State& state, bool brute) {
    Wave& wave = SharedWave();
    if (!wave.Agrees()) {
        state.SkipWithError("the index and the plain loop disagree");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        const Vector3 center = wave.survivor[i++ & 63];
        Engine::Collider* c =
            brute ? BruteNearest(wave.plain, center, ViewRange, wave.zombies) : wave.Nearest(center);
        benchmark::DoNotOptimize(c);
    }
}

// The pairs, named as scripts compare them: the same query before the slash, `index` or `brute` after.
// HOLDOUT_BENCH_ITERATIONS=n runs each exactly n times (registered at run time, they miss the wrapper of
// FixedIterations.h), for counting instructions under cachegrind.
void RegisterQueries() {
    const char* fixed = std::getenv("HOLDOUT_BENCH_ITERATIONS");
    const long long iterations = fixed != nullptr ? std::strtoll(fixed, nullptr, 10) : 0;
    auto add = [&](const char* name, auto run) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, run);
        if (iterations > 0) {
            b->Iterations(iterations);
        }
    };
    add("BM_Overlap3m/index", [](benchmark::State& s) { Overlap(s, 3, false); });
    add("BM_Overlap3m/brute", [](benchmark::State& s) { Overlap(s, 3, true); });
    add("BM_Overlap12m/index", [](benchmark::State& s) { Overlap(s, ViewRange, false); });
    add("BM_Overlap12m/brute", [](benchmark::State& s) { Overlap(s, ViewRange, true); });
    add("BM_NearestTarget12m/index", [](benchmark::State& s) { Nearest(s, false); });
    add("BM_NearestTarget12m/brute", [](benchmark::State& s) { Nearest(s, true); });
}

// A busy battle: 300 zombies walking in from the spawn circle to the tower's edge (and, as if killed and
// spawned again, back to the circle), 100 bullets flying out through them, the tower and three air
// drops. One iteration is one physics step: bodies move, every collider's pose is refreshed, trigger
// entries are found and raised. The first variant builds zombies as triggers; the second gives them
// plain colliders, so bullets and drops are the only triggers; the third, as the battle does, also lets
// bullets ignore one another and the tower.
void PhysicsStep(benchmark::State& state, bool zombiesAreTriggers, bool bulletsIgnoreBullets = false) {
    World w;
    if (bulletsIgnoreBullets) {
        const int bullet = w.scene.LayerId("Bullet");
        w.scene.GetPhysics().IgnoreLayerCollision(bullet, bullet);
        w.scene.GetPhysics().IgnoreLayerCollision(bullet, w.scene.LayerId("Default"));
    }
    Engine::Random& random = w.scene.GetRandom();
    constexpr float spawnRadius = 18;
    constexpr float towerEdge = 2.2f;
    struct Walker {
        Engine::Transform* transform;
        Vector3 direction; // from the tower out to where it spawns
    };
    std::vector<Walker> zombies;
    std::vector<Engine::Transform*> bullets;
    for (int i = 0; i < 300; ++i) {
        Engine::GameObject& o = w.scene.CreateObject("zombie");
        o.SetLayer("Zombie");
        const float angle = random.Range(0.0f, 6.2831853f);
        const Vector3 direction{std::cos(angle), 0, std::sin(angle)};
        o.GetTransform().SetPosition(direction * random.Range(towerEdge, spawnRadius));
        Engine::Collider& c = o.AddComponent<Engine::Collider>();
        c.SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
        c.SetTrigger(zombiesAreTriggers);
        o.AddComponent<Engine::Rigidbody>().SetVelocity(direction * -1.5f);
        zombies.push_back({&o.GetTransform(), direction});
    }
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject& o = w.scene.CreateObject("bullet");
        o.SetLayer("Bullet");
        Engine::Collider& c = o.AddComponent<Engine::Collider>();
        c.SetSphere(0.1f);
        c.SetTrigger(true);
        Engine::Rigidbody& body = o.AddComponent<Engine::Rigidbody>();
        const float angle = random.Range(0.0f, 6.2831853f);
        o.GetTransform().SetPosition({0, 1.2f, 0});
        body.SetVelocity(Vector3{std::cos(angle), 0, std::sin(angle)} * 30);
        o.GetTransform().Translate(body.Velocity() * random.Range(0.0f, 0.6f));
        bullets.push_back(&o.GetTransform());
    }
    // The survivor's tower: the solid collider the zombies walk up to.
    Engine::GameObject& tower = w.scene.CreateObject("tower");
    tower.AddComponent<Engine::Collider>().SetCapsule(1.5f, 6, {0, 3, 0});
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& drop = w.scene.CreateObject("drop");
        drop.GetTransform().SetPosition({static_cast<float>(i) * 6 - 6, 0, 8});
        Engine::Collider& c = drop.AddComponent<Engine::Collider>();
        c.SetSphere(1);
        c.SetTrigger(true);
    }
    Engine::Physics& physics = w.scene.GetPhysics();
    for (auto _ : state) {
        physics.Step(1.0f / 60.0f);
        // Keep the load steady: spent bullets go back to the muzzle, zombies at the tower start again.
        for (Engine::Transform* t : bullets) {
            if (t->LocalPosition().SqrMagnitude() > spawnRadius * spawnRadius) {
                t->SetLocalPosition({0, 1.2f, 0});
            }
        }
        for (const Walker& z : zombies) {
            const Vector3 p = z.transform->LocalPosition();
            if (p.x * p.x + p.z * p.z < towerEdge * towerEdge) {
                z.transform->SetLocalPosition(z.direction * spawnRadius);
            }
        }
    }
}
BENCHMARK_CAPTURE(PhysicsStep, _300Zombies100Bullets, true)
    ->Name("BM_PhysicsStep_300Zombies100Bullets")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, _300SolidZombies100Bullets, false)
    ->Name("BM_PhysicsStep_300SolidZombies100Bullets")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, _300SolidZombies100IgnoringBullets, false, true)
    ->Name("BM_PhysicsStep_300SolidZombies100IgnoringBullets")
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RegisterQueries();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
