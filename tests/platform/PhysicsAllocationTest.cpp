/*
 * Drives 500 swinging colliders and two queries per frame, then checks that 120 frames of this
 * load allocate nothing. A fifth of the objects are trigger spheres, the rest capsules on rigid
 * bodies. The warm-up frames run first, so buffers have grown before the counter starts, and the
 * entry and query totals prove that the measured frames did real work.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "testing/AllocationCounter.h"

namespace {

using Engine::Vector3;

// Swings its object back and forth along x, repeating exactly every 60 frames.
class Swinger : public Engine::Component {
public:
    Swinger(Vector3 home, float phase) : _home(home), _phase(phase) { WantUpdate(); }
    int entries = 0;

protected:
    void Update() override {
        // The angle comes from the frame number, not from a running sum, so no rounding error
        // builds up and each cycle visits the same places.
        const auto frame = static_cast<float>(GetTime().FrameCount() % 60);
        const float angle = frame / 60.0f * 2 * Engine::Mathf::Pi + _phase;
        // Setting the whole position also wipes out the small drift that a zombie's rigid body
        // velocity adds along z.
        GetTransform().SetPosition(_home + Vector3{3 * std::sin(angle), 0, 0});
    }
    void OnTriggerEnter(Engine::Collider&) override { ++entries; }

private:
    Vector3 _home;
    float _phase;
};

TEST(PhysicsAllocationTest, MovingCollidersQueriesAndTriggerEntriesAllocateNothingOnceWarm) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::Platform platform(Engine::Platform::Services{&log});
    Engine::Scene scene("t", platform, 1);

    std::vector<Swinger*> swingers;
    for (int i = 0; i < 500; ++i) {
        const bool bullet = i % 5 == 0;
        Engine::GameObject& o = scene.CreateObject(bullet ? "bullet" : "zombie");
        o.SetLayer(bullet ? "Bullet" : "Zombie");
        // Rows of 25, 1.5 m apart: x runs to 36 and z to 28.5, so queries around {18, 0, 15} look
        // into the middle of the crowd.
        const Vector3 home{static_cast<float>(i % 25) * 1.5f, 0, static_cast<float>(i / 25) * 1.5f};
        o.GetTransform().SetPosition(home);
        Engine::Collider& c = o.AddComponent<Engine::Collider>();
        if (bullet) {
            c.SetSphere(0.2f);
            c.SetTrigger(true);
        } else {
            c.SetCapsule(0.4f, 1.8f);
            o.AddComponent<Engine::Rigidbody>().SetVelocity({0, 0, 0.01f});
        }
        swingers.push_back(&o.AddComponent<Swinger>(home, static_cast<float>(i) * 0.7f));
    }
    const int zombies = scene.LayerId("Zombie");
    std::vector<Engine::Collider*> found;
    size_t seen = 0;
    auto frame = [&] {
        scene.Frame(1.0 / 60.0);
        scene.GetPhysics().OverlapSphere({18, 0, 15}, 6, zombies, found);
        seen += found.size();
        seen += scene.GetPhysics().NearestInSphere({18, 0, 15}, 12, zombies) != nullptr ? 1 : 0;
    };
    // Three full cycles of 60 frames.
    for (int i = 0; i < 180; ++i) {
        frame();
    }

    int entriesBefore = 0;
    for (const Swinger* s : swingers) {
        entriesBefore += s->entries;
    }
    seen = 0;
    int64_t allocations = 0;
    {
        // The counter lives in its own block and is read before the expectations run.
        Testing::AllocationCounter counter;
        for (int i = 0; i < 120; ++i) {
            frame();
        }
        allocations = counter.Count();
    }
    int entriesAfter = 0;
    for (const Swinger* s : swingers) {
        entriesAfter += s->entries;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(entriesAfter, entriesBefore); // the load really enters triggers while measured
    EXPECT_GT(seen, 0u);
}

} // namespace
