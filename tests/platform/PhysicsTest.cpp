/*
 * Checks the engine's physics through a real scene: overlap queries, distances, trigger entries,
 * layer filtering, rigid body motion, raycasts and taps. Some tests place a few colliders at
 * positions whose answers can be worked out by hand; others step random crowds and compare the
 * entries raised with a brute-force count of the touching pairs. Entries reach the tests through
 * components that write down what they hear, either as names or as pairs of creation numbers.
 * Entries are raised while the physics steps, so a test moves things, runs a step or a frame, and
 * only then reads the records.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector3;

// Records the trigger entries and taps its object receives.
class Probe : public Engine::Component {
public:
    // One name per entry, in the order heard, so a contact raised twice shows up as a repeated
    // name.
    std::vector<std::string> entered;
    int taps = 0;
    // Optional. It runs inside the physics' own step, which lets a test deactivate, destroy or
    // move colliders while entries are still being handed out.
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        // The name is stored before the hook runs, so the entry is on record even when the hook
        // deactivates or destroys this object.
        entered.push_back(other.Owner().Name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTap() override { ++taps; }
};

// GoogleTest builds a new fixture for each test, so colliders, layer ids and ignored layer pairs
// do not carry over from one test to the next. Within one test they do, which is why the
// table-driven tests clean up or keep their cases far apart.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { log.SetEcho(false); }

    GameObject& Object(const std::string& name, Vector3 position, const char* layer = "Default") {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    // The object is already placed and on its layer when the collider is added. Without the
    // trigger flag the sphere is solid, and two solids touching raise no entry.
    Collider& Sphere(const std::string& name, Vector3 position, float radius, bool trigger = false,
                     const char* layer = "Default") {
        Collider& c = Object(name, position, layer).AddComponent<Collider>();
        c.SetSphere(radius);
        c.SetTrigger(trigger);
        return c;
    }
    // Keeps the order of the colliders, so comparing the result with a list checks the order of a
    // query's answer as well as its content.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (const Collider* c : colliders) {
            out.push_back(c->Owner().Name());
        }
        return out;
    }
    // A layer of -1 means colliders on every layer.
    std::vector<std::string> Overlap(Vector3 center, float radius, int layer = -1) {
        return Names(physics().OverlapSphere(center, radius, layer));
    }
    Engine::Physics& physics() { return scene.GetPhysics(); }
    // Runs a whole scene frame, which steps the physics and also removes destroyed objects at its
    // end. Tests that need an exact time step call Step on the physics instead.
    void Frame() { scene.Frame(1.0 / 60.0); }

    // The order of these three matters: the platform takes the log's address and the scene is
    // built on the platform, so each must be constructed before the next and destroyed after it.
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"t", platform, 1};
};

// Each case builds one collider at the origin (possibly rotated, scaled or offset) and asks whether a
// small sphere at a point touches it.
struct ShapeCase {
    const char* name;
    // Gets the object as well as the collider, so a case can turn, scale or parent it besides
    // setting the shape.
    std::function<void(GameObject&, Collider&)> build;
    Vector3 probe;
    float radius;
    // Touching includes the exact edge: a sphere of radius 1 probed from 1.5 with radius 0.5
    // leaves a gap of 0 and counts, while from 1.51 it does not.
    bool touches;
};

TEST_F(PhysicsTest, OverlapSphereTestsEachShapeInItsWorldPose) {
    // A capsule's height includes both caps. With radius 0.5 and height 3 it ends at y 1.5, so a
    // probe at 1.55 is 0.05 away and one at 1.75 is 0.25 away. At y 0.9 the straight side still
    // applies, and x 0.6 is 0.1 from it, which radius 0.15 bridges and 0.05 does not.
    const std::vector<ShapeCase> cases = {
        {"sphere at its edge", [](GameObject&, Collider& c) { c.SetSphere(1); }, {1.5f, 0, 0}, 0.5f, true},
        {"sphere just beyond", [](GameObject&, Collider& c) { c.SetSphere(1); }, {1.51f, 0, 0}, 0.5f, false},
        {"sphere scaled by largest axis",
         [](GameObject& o, Collider& c) {
             // The largest scale, 3, applies to the radius in every direction: 0.5 becomes 1.5, so
             // the probe at x 1.4 is inside although the x axis itself is not scaled.
             c.SetSphere(0.5f);
             o.GetTransform().SetLocalScale({1, 3, 1});
         },
         {1.4f, 0, 0},
         0.05f,
         true},
        {"sphere centre offset",
         [](GameObject&, Collider& c) {
             // The top of the shifted sphere is at y 2.5, 0.1 below the probe, within its radius
             // of 0.2.
             c.SetSphere(0.5f, {0, 2, 0});
         },
         {0, 2.6f, 0},
         0.2f,
         true},
        {"sphere centre offset misses origin",
         [](GameObject&, Collider& c) {
             // The shifted sphere starts at y 1.5, so nothing is left at the object's own
             // position.
             c.SetSphere(0.5f, {0, 2, 0});
         },
         {0, 0, 0},
         0.2f,
         false},
        {"capsule top cap",
         [](GameObject&, Collider& c) { c.SetCapsule(0.5f, 3); },
         {0, 1.55f, 0},
         0.1f,
         true},
        {"capsule above top",
         [](GameObject&, Collider& c) { c.SetCapsule(0.5f, 3); },
         {0, 1.75f, 0},
         0.2f,
         false},
        {"capsule side",
         [](GameObject&, Collider& c) { c.SetCapsule(0.5f, 3); },
         {0.6f, 0.9f, 0},
         0.15f,
         true},
        {"capsule side beyond",
         [](GameObject&, Collider& c) { c.SetCapsule(0.5f, 3); },
         {0.6f, 0.9f, 0},
         0.05f,
         false},
        {"capsule lying along x",
         [](GameObject& o, Collider& c) {
             // Turned by 90 degrees about z, the capsule reaches to 1.5 along x instead of y, so
             // 1.4 is inside.
             c.SetCapsule(0.5f, 3);
             o.GetTransform().SetEulerAngles({0, 0, 90});
         },
         {1.4f, 0, 0},
         0.05f,
         true},
        {"capsule lying along x, nothing above",
         [](GameObject& o, Collider& c) {
             // The same pose probed from above: the lying capsule is only 0.5 high there, which
             // leaves a gap of 0.9.
             c.SetCapsule(0.5f, 3);
             o.GetTransform().SetEulerAngles({0, 0, 90});
         },
         {0, 1.4f, 0},
         0.05f,
         false},
        {"box face",
         [](GameObject&, Collider& c) {
             // Box sizes are full lengths: a width of 2 puts the face at x 1, and the probe at 1.2
             // is 0.2 away.
             c.SetBox({2, 1, 1});
         },
         {1.2f, 0, 0},
         0.25f,
         true},
        {"box corner gap",
         [](GameObject&, Collider& c) {
             // The probe is 0.1 past the corner on both x and y, so its true distance is about
             // 0.141, more than the radius of 0.1. A test that looked at each axis on its own
             // would wrongly report a touch.
             c.SetBox({1, 1, 1});
         },
         {0.6f, 0.6f, 0},
         0.1f,
         false},
        {"box turned 45 degrees reaches with its corner",
         [](GameObject& o, Collider& c) {
             // Turned by 45 degrees, the corner reaches x 0.707 and covers the probe at 0.6.
             // Unturned, the face at 0.5 would leave a gap of 0.1, more than the radius of 0.05.
             c.SetBox({1, 1, 1});
             o.GetTransform().SetEulerAngles({0, 45, 0});
         },
         {0.6f, 0, 0},
         0.05f,
         true},
        {"box scaled by its parent",
         [](GameObject& o, Collider& c) {
             // The parent's scale of 4 moves the box's face from x 0.5 to x 2, so the probe at 1.9
             // is inside. Scale has to come from the whole chain of parents, not just from the
             // object itself.
             c.SetBox({1, 1, 1});
             GameObject& parent = o.GetScene().CreateObject("parent");
             parent.GetTransform().SetLocalScale({4, 1, 1});
             o.GetTransform().SetParent(&parent.GetTransform(), false);
         },
         {1.9f, 0, 0},
         0.05f,
         true},
    };
    for (const ShapeCase& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject& o = Object(k.name, {});
        Collider& c = o.AddComponent<Collider>();
        k.build(o, c);
        // The query and the collider's own distance must give the same verdict, so a mistake in
        // the query's search shows up apart from one in the shape's maths.
        EXPECT_EQ(!Overlap(k.probe, k.radius).empty(), k.touches);
        EXPECT_EQ(c.DistanceTo(k.probe) <= k.radius, k.touches);
        // Every case builds at the origin, so the collider has to be gone before the next case
        // probes there. Destroying alone is not enough; the frame completes the removal.
        scene.Destroy(o);
        Frame();
    }
}

TEST_F(PhysicsTest, OverlapSphereFiltersByLayerInCreationOrderAndReusesTheOutput) {
    Collider& a = Sphere("a", {0, 0, 0}, 0.5f, false, "Zombie");
    Sphere("b", {0.5f, 0, 0}, 0.5f, false, "Default");
    Collider& c = Sphere("c", {1, 0, 0}, 0.5f, false, "Zombie");
    Sphere("far", {9, 0, 0}, 0.5f, false, "Zombie");
    // Re-registering the first collider must not move it behind the others.
    a.Owner().SetActive(false);
    // The second collider stays registered throughout, so an answer in order of registration would
    // come out as b, a, c. The expected a, b, c holds only when creation order decides.
    c.Owner().SetActive(false);
    a.Owner().SetActive(true);
    c.Owner().SetActive(true);

    const int zombie = scene.LayerId("Zombie");
    // Filled with stale entries on purpose: the query must replace the contents of the vector it
    // is given, not append to them.
    std::vector<Collider*> out{&c, &c, &c};
    physics().OverlapSphere({0.5f, 0, 0}, 1, zombie, out);
    EXPECT_EQ(Names(out), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Overlap({0.5f, 0, 0}, 1), (std::vector<std::string>{"a", "b", "c"}));
    // Asking for an unused layer name yields an id that none of these colliders carries, so the
    // answer is empty.
    EXPECT_TRUE(Overlap({0.5f, 0, 0}, 1, scene.LayerId("Nothing")).empty());

    // A layer changed while the collider is live counts at once.
    scene.Find("b")->SetLayer("Zombie");
    EXPECT_EQ(Overlap({0.5f, 0, 0}, 1, zombie), (std::vector<std::string>{"a", "b", "c"}));
}

// Covers four ways of dropping out: the collider disabled, its object inactive, an ancestor
// inactive, and the object destroyed. All the spheres share one spot, so the only thing that can
// keep one out of the answer is its state.
TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsTakePart) {
    Collider& disabled = Sphere("disabled", {}, 1);
    Collider& inactive = Sphere("inactive", {}, 1);
    Collider& child = Sphere("child", {}, 1);
    GameObject& parent = Object("parent", {});
    child.GetTransform().SetParent(&parent.GetTransform());
    Collider& doomed = Sphere("doomed", {}, 1);
    Sphere("kept", {}, 1);

    disabled.SetEnabled(false);
    inactive.Owner().SetActive(false);
    parent.SetActive(false);
    scene.Destroy(doomed.Owner());
    Frame();
    EXPECT_EQ(Overlap({}, 1), (std::vector<std::string>{"kept"}));

    disabled.SetEnabled(true);
    inactive.Owner().SetActive(true);
    parent.SetActive(true);
    // The three switched back on return to their places by creation, ahead of the one that never
    // left. The destroyed one stays away.
    EXPECT_EQ(Overlap({}, 1), (std::vector<std::string>{"disabled", "inactive", "child", "kept"}));
}

// No frame or step runs between a change and the query after it, so the query itself has to notice
// that a collider's place or shape is out of date.
TEST_F(PhysicsTest, QueriesSeeMovesAndShapeChangesAtOnce) {
    Collider& c = Sphere("c", {0, 0, 0}, 0.5f);
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f).size(), 1u);
    c.GetTransform().SetPosition({10, 0, 0});
    EXPECT_TRUE(Overlap({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({10, 0, 0}, 0.1f).size(), 1u);

    // A parent's move carries its child's collider along.
    GameObject& parent = Object("parent", {});
    // The parent is still at the origin here, so the child stays at x 10. The parent's later move
    // of 5 up then puts it at {10, 5, 0}.
    c.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().SetPosition({0, 5, 0});
    EXPECT_EQ(Overlap({10, 5, 0}, 0.1f).size(), 1u);

    // The new radius of 3 reaches down to x 7 and covers the probe at 7.5; the old radius of 0.5
    // would have stopped at 9.5.
    c.SetSphere(3);
    EXPECT_EQ(Overlap({7.5f, 5, 0}, 0.1f).size(), 1u);
}

// Distances come from the shape the physics keeps while the collider stands still; any move, its own or an
// ancestor's, and any change of its shape must show at once, a step or a query in between or not.
TEST_F(PhysicsTest, DistancesSeeMovesAndShapeChangesAtOnce) {
    GameObject& parent = Object("parent", {});
    Collider& c = Sphere("c", {0, 0, 0}, 0.5f);
    c.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_FLOAT_EQ(c.DistanceTo({2, 0, 0}), 1.5f);
    // The steps between the checks give the physics a chance to keep the current shape, so each
    // later change has to make that kept shape invalid.
    scene.GetPhysics().Step(0.02f);
    EXPECT_FLOAT_EQ(c.DistanceTo({2, 0, 0}), 1.5f);
    // Centre at x 1 and radius 0.5 leave 2 - 1 - 0.5 = 0.5.
    c.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(c.DistanceTo({2, 0, 0}), 0.5f);
    scene.GetPhysics().Step(0.02f);
    // Only the parent moves. The child's centre becomes -1 + 1 = 0, and the distance returns to
    // 1.5.
    parent.GetTransform().SetPosition({-1, 0, 0});
    EXPECT_FLOAT_EQ(c.DistanceTo({2, 0, 0}), 1.5f);
    scene.GetPhysics().Step(0.02f);
    // The scale stretches the child's local offset as well as its radius: the centre is at -1 + 2
    // * 1 = 1, the radius is 2 * 0.5 = 1, and 4 - 1 - 1 = 2.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(c.DistanceTo({4, 0, 0}), 2.0f); // centre at 1, radius 1
    // No step runs before this check, so a shape change must show right after a distance was asked
    // for, too.
    c.SetSphere(1);
    EXPECT_FLOAT_EQ(c.DistanceTo({4, 0, 0}), 1.0f); // radius 2
}

TEST_F(PhysicsTest, TriggerEntryIsRaisedOnceOnBothSidesUntilThePairSeparates) {
    Collider& bullet = Sphere("bullet", {0, 0, 0}, 0.2f, true);
    Collider& zombie = Sphere("zombie", {5, 0, 0}, 0.5f);
    Sphere("wall", {5, 0, 0.6f}, 0.5f); // touches the zombie; neither is a trigger
    Probe& b = bullet.Owner().AddComponent<Probe>();
    Probe& z = zombie.Owner().AddComponent<Probe>();
    Probe& w = scene.Find("wall")->AddComponent<Probe>();

    Frame();
    EXPECT_TRUE(b.entered.empty());
    // The bullet is now 0.5 from the zombie's centre, within the radii's sum of 0.7. The wall's
    // centre is about 0.78 away, so the bullet does not touch it.
    bullet.GetTransform().SetPosition({4.5f, 0, 0});
    Frame();
    // The second frame finds the same pair still touching and must not raise it again.
    Frame();
    EXPECT_EQ(b.entered, (std::vector<std::string>{"zombie"}));
    EXPECT_EQ(z.entered, (std::vector<std::string>{"bullet"}));
    EXPECT_TRUE(w.entered.empty());

    // One frame apart ends the contact, so touching again afterwards is a second entry.
    bullet.GetTransform().SetPosition({0, 0, 0});
    Frame();
    bullet.GetTransform().SetPosition({4.5f, 0, 0});
    Frame();
    EXPECT_EQ(b.entered.size(), 2u);

    // Leaving and coming back within one frame still counts as a new entry.
    zombie.Owner().SetActive(false);
    zombie.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(b.entered.size(), 3u);
    EXPECT_EQ(z.entered.size(), 3u);
}

TEST_F(PhysicsTest, TriggersTouchTriggersAndDisabledComponentsHearNothing) {
    Collider& a = Sphere("a", {0, 0, 0}, 1, true);
    Collider& b = Sphere("b", {1, 0, 0}, 1, true);
    Probe& pa = a.Owner().AddComponent<Probe>();
    Probe& pb = b.Owner().AddComponent<Probe>();
    // Only the listening component is switched off. Its collider still takes part, so the other
    // side hears the entry.
    pb.SetEnabled(false);
    Frame();
    EXPECT_EQ(pa.entered, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(pb.entered.empty());
}

TEST_F(PhysicsTest, HooksThatDeactivateOrDestroyStopLaterEntriesOfThatCollider) {
    // One bullet touches two zombies in the same step; it is spent on the first.
    Collider& bullet = Sphere("bullet", {0, 0, 0}, 0.5f, true);
    Collider& z1 = Sphere("z1", {0.5f, 0, 0}, 0.5f);
    Collider& z2 = Sphere("z2", {-0.5f, 0, 0}, 0.5f);
    Probe& pb = bullet.Owner().AddComponent<Probe>();
    Probe& p1 = z1.Owner().AddComponent<Probe>();
    Probe& p2 = z2.Owner().AddComponent<Probe>();
    // The bullet's own hook runs first and takes it out of the physics. That must cancel both its
    // second entry and the zombies' side of the entries not yet delivered.
    pb.onEnter = [&](Collider&) { bullet.Owner().SetActive(false); };
    Frame();
    EXPECT_EQ(pb.entered.size(), 1u);
    EXPECT_EQ(p1.entered.size() + p2.entered.size(), 0u); // the bullet went before either zombie heard

    // A second bullet destroyed by its hook, and a third one moved away by its hook.
    Collider& grenade = Sphere("grenade", {20, 0, 0}, 0.5f, true);
    Collider& z3 = Sphere("z3", {20.5f, 0, 0}, 0.5f);
    Collider& z4 = Sphere("z4", {19.5f, 0, 0}, 0.5f);
    Probe& pg = grenade.Owner().AddComponent<Probe>();
    Probe& p3 = z3.Owner().AddComponent<Probe>();
    Probe& p4 = z4.Owner().AddComponent<Probe>();
    int grenadeEntries = 0; // the probe itself is gone after the frame
    pg.onEnter = [&](Collider&) {
        ++grenadeEntries;
        // Destroyed objects are removed at the end of the frame, yet their entries must stop at
        // once, or the hook would run a second time for the other zombie.
        scene.Destroy(grenade.Owner());
    };
    Frame();
    EXPECT_EQ(grenadeEntries, 1);
    EXPECT_EQ(p3.entered.size() + p4.entered.size(), 0u);
    EXPECT_EQ(scene.Find("grenade"), nullptr);

    // Moving a collider in a hook does not cancel entries already found, and the next step sees the move.
    Collider& runner = Sphere("runner", {40, 0, 0}, 0.5f, true);
    Sphere("target", {40.5f, 0, 0}, 0.5f).Owner().AddComponent<Probe>();
    Probe& pr = runner.Owner().AddComponent<Probe>();
    // The runner jumps away while its entry is being delivered, before the target has heard.
    // Unlike deactivating or destroying, a move leaves the collider live, so the target still gets
    // its side.
    pr.onEnter = [&](Collider&) { runner.GetTransform().SetPosition({60, 0, 0}); };
    Frame();
    EXPECT_EQ(pr.entered, (std::vector<std::string>{"target"}));
    EXPECT_EQ(scene.Find("target")->GetComponent<Probe>()->entered, (std::vector<std::string>{"runner"}));
}

TEST_F(PhysicsTest, ContactsWorkBetweenEveryPairOfShapes) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> first;
        std::function<void(Collider&)> second;
        Vector3 offset;
        bool touches;
    };
    // These return functions that hold the sizes by value, so the table can keep them and apply
    // them later to whichever collider a case creates.
    auto sphere = [](float r) { return [r](Collider& c) { c.SetSphere(r); }; };
    auto capsule = [](float r, float h) { return [r, h](Collider& c) { c.SetCapsule(r, h); }; };
    auto box = [](Vector3 s) { return [s](Collider& c) { c.SetBox(s); }; };
    // Offsets lie just on either side of contact. Two capsules of radius 0.5 meet at 1 side by
    // side, so 0.99 touches and 1.01 does not. A capsule of height 4 ends at y 2 and a unit box
    // adds 0.5, so 2.45 touches and 2.55 does not. A sphere of radius 0.5 over a capsule of height
    // 2 meets it at 1.5.
    const std::vector<Case> cases = {
        {"capsule-capsule side by side", capsule(0.5f, 2), capsule(0.5f, 2), {0.99f, 0.5f, 0}, true},
        {"capsule-capsule apart", capsule(0.5f, 2), capsule(0.5f, 2), {1.01f, 0.5f, 0}, false},
        {"capsule-capsule stacked", capsule(0.5f, 2), capsule(0.5f, 2), {0, 1.99f, 0}, true},
        {"capsule-box beside", capsule(0.5f, 4), box({1, 1, 1}), {0.99f, 1.5f, 0}, true},
        {"capsule-box beyond cap", capsule(0.5f, 4), box({1, 1, 1}), {0, 2.55f, 0}, false},
        {"capsule-box on cap", capsule(0.5f, 4), box({1, 1, 1}), {0, 2.45f, 0}, true},
        {"box-box faces", box({1, 1, 1}), box({1, 1, 1}), {0.99f, 0, 0}, true},
        {"box-box apart", box({1, 1, 1}), box({1, 1, 1}), {1.01f, 0, 0}, false},
        {"sphere-box", sphere(0.5f), box({1, 1, 1}), {0.99f, 0, 0}, true},
        {"sphere-capsule", sphere(0.5f), capsule(0.5f, 2), {0, 1.45f, 0}, true},
        {"sphere-capsule apart", sphere(0.5f), capsule(0.5f, 2), {0, 1.55f, 0}, false},
    };
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Objects from earlier cases stay in the scene, so each case gets its own spot 100 m from
        // the last.
        const Vector3 base{100.0f * static_cast<float>(++i), 0, 0};
        Collider& a = Object("a", base).AddComponent<Collider>();
        k.first(a);
        // One trigger is enough for the pair to count; the second collider stays solid.
        a.SetTrigger(true);
        Collider& b = Object("b", base + k.offset).AddComponent<Collider>();
        k.second(b);
        Probe& probe = a.Owner().AddComponent<Probe>();
        Frame();
        EXPECT_EQ(probe.entered.size(), k.touches ? 1u : 0u);
    }

    // A box turned 45 degrees reaches a box its unturned twin would miss.
    Collider& turned = Object("turned", {0, 50, 0}).AddComponent<Collider>();
    // The turned corner reaches x 0.707, past the other box's face at 1.15 - 0.5 = 0.65. Unturned,
    // its face at 0.5 would leave a gap of 0.15.
    turned.SetBox({1, 1, 1});
    turned.SetTrigger(true);
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    Object("near", {1.15f, 50, 0}).AddComponent<Collider>().SetBox({1, 1, 1});
    Probe& probe = turned.Owner().AddComponent<Probe>();
    Frame();
    EXPECT_EQ(probe.entered, (std::vector<std::string>{"near"}));
}

// The entries a step should raise, sorted: each pair touching now that did not touch before, heard once
// on each side.
std::vector<std::pair<uint64_t, uint64_t>>
EntriesBetween(const std::vector<std::pair<uint64_t, uint64_t>>& before,
               const std::vector<std::pair<uint64_t, uint64_t>>& now) {
    // Pairs are compared as they stand, so both lists must put the smaller number first. With
    // (1,2) touching before and (1,2), (1,3) touching now, the result is (1,3) twice; a pair that
    // has parted adds nothing.
    std::vector<std::pair<uint64_t, uint64_t>> expected;
    for (const auto& pair : now) {
        if (std::find(before.begin(), before.end(), pair) == before.end()) {
            expected.push_back(pair);
            expected.push_back(pair);
        }
    }
    // The order in which entries are raised is not part of the check, so both sides are sorted
    // before they are compared.
    std::sort(expected.begin(), expected.end());
    return expected;
}

// Records each entry as the pair of creation numbers, for comparing with a brute-force count.
class PairLog : public Engine::Component {
public:
    explicit PairLog(std::vector<std::pair<uint64_t, uint64_t>>& log) : _log(log) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        // The hook is told only about the other collider, so this object's own is looked up. An
        // object carrying this component therefore needs a collider.
        const uint64_t self = Owner().GetComponent<Collider>()->Id();
        // Smaller number first, so both sides log the same pair: 7 hearing 3 and 3 hearing 7 each
        // give (3,7).
        _log.emplace_back(std::min(self, other.Id()), std::max(self, other.Id()));
    }

private:
    // Shared by all the logs of one crowd and not owned here. The vector must outlive the last
    // step that can raise an entry on this object.
    std::vector<std::pair<uint64_t, uint64_t>>& _log;
};

using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;

// Steps the physics `steps` times: after each step the entries raised must be those a brute-force count
// of the pairs touching gives, then `change(step)` moves things on. Returns how many entries were raised.
template <typename Touching, typename Change>
size_t StepAgainstBruteForce(Engine::Physics& physics, Pairs& raised, int steps, Touching touchingNow,
                             Change change) {
    // Starts empty, so pairs already touching in the first step are expected as entries. The
    // colliders must therefore not have been stepped before this is called.
    Pairs before;
    size_t entries = 0;
    for (int step = 0; step < steps; ++step) {
        // The components write into this same vector during the step, so it has to be emptied
        // first to hold the entries of one step alone.
        raised.clear();
        physics.Step(1.0f / 60.0f);
        // Counted after the step and before anything moves again, so the brute-force count sees
        // the positions that the step worked with.
        const Pairs now = touchingNow();
        std::sort(raised.begin(), raised.end());
        EXPECT_EQ(raised, EntriesBetween(before, now)) << "step " << step;
        // Stops at the first failing step, which keeps one mistake from being reported again for
        // each step after it. The total then leaves out the failing step.
        if (::testing::Test::HasFailure()) {
            return entries;
        }
        entries += raised.size();
        before = now;
        // Runs after the comparison, so what it changes is first judged in the next step.
        change(step);
    }
    return entries;
}

TEST_F(PhysicsTest, EntriesAmongManyMovingCollidersMatchABruteForceCount) {
    // Spheres of many sizes (two large enough to stay out of the contact grid), a third of them triggers,
    // shuffled about every step; each newly touching pair with a trigger must be raised on both sides.
    Engine::Random& random = scene.GetRandom();
    std::vector<Collider*> all;
    std::vector<std::pair<uint64_t, uint64_t>> raised;
    for (int i = 0; i < 150; ++i) {
        // The large radius of 8 is more than half the 30 m wide field, so these two touch a good
        // part of the crowd at once.
        const float radius = i < 2 ? 8.0f : random.Range(0.1f, 1.0f);
        Collider& c =
            Sphere("s", {random.Range(-15.0f, 15.0f), 0, random.Range(-15.0f, 15.0f)}, radius, i % 3 == 0);
        c.Owner().AddComponent<PairLog>(raised);
        all.push_back(&c);
    }
    auto touchingNow = [&] {
        std::vector<std::pair<uint64_t, uint64_t>> out;
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                // Two solids may overlap freely; without a trigger the pair raises nothing and
                // must not be expected.
                if (!all[i]->IsTrigger() && !all[j]->IsTrigger()) {
                    continue;
                }
                const float d = Vector3::Distance(all[i]->WorldCenter(), all[j]->WorldCenter());
                if (d <= all[i]->Radius() + all[j]->Radius()) {
                    // The list is in creation order and j runs above i, so the smaller number
                    // comes first, as the logs write it.
                    out.emplace_back(all[i]->Id(), all[j]->Id());
                }
            }
        }
        return out;
    };
    StepAgainstBruteForce(physics(), raised, 30, touchingNow, [&](int) {
        for (Collider* c : all) {
            // Shifts of up to 0.8 on each axis are comparable to the radii of the small spheres,
            // so pairs both form and part from step to step.
            c->GetTransform().Translate({random.Range(-0.8f, 0.8f), 0, random.Range(-0.8f, 0.8f)});
        }
    });
}

TEST_F(PhysicsTest, IgnoredLayerPairsRaiseNoEntriesButQueriesStillSeeThem) {
    // Two touching triggers, the first on layer A, the second on B (or on A too).
    struct Case {
        const char* name;
        // When set, both colliders go on layer A and the setup gets the same id twice.
        bool sameLayer;
        // The last argument is a third layer that neither collider is on, for showing that an
        // unrelated setting leaves the pair alone.
        std::function<void(Engine::Physics&, int a, int b, int other)> setup;
        bool enters;
    };
    const std::vector<Case> cases = {
        {"nothing ignored", false, [](Engine::Physics&, int, int, int) {}, true},
        {"the pair ignored", false,
         [](Engine::Physics& p, int a, int b, int) { p.IgnoreLayerCollision(a, b); }, false},
        {"the pair ignored in the other order", false,
         [](Engine::Physics& p, int a, int b, int) { p.IgnoreLayerCollision(b, a); }, false},
        {"a layer ignoring itself", true,
         [](Engine::Physics& p, int a, int, int) { p.IgnoreLayerCollision(a, a); }, false},
        {"a layer ignoring itself still meets another", false,
         [](Engine::Physics& p, int a, int, int) { p.IgnoreLayerCollision(a, a); }, true},
        {"another pair ignored", false,
         [](Engine::Physics& p, int a, int, int other) { p.IgnoreLayerCollision(a, other); }, true},
        {"ignored, then switched back on", false,
         [](Engine::Physics& p, int a, int b, int) {
             // Switched off in one order and back on in the other, which works only if a pair of
             // layers has one setting whichever way round it is named.
             p.IgnoreLayerCollision(a, b);
             p.IgnoreLayerCollision(b, a, false);
         },
         true},
    };
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Ignored pairs stay set for the rest of the test, so each case uses layer names of its
        // own and starts with nothing ignored.
        const std::string tag = std::to_string(++i);
        const int a = scene.LayerId("A" + tag);
        const int b = k.sameLayer ? a : scene.LayerId("B" + tag);
        k.setup(physics(), a, b, scene.LayerId("C" + tag));
        // Asked in both orders, because a setting made for one order must read the same from the
        // other.
        EXPECT_EQ(physics().GetIgnoreLayerCollision(a, b), !k.enters);
        EXPECT_EQ(physics().GetIgnoreLayerCollision(b, a), !k.enters);
        const Vector3 base{100.0f * static_cast<float>(i), 0, 0};
        Collider& first = Sphere("first", base, 0.5f, true);
        Collider& second = Sphere("second", base + Vector3{0.5f, 0, 0}, 0.5f, true);
        first.Owner().SetLayer(scene.LayerName(a));
        second.Owner().SetLayer(scene.LayerName(b));
        Probe& p1 = first.Owner().AddComponent<Probe>();
        Probe& p2 = second.Owner().AddComponent<Probe>();
        Frame();
        EXPECT_EQ(p1.entered.size(), k.enters ? 1u : 0u);
        EXPECT_EQ(p2.entered.size(), k.enters ? 1u : 0u);
        // The ignored pairs affect entries alone: a query at the first sphere must find both, even
        // in the cases where no entry was raised.
        EXPECT_EQ(Overlap(base, 0.1f).size(), 2u);
    }

    // Layers past the matrix always make entries.
    int far = 0;
    // Each pass asks for a new name and so gets a new layer id, until one falls at or beyond the
    // number of layers that the matrix covers.
    while (far < Engine::Physics::MaxContactLayers) {
        far = scene.LayerId("L" + std::to_string(far));
    }
    // There is no room to store a setting for such a layer, so the call leaves it unchanged: the
    // getter still says false, and the pair enters as usual.
    physics().IgnoreLayerCollision(far, far);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(far, far));
    Collider& first = Sphere("first", {0, 40, 0}, 0.5f, true);
    Collider& second = Sphere("second", {0.5f, 40, 0}, 0.5f, true);
    first.Owner().SetLayer(scene.LayerName(far));
    second.Owner().SetLayer(scene.LayerName(far));
    Probe& probe = first.Owner().AddComponent<Probe>();
    Frame();
    EXPECT_EQ(probe.entered, (std::vector<std::string>{"second"}));
}

TEST_F(PhysicsTest, ALayerChangeOrAMatrixChangeWhileTouchingCountsAsANewEntry) {
    Collider& bullet = Sphere("bullet", {}, 0.5f, true, "Boolet");
    Collider& other = Sphere("other", {0.5f, 0, 0}, 0.5f, true, "Boolet");
    const int boolet = scene.LayerId("Boolet");
    const int zombie = scene.LayerId("Zombie");
    // The two spheres overlap from the start, 0.5 apart with radii adding up to 1, and stay where
    // they are. From here on, only layers and settings decide whether they count as touching.
    physics().IgnoreLayerCollision(boolet, boolet);
    Probe& pb = bullet.Owner().AddComponent<Probe>();
    Probe& po = other.Owner().AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(pb.entered.empty());

    // The pair now counts, and its first counted step is an entry. The second frame shows that it
    // is raised just once.
    other.Owner().SetLayer("Zombie");
    Frame();
    Frame();
    EXPECT_EQ(pb.entered.size(), 1u);
    EXPECT_EQ(po.entered.size(), 1u);

    // Back on the ignoring layer the pair stops touching; off it again, it enters again.
    other.Owner().SetLayer("Boolet");
    Frame();
    EXPECT_EQ(pb.entered.size(), 1u);
    other.Owner().SetLayer("Zombie");
    Frame();
    EXPECT_EQ(pb.entered.size(), 2u);

    // Ignoring the pair's layers while it touches ends the contact without an entry. After a step
    // in that state, allowing them again makes the same unmoved pair enter a third time.
    physics().IgnoreLayerCollision(zombie, boolet);
    Frame();
    EXPECT_EQ(pb.entered.size(), 2u);
    physics().IgnoreLayerCollision(boolet, zombie, false);
    Frame();
    EXPECT_EQ(pb.entered.size(), 3u);
    EXPECT_EQ(po.entered.size(), 3u);
}

// Colliders that stand still keep their contacts from one step to the next without a new test; a turn
// or a change of shape that brings two of them together or apart must still count.
TEST_F(PhysicsTest, StillCollidersEnterWhenATurnOrAShapeChangeBringsThemTogether) {
    GameObject& towerObject = Object("tower", {});
    Collider& tower = towerObject.AddComponent<Collider>();
    // The capsule stands from y 0 to y 4 with its side 0.5 from the axis, so plank and ball, both
    // centred at y 0.5, meet its straight part.
    tower.SetCapsule(0.5f, 4, {0, 2, 0});
    tower.SetTrigger(true);
    Probe& seen = towerObject.AddComponent<Probe>();
    // The thin side faces the tower: the near face is at x 1.3, 0.8 clear of the tower's surface
    // at 0.5.
    GameObject& plank = Object("plank", {1.4f, 0.5f, 0});
    plank.AddComponent<Collider>().SetBox({0.2f, 1, 2});
    // Its centre is 2 from the tower's axis and the radii add up to 1, so it starts well clear.
    Collider& ball = Sphere("ball", {0, 0.5f, -2}, 0.5f);
    Frame();
    EXPECT_TRUE(seen.entered.empty());

    // The plank's 2 m length now lies along x and reaches in to 1.4 - 1 = 0.4, past the tower's
    // surface at 0.5. Its position has not changed, so a check for movement that looked at
    // positions alone would miss this.
    plank.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); // its long side now points at the tower
    Frame();
    Frame();
    EXPECT_EQ(seen.entered, (std::vector<std::string>{"plank"}));
    // The tower's rotation changes but the touching does not, so testing the pair afresh must not
    // turn it into a new entry.
    towerObject.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0)); // the same solid
    Frame();
    EXPECT_EQ(seen.entered.size(), 1u);
    // The thin side faces the tower again for one frame, which parts the pair and makes the next
    // turn count as a second entry.
    plank.GetTransform().SetRotation(Quaternion::Identity());
    Frame();
    plank.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frame();
    EXPECT_EQ(seen.entered, (std::vector<std::string>{"plank", "plank"}));

    // The radii now add up to 2.1, more than the distance of 2, so the ball touches by growing
    // where it stands.
    ball.SetSphere(1.6f);
    Frame();
    Frame();
    EXPECT_EQ(seen.entered, (std::vector<std::string>{"plank", "plank", "ball"}));
    // Shrinking parts the pair, and growing again gives the fourth entry in all: two from the
    // plank and two from the ball.
    ball.SetSphere(0.5f);
    Frame();
    ball.SetSphere(1.6f);
    Frame();
    EXPECT_EQ(seen.entered.size(), 4u);
}

TEST_F(PhysicsTest, EntriesAmongMovingShapesOnIgnoringLayersMatchABruteForceCount) {
    // Sphere triggers on two layers, a crowd of them bunched where bullets leave the muzzle, among solid
    // capsules (then boxes) turned every way, so some reach far across the ground, and a few colliders
    // wide enough to stay out of the grid, at heights from the ground to 3 m. Bullets ignore bullets,
    // drops ignore walls, grenades ignore everything. One kind of solid at a time: the grid's cells must
    // follow how far that kind reaches.
    Engine::Random& random = scene.GetRandom();
    const int boolet = scene.LayerId("Boolet");
    const int drop = scene.LayerId("Drop");
    const int wall = scene.LayerId("Wall");
    physics().IgnoreLayerCollision(boolet, boolet);
    physics().IgnoreLayerCollision(wall, drop);
    const int grenade = scene.LayerId("Grenade");
    // The grenades' own layer is in the list, so they ignore one another as well as every other
    // layer used here.
    for (const int layer : {boolet, drop, wall, grenade, scene.LayerId("Zombie")}) {
        physics().IgnoreLayerCollision(grenade, layer);
    }
    auto somewhere = [&] {
        return Vector3{random.Range(-12.0f, 12.0f), random.Range(0.0f, 3.0f), random.Range(-12.0f, 12.0f)};
    };
    auto turn = [&](Collider& c) {
        c.GetTransform().SetEulerAngles(
            {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
    };
    for (const bool boxes : {false, true}) {
        SCOPED_TRACE(boxes ? "boxes" : "capsules");
        std::vector<Collider*> all;
        std::vector<std::pair<uint64_t, uint64_t>> raised;
        // The index decides the kind: 10 grenades, 50 bullets, 20 drops, then 120 solids. The
        // first 20 bullets start within 0.3 m of one point on x and z.
        for (int i = 0; i < 200; ++i) {
            Collider* c = nullptr;
            if (i < 10) {
                c = &Sphere("grenade", somewhere(), random.Range(0.1f, 0.5f), true, "Grenade");
            } else if (i < 60) {
                const Vector3 at =
                    i < 30 ? Vector3{random.Range(-0.3f, 0.3f), 1, random.Range(-0.3f, 0.3f)} : somewhere();
                c = &Sphere("bullet", at, random.Range(0.1f, 0.3f), true, "Boolet");
            } else if (i < 80) {
                // The first two drops have a radius of 5, against at most 0.4 for the others.
                c = &Sphere("drop", somewhere(), i < 62 ? 5.0f : random.Range(0.2f, 0.4f), true, "Drop");
            } else {
                // Walls are every fourth solid. Their indexes are all even, so each wall is turned
                // below, along with half of the zombies; the rest start upright.
                const bool walls = i % 4 == 0;
                c = &Object(walls ? "wall" : "zombie", somewhere(), walls ? "Wall" : "Zombie")
                         .AddComponent<Collider>();
                if (boxes) {
                    c->SetBox({random.Range(0.2f, 0.5f), random.Range(1.0f, 5.0f), random.Range(0.2f, 0.5f)});
                } else {
                    // One capsule is 14 m long, far beyond the 2 to 5 m of the others, and starts
                    // upright because its index is odd.
                    c->SetCapsule(random.Range(0.2f, 0.4f), i == 81 ? 14.0f : random.Range(2.0f, 5.0f));
                }
                if (i % 2 == 0) {
                    turn(*c);
                }
            }
            c->Owner().AddComponent<PairLog>(raised);
            all.push_back(c);
        }
        auto touchingNow = [&] {
            std::vector<std::pair<uint64_t, uint64_t>> out;
            for (size_t i = 0; i < all.size(); ++i) {
                for (size_t j = i + 1; j < all.size(); ++j) {
                    Collider& p = *all[i];
                    Collider& q = *all[j];
                    // Ignored layers are read from the physics itself, so the count follows the
                    // settings made above without listing them again.
                    if ((!p.IsTrigger() && !q.IsTrigger()) ||
                        physics().GetIgnoreLayerCollision(p.Layer(), q.Layer())) {
                        continue;
                    }
                    // Every trigger is a sphere, so the distance from its centre settles the pair.
                    Collider& sphere = p.IsTrigger() ? p : q;
                    // Measuring from the solid to the trigger's centre uses the solid's real pose,
                    // however it is turned. When both are triggers, both are spheres and either
                    // may serve as the shape.
                    Collider& shape = p.IsTrigger() ? q : p;
                    if (shape.DistanceTo(sphere.WorldCenter()) <= sphere.Radius()) {
                        out.emplace_back(p.Id(), q.Id());
                    }
                }
            }
            return out;
        };
        const size_t entries = StepAgainstBruteForce(physics(), raised, 30, touchingNow, [&](int) {
            for (Collider* c : all) {
                c->GetTransform().Translate({random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)});
                // About one solid in four turns each step, so contacts also begin and end through
                // rotation. Turning a sphere would change nothing.
                if (!c->IsTrigger() && random.Range(0, 4) == 0) {
                    turn(*c);
                }
            }
        });
        EXPECT_GT(entries, 100u); // the load really makes contacts
        // The logs on these objects refer to the vector declared inside this loop, so the objects
        // must be gone before it goes out of scope. It also clears the field for the second kind
        // of solid.
        for (Collider* c : all) {
            scene.Destroy(c->Owner());
        }
        Frame();
    }
}

TEST_F(PhysicsTest, EntriesAmongAStillCrowdMatchABruteForceCountAsItsMembersChange) {
    // A crowd of solids standing still, so the contact search keeps its cells from step to step, with
    // triggers moving through it (bullets that ignore one another, and others that do not) and two wide
    // colliders, one of them still. Every step one member of the crowd changes in one way, or none does.
    Engine::Random& random = scene.GetRandom();
    const int boolet = scene.LayerId("Boolet");
    const int deaf = scene.LayerId("Deaf");
    physics().IgnoreLayerCollision(boolet, boolet);
    // This layer ignores each layer used in the test, itself included, so moving a collider onto
    // it ends all of its contacts while it stays active and in place.
    for (const int layer : {scene.LayerId("Default"), boolet, deaf}) {
        physics().IgnoreLayerCollision(deaf, layer);
    }
    auto somewhere = [&](float height) {
        return Vector3{random.Range(-8.0f, 8.0f), height, random.Range(-8.0f, 8.0f)};
    };
    std::vector<Collider*> all;
    std::vector<Collider*> crowd;
    std::vector<Collider*> moving;
    std::vector<std::pair<uint64_t, uint64_t>> raised;
    auto add = [&](Collider& c, std::vector<Collider*>& group) {
        c.Owner().AddComponent<PairLog>(raised);
        // Colliders must be added in the order they were created: the brute-force count relies on
        // it to put the smaller number first in each pair.
        all.push_back(&c);
        group.push_back(&c);
    };
    for (int i = 0; i < 120; ++i) {
        add(Sphere("solid", somewhere(random.Range(0.0f, 1.5f)), random.Range(0.3f, 0.6f)), crowd);
    }
    for (int i = 0; i < 40; ++i) {
        add(Sphere("bullet", somewhere(random.Range(0.5f, 2.5f)), random.Range(0.1f, 0.3f), true,
                   i % 2 == 0 ? "Boolet" : "Default"),
            moving);
    }
    add(Sphere("wide trigger", somewhere(1), 5, true), moving);
    // A group of its own, which is neither moved nor changed, so this collider stays put for the
    // whole test.
    std::vector<Collider*> wide;
    add(Sphere("wide solid", somewhere(0), 6), wide);

    // One of these six is applied after each step, in turn, so 60 steps use each of them ten
    // times. The first does nothing, which gives a step where no solid has changed and only the
    // moving triggers differ.
    const std::vector<std::function<void(Collider&)>> changes = {
        [](Collider&) {},
        [&](Collider& c) {
            // A shift small enough to leave the solid among its neighbours while still changing
            // whom it touches.
            c.GetTransform().Translate({random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)});
        },
        [](Collider& c) { c.Owner().SetActive(!c.Owner().ActiveSelf()); },
        [](Collider& c) { c.SetSphere(c.Radius() > 2 ? 0.4f : 4.0f); }, // too wide for the cells, and back
        [](Collider& c) { c.SetTrigger(!c.IsTrigger()); },
        [&](Collider& c) { c.Owner().SetLayer(c.Layer() == deaf ? "Default" : "Deaf"); },
    };
    auto touchingNow = [&] {
        std::vector<std::pair<uint64_t, uint64_t>> out;
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider& p = *all[i];
                Collider& q = *all[j];
                // None of these objects has a parent, so its own active flag settles whether it
                // takes part. The test is needed because the list still holds the deactivated
                // members.
                if (!p.Owner().ActiveSelf() || !q.Owner().ActiveSelf() ||
                    (!p.IsTrigger() && !q.IsTrigger()) ||
                    physics().GetIgnoreLayerCollision(p.Layer(), q.Layer())) {
                    continue;
                }
                // Every collider here is a sphere, so the distance from one surface to the other's
                // centre decides the contact in either direction.
                if (p.DistanceTo(q.WorldCenter()) <= q.Radius()) {
                    out.emplace_back(p.Id(), q.Id());
                }
            }
        }
        return out;
    };
    const size_t entries = StepAgainstBruteForce(physics(), raised, 60, touchingNow, [&](int step) {
        for (Collider* c : moving) {
            c->GetTransform().Translate({random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f)});
        }
        // The picked member may be one changed before, so a second change can bring it back:
        // active again, solid again, small again or onto its old layer. The bound of 120 is the
        // crowd's size and must follow it.
        changes[static_cast<size_t>(step) % changes.size()](
            *crowd[static_cast<size_t>(random.Range(0, 120))]);
    });
    EXPECT_GT(entries, 100u); // the load really makes contacts
}

TEST_F(PhysicsTest, RigidBodiesMoveByVelocityGravityAndDrag) {
    GameObject& o = Object("body", {});
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.SetMass(2);
    // An impulse is divided by the mass: 4 on a mass of 2 gives a velocity of 2, and half a second
    // at that speed moves the body by 1.
    body.AddImpulse({4, 0, 0});
    EXPECT_EQ(body.Velocity(), (Vector3{2, 0, 0}));
    physics().Step(0.5f);
    EXPECT_NEAR(o.GetTransform().Position().x, 1.0f, 1e-5f);

    // Clears the velocity from the impulse, so the next check sees gravity alone.
    body.SetVelocity({});
    body.SetUseGravity(true);
    physics().SetGravity({0, -10, 0});
    // Velocity is updated before position: -10 * 0.1 gives -1, and the body then falls 0.1 within
    // the same step. Moving by the old velocity would have left it at 0.
    physics().Step(0.1f);
    EXPECT_NEAR(body.Velocity().y, -1.0f, 1e-5f);
    EXPECT_NEAR(o.GetTransform().Position().y, -0.1f, 1e-5f);

    body.SetUseGravity(false);
    // Drag takes away the fraction drag * time of the velocity: 5 * 0.1 is one half, so 10 becomes
    // 5 in a single step.
    body.SetDrag(5);
    body.SetVelocity({0, 0, 10});
    physics().Step(0.1f);
    EXPECT_NEAR(body.Velocity().z, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesHoldStillAndStartAtRestWhenReleased) {
    GameObject& o = Object("body", {});
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.SetVelocity({1, 0, 0});
    // While kinematic, the body keeps reporting the velocity it was given but does not move by it.
    body.SetKinematic(true);
    physics().Step(1);
    EXPECT_EQ(o.GetTransform().Position(), Vector3{});
    EXPECT_EQ(body.Velocity(), (Vector3{1, 0, 0}));
    // Release drops the stored velocity. Otherwise the next step, one second long, would carry the
    // body to x 1.
    body.SetKinematic(false);
    physics().Step(1);
    EXPECT_EQ(o.GetTransform().Position(), Vector3{});

    // A deactivated body neither moves nor keeps its velocity for its next life.
    body.SetVelocity({1, 0, 0});
    o.SetActive(false);
    physics().Step(1);
    o.SetActive(true);
    physics().Step(1);
    EXPECT_EQ(o.GetTransform().Position(), Vector3{});
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitOfEachShape) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> shape;
        Vector3 position;
        float distance; // negative: no hit
    };
    // The ray runs from the origin along z. For the capsule cap, the object sits 1.8 lower, so the
    // centre of its top cap is at y -0.3; the ray meets the cap sqrt(0.25 - 0.09) = 0.4 before z
    // 10, at 9.6. At -2.1 the top ends at y -0.1, below the ray. Starting inside a shape is a hit
    // at distance 0.
    const std::vector<Case> cases = {
        {"sphere", [](Collider& c) { c.SetSphere(1); }, {0, 0, 10}, 9},
        {"capsule side", [](Collider& c) { c.SetCapsule(0.5f, 4); }, {0, 0, 10}, 9.5f},
        {"capsule cap", [](Collider& c) { c.SetCapsule(0.5f, 4); }, {0, -1.8f, 10}, 9.6f},
        {"capsule passed above", [](Collider& c) { c.SetCapsule(0.5f, 4); }, {0, -2.1f, 10}, -1},
        {"box",
         [](Collider& c) {
             // The box spans -0.1 to 1.9 on x and y, so the ray enters its front face close to an
             // edge.
             c.SetBox({2, 2, 2});
         },
         {0.9f, 0.9f, 10},
         9},
        {"box beside the ray",
         [](Collider& c) {
             // The near side is at x 0.1, so the ray passes just beside the box.
             c.SetBox({2, 2, 2});
         },
         {1.1f, 0, 10},
         -1},
        {"around the origin", [](Collider& c) { c.SetSphere(1); }, {0, 0, 0.5f}, 0},
        {"behind", [](Collider& c) { c.SetSphere(1); }, {0, 0, -5}, -1},
        {"beyond reach", [](Collider& c) { c.SetSphere(1); }, {0, 0, 60}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject& o = Object(k.name, k.position);
        k.shape(o.AddComponent<Collider>());
        float distance = -1;
        // The direction has length 2 on purpose: the distances still come out in metres, so the
        // ray must normalise it. The reach of 50 leaves out the sphere at 60.
        Collider* hit = physics().Raycast({0, 0, 0}, {0, 0, 2}, 50, -1, &distance);
        EXPECT_EQ(hit != nullptr, k.distance >= 0);
        if (hit != nullptr) {
            EXPECT_NEAR(distance, k.distance, 1e-4f);
        }
        scene.Destroy(o);
        Frame();
    }

    // The farther sphere is created first, so returning the first hit found would give the wrong
    // one. With a layer given, the nearer sphere is passed over and does not block the ray.
    Sphere("far", {0, 0, 20}, 1);
    Sphere("near", {0, 0, 10}, 1, false, "Other");
    EXPECT_EQ(physics().Raycast({}, {0, 0, 1}, 100)->Owner().Name(), "near");
    EXPECT_EQ(physics().Raycast({}, {0, 0, 1}, 100, scene.LayerId("Default"))->Owner().Name(), "far");
}

TEST_F(PhysicsTest, TapCallsOnTapOnTheLiveComponentsOfTheNearestObject) {
    GameObject& cam = Object("camera", {0, 0, -10});
    Engine::Camera& camera = cam.AddComponent<Engine::Camera>();
    Collider& front = Sphere("front", {0, 0, 0}, 1, true); // triggers can be tapped
    Collider& back = Sphere("back", {0, 0, 5}, 1);
    Probe& first = front.Owner().AddComponent<Probe>();
    // Two listeners on one object: a tap goes to each enabled component, not just to the first one
    // found.
    Probe& second = front.Owner().AddComponent<Probe>();
    Probe& off = front.Owner().AddComponent<Probe>();
    off.SetEnabled(false);
    Probe& behind = back.Owner().AddComponent<Probe>();
    const Engine::Vector2 screen{1080, 1920};

    // Half of 1080 by 1920 is the middle of the screen, where both spheres lie behind one another;
    // the one nearer to the camera takes the tap.
    EXPECT_EQ(physics().Tap(camera, {540, 960}, screen), &front);
    EXPECT_EQ(first.taps, 1);
    EXPECT_EQ(second.taps, 1);
    EXPECT_EQ(off.taps, 0);
    EXPECT_EQ(behind.taps, 0);

    // A tap near the corner hits neither sphere, so no collider is returned.
    EXPECT_EQ(physics().Tap(camera, {10, 10}, screen), nullptr);
    // An inactive object no longer shields what is behind it, so the same tap now reaches the back
    // sphere.
    front.Owner().SetActive(false);
    EXPECT_EQ(physics().Tap(camera, {540, 960}, screen), &back);
    EXPECT_EQ(behind.taps, 1);
}

} // namespace
