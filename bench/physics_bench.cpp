#include <cmath>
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

// 1,000 colliders of every shape on four layers over a 60 m square; one query is a 3 m sphere on the
// zombie layer, the survivor's kind of search.
void BM_OverlapSphere1000(benchmark::State& state) {
    World w;
    Engine::Random& random = w.scene.GetRandom();
    const char* layers[] = {"Zombie", "Bullet", "Default", "Drop"};
    for (int i = 0; i < 1000; ++i) {
        Engine::GameObject& o = w.scene.CreateObject("c");
        o.SetLayer(layers[i % 4]);
        o.GetTransform().SetPosition({random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
        o.GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        Engine::Collider& c = o.AddComponent<Engine::Collider>();
        switch (i % 3) {
        case 0:
            c.SetSphere(0.5f);
            break;
        case 1:
            c.SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
            break;
        default:
            c.SetBox({1, 2, 1});
            break;
        }
    }
    std::vector<Vector3> centers;
    for (int i = 0; i < 64; ++i) {
        centers.push_back({random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
    }
    const int zombies = w.scene.LayerId("Zombie");
    std::vector<Engine::Collider*> out;
    size_t i = 0;
    size_t found = 0;
    for (auto _ : state) {
        w.scene.GetPhysics().OverlapSphere(centers[i++ & 63], 3, zombies, out);
        found += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["found_per_query"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kNanosecond);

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

BENCHMARK_MAIN();
