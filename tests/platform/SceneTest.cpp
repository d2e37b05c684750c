/*
 * Checks the order of component lifecycle hooks in a scene, and the arithmetic of transforms and
 * rotations. In the lifecycle tests, recording components write a line for each hook into a shared
 * journal, and a test acts on the scene, runs frames and compares the lines gathered since it last
 * looked. Callbacks on the recorders let a hook change the scene while the scene is still working
 * through it. The transform tests compare poses with values worked out by hand, or with a twin
 * hierarchy built in another way.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Writes "label:Hook" into a shared journal for every lifecycle hook it receives.
class Recorder : public Engine::Component {
public:
    // Late updates are off unless asked for, which is why most expected journals hold no
    // LateUpdate lines.
    Recorder(std::vector<std::string>& journal, std::string label, int startOrder = 0,
             bool lateUpdate = false)
        : _journal(journal), _label(std::move(label)), _startOrder(startOrder) {
        WantUpdate(true, lateUpdate);
    }
    // Unlike the enable and disable callbacks, this one and onDestroy stay set after they run, so
    // a hook sent twice would also run its callback twice.
    std::function<void()> onStart;
    std::function<void()> onDestroy;
    std::function<void()> onEnable;  // run once, then dropped
    std::function<void()> onDisable; // run once, then dropped

protected:
    void Created() override { Note("Created"); }
    void OnEnable() override {
        // The line is written before the callback runs, so whatever the callback sets off appears
        // after it in the journal. The other hooks with callbacks keep the same order.
        Note("OnEnable");
        RunOnce(onEnable);
    }
    void Start() override {
        Note("Start");
        if (onStart) {
            onStart();
        }
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        RunOnce(onDisable);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }
    int StartOrder() const override { return _startOrder; }

private:
    void Note(const char* hook) { _journal.push_back(_label + ":" + hook); }
    static void RunOnce(std::function<void()>& hook) {
        if (hook) {
            // Moved out and cleared before the call, because the callback may switch the object
            // again and bring the same hook back in. The nested call then finds nothing to run,
            // and the local copy keeps the callable alive until it returns.
            auto run = std::move(hook);
            hook = nullptr;
            run();
        }
    }
    // A reference, so the journal must outlive the component, including the OnDestroy line written
    // at teardown.
    std::vector<std::string>& _journal;
    std::string _label;
    int _startOrder;
};

// Component kinds for the look-ups by type: a final one found by its exact type, an open one by its base.
class Base : public Engine::Component {};
// Not final, so a look-up for this type must also accept the classes derived from it, such as
// SealedOpen.
class Open : public Base {};
class Sealed final : public Engine::Component {};
class SealedOpen final : public Open {};

// Holds a scene built directly, without registering it on the platform. Member order matters: the
// scene comes last and is therefore destroyed first, while the journal, the log and the platform
// it uses still exist.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() { log.SetEcho(false); }

    // The object and its recorder share one name, so the label seen in the journal can also be
    // passed to Object.
    Recorder& Add(const std::string& label, Engine::Transform* parent = nullptr, int startOrder = 0) {
        return scene->CreateObject(label, parent).AddComponent<Recorder>(journal, label, startOrder);
    }
    // The name must belong to an object that Find still returns. Find gives null for an object
    // already marked for destruction, and this would dereference it.
    GameObject& Object(const std::string& name) { return *scene->Find(name); }
    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with an empty list hands over the lines and clears the journal in one step.
        out.swap(journal);
        return out;
    }
    void Frame() { scene->Frame(1.0 / 60.0); }

    using Lines = std::vector<std::string>;
    std::vector<std::string> journal;
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    std::unique_ptr<Engine::Scene> scene = std::make_unique<Engine::Scene>("t", platform, 1);
};

TEST_F(SceneTest, CreatedAndOnEnableRunAtOnceStartBeforeTheFirstUpdateOnly) {
    // Built by hand because Add has no way to ask for late updates.
    scene->CreateObject("a").AddComponent<Recorder>(journal, "a", 0, true);
    EXPECT_EQ(Take(), (Lines{"a:Created", "a:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate"}));

    // Added mid-run: starts with the next frame, before that frame's updates.
    Add("b");
    // Drops the Created and OnEnable lines of b, which were written as soon as it was added.
    Take();
    Frame();
    // Each phase covers the whole scene before the next begins: starts, then updates, then late
    // updates. The recorder b did not ask for the last one.
    EXPECT_EQ(Take(), (Lines{"b:Start", "a:Update", "b:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, AHigherStartOrderStartsAfterEveryComponentOfItsBatch) {
    // Created first but given the highest start order. It therefore starts after first and second,
    // yet still updates before them, as the start order has no effect on updates.
    Add("controller", nullptr, 1000);
    Add("first");
    Recorder& second = Add("second");
    // A component made during a Start still starts before the first updates.
    second.onStart = [this] { Add("late"); };
    Take();
    Frame();
    // The late one is made inside second's Start and starts in a batch of its own, before any update.
    EXPECT_EQ(Take(),
              (Lines{"first:Start", "second:Start", "late:Created", "late:OnEnable", "controller:Start",
                     "late:Start", "controller:Update", "first:Update", "second:Update", "late:Update"}));
}

TEST_F(SceneTest, ActivationOfTheObjectAnAncestorOrTheComponentDrivesEnableAndDisable) {
    Recorder& parent = Add("parent");
    // Each object is a child of the one before, giving a chain three deep.
    Recorder& child = Add("child", &parent.GetTransform());
    Recorder& grandchild = Add("grandchild", &child.GetTransform());
    Frame();
    Take();

    Object("parent").SetActive(false);
    // One switch at the top reaches the whole chain, from parent to descendants.
    EXPECT_EQ(Take(), (Lines{"parent:OnDisable", "child:OnDisable", "grandchild:OnDisable"}));
    Object("child").SetActive(false); // already off through its parent: no hook
    Object("parent").SetActive(true);
    // The child's own flag is now off, so switching the parent on stops there, and the grandchild
    // below it stays inactive too.
    EXPECT_EQ(Take(), (Lines{"parent:OnEnable"}));
    EXPECT_FALSE(child.IsActiveAndEnabled());
    EXPECT_FALSE(grandchild.Owner().ActiveInHierarchy());

    Frame();
    EXPECT_EQ(Take(), (Lines{"parent:Update"}));

    Object("child").SetActive(true);
    EXPECT_EQ(Take(), (Lines{"child:OnEnable", "grandchild:OnEnable"}));
    // Disabling a component affects that component alone. The grandchild gets no hook, as the
    // child object is still active.
    child.SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"child:OnDisable"}));
    Object("child").SetActive(false);
    child.SetEnabled(true); // enabled again, but its object is off
    // The child's recorder was already disabled, so only the grandchild hears of the object going
    // off. Enabling the recorder afterwards sends nothing while the object is inactive.
    EXPECT_EQ(Take(), (Lines{"grandchild:OnDisable"}));
    Object("child").SetActive(true);
    EXPECT_EQ(Take(), (Lines{"child:OnEnable", "grandchild:OnEnable"}));

    // Moving under an inactive parent deactivates.
    GameObject& off = scene->CreateObject("off");
    off.SetActive(false);
    // The grandchild's own flag stays on. It is the new ancestor that makes it inactive.
    grandchild.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(Take(), (Lines{"grandchild:OnDisable"}));
}

// Each case flips the parent object, and a hook sent by that flip changes the activation again
// before the first pass is over. The rule under test is that every component ends enabled exactly
// when its object is active, and that components whose state did not change get no hooks.
TEST_F(SceneTest, AHookThatSwitchesAnObjectDuringAnActivationLeavesEveryComponentAsItsObjectEnds) {
    // The parent object holds a and b, its child holds c; the root above them starts active.
    struct Case {
        const char* name;
        bool parentStartsActive;
        // Installs a callback on one of the recorders. It does not switch anything itself.
        std::function<void(Recorder& a, Recorder& c, GameObject& root, GameObject& parent)> hook;
        Lines expected;
        bool parentEndsLive;
    };
    // In the first case a is disabled and its hook reactivates the parent before b and c are
    // reached, so these two never change state and leave no lines. In the third case c is the last
    // to be disabled, so all three are already off and all three come back on.
    const std::vector<Case> cases = {
        {"a switches its object back on",
         true,
         [](Recorder& a, Recorder&, GameObject&, GameObject& parent) {
             a.onDisable = [&parent] { parent.SetActive(true); };
         },
         {"a:OnDisable", "a:OnEnable"},
         true},
        {"a switches the root off",
         false,
         [](Recorder& a, Recorder&, GameObject& root, GameObject&) {
             a.onEnable = [&root] { root.SetActive(false); };
         },
         {"a:OnEnable", "a:OnDisable"},
         false},
        {"the child's c switches its parent back on",
         true,
         [](Recorder&, Recorder& c, GameObject&, GameObject& parent) {
             c.onDisable = [&parent] { parent.SetActive(true); };
         },
         {"a:OnDisable", "b:OnDisable", "c:OnDisable", "a:OnEnable", "b:OnEnable", "c:OnEnable"},
         true},
        {"a moves its object under an inactive parent",
         false,
         [](Recorder& a, Recorder&, GameObject& root, GameObject& parent) {
             a.onEnable = [&root, &parent] {
                 // The new object has no parent, and moving under it leaves the parent's own flag
                 // on. Only the ancestor's state turns the components off.
                 GameObject& off = root.GetScene().CreateObject("off");
                 off.SetActive(false);
                 parent.GetTransform().SetParent(&off.GetTransform());
             };
         },
         {"a:OnEnable", "a:OnDisable"},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The new scene is made before the assignment destroys the old one. The old scene's
        // OnDestroy lines still go into the shared journal, and the Take below discards them with
        // the set-up lines.
        scene = std::make_unique<Engine::Scene>("t", platform, 1);
        GameObject& root = scene->CreateObject("root");
        GameObject& parent = scene->CreateObject("parent", &root.GetTransform());
        Recorder& a = parent.AddComponent<Recorder>(journal, "a");
        Recorder& b = parent.AddComponent<Recorder>(journal, "b");
        Recorder& c = Add("c", &parent.GetTransform());
        // Set before the callback is installed, so that hooks sent during set-up cannot use up a
        // callback meant to run once.
        parent.SetActive(k.parentStartsActive);
        Take();
        k.hook(a, c, root, parent);
        // The flip under test. The callback fires inside this call, and the hooks of both changes
        // have been sent by the time it returns.
        parent.SetActive(!k.parentStartsActive);
        EXPECT_EQ(Take(), k.expected);
        EXPECT_EQ(a.IsActiveAndEnabled(), k.parentEndsLive);
        EXPECT_EQ(b.IsActiveAndEnabled(), k.parentEndsLive);
        EXPECT_EQ(c.IsActiveAndEnabled(), k.parentEndsLive);
    }
}

TEST_F(SceneTest, ComponentsOfInactiveObjectsStartWhenFirstActivated) {
    // Switched off before the component is added, so the component is created but not enabled.
    GameObject& pooled = scene->CreateObject("pooled");
    pooled.SetActive(false);
    pooled.AddComponent<Recorder>(journal, "pooled");
    EXPECT_EQ(Take(), (Lines{"pooled:Created"}));
    // Two frames without a line show that inactive components neither start nor update.
    Frame();
    Frame();
    EXPECT_TRUE(Take().empty());

    pooled.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"pooled:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"pooled:Start", "pooled:Update"}));
    pooled.SetActive(false);
    pooled.SetActive(true);
    Frame();
    // A component that has started is not started again on reactivation. It only gets the enable
    // hook.
    EXPECT_EQ(Take(), (Lines{"pooled:OnDisable", "pooled:OnEnable", "pooled:Update"}));

    // Toggled on and off before it ever started: it starts once, when it finally runs.
    GameObject& flicker = scene->CreateObject("flicker");
    flicker.SetActive(false);
    flicker.AddComponent<Recorder>(journal, "flicker");
    flicker.SetActive(true);
    flicker.SetActive(false);
    flicker.SetActive(true);
    // Discards the hooks from the toggling, leaving the frame's own lines to compare.
    Take();
    Frame();
    // The start comes ahead of all updates, even that of pooled, which is older. The updates then
    // follow creation order.
    EXPECT_EQ(Take(), (Lines{"flicker:Start", "pooled:Update", "flicker:Update"}));
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    Recorder& parent = Add("parent");
    Add("child", &parent.GetTransform());
    Recorder& other = Add("other");
    Frame();
    Take();

    scene->Destroy(Object("parent"));
    // Goes through the recorder because Find no longer returns the object after the first call.
    scene->Destroy(parent.Owner()); // twice is once
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene->Find("parent"), nullptr);

    // Destroyed during a frame: this frame still runs, the object goes at its end.
    Frame();
    // Children are torn down before their parent, and each component gets OnDisable directly
    // followed by OnDestroy. The doubled request leaves no second set of lines.
    EXPECT_EQ(Take(), (Lines{"parent:Update", "child:Update", "other:Update", "child:OnDisable",
                             "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"}));
    // Only "other" is left, so the child was removed along with its parent.
    EXPECT_EQ(scene->Objects().size(), 1u);
    EXPECT_EQ(scene->Find("child"), nullptr);

    // A destruction hook may destroy more; that goes in the same frame.
    Recorder& chained = Add("chained");
    // Runs while the scene is already removing objects, so the removal has to pick up requests
    // added during its own pass. Otherwise "other" would last until the next frame.
    chained.onDestroy = [this, &other] { scene->Destroy(other.Owner()); };
    scene->Destroy(chained.Owner());
    Take();
    Frame();
    // The object is marked before its first frame, yet it still starts and updates in that frame.
    EXPECT_EQ(Take(), (Lines{"chained:Start", "other:Update", "chained:Update", "chained:OnDisable",
                             "chained:OnDestroy", "other:OnDisable", "other:OnDestroy"}));
    EXPECT_TRUE(scene->Objects().empty());
}

TEST_F(SceneTest, TeardownSendsOnDestroyOnceToEveryComponent) {
    Recorder& first = Add("first");
    GameObject& inactive = scene->CreateObject("inactive");
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>(journal, "inactive");
    Recorder& last = Add("last");
    Frame();
    // A late hook switching off an object whose components were already torn down must not reach them.
    last.onDestroy = [&first] { first.Owner().SetActive(false); };
    Take();
    scene.reset();
    // Tearing down the scene sends no OnDisable, unlike destroying a single object. It goes in
    // creation order and includes the component that was never enabled.
    EXPECT_EQ(Take(), (Lines{"first:OnDestroy", "inactive:OnDestroy", "last:OnDestroy"}));
}

// Transforms ---------------------------------------------------------------------------------------

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Compares by the angle between the two in degrees, not by components, since a quaternion and its
// negation stand for the same rotation.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_LT(Quaternion::Angle(a, b), 0.05f);
}

TEST_F(SceneTest, WorldPoseComposesThroughParents) {
    GameObject& root = scene->CreateObject("root");
    root.GetTransform().SetPosition({1, 2, 3});
    root.GetTransform().SetEulerAngles({0, 90, 0});
    root.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene->CreateObject("child", &root.GetTransform());
    // The parent's scale is applied first, then its rotation, then its position: (1,0,0) becomes
    // (2,0,0), turns to (0,0,-2), and added to (1,2,3) gives (1,2,1).
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject& leaf = scene->CreateObject("leaf", &child.GetTransform());
    leaf.GetTransform().SetLocalPosition({0, 0, 1});

    // Turning +90 about up takes forward to right and right to back.
    ExpectNear(child.GetTransform().Position(), {1, 2, 1});
    ExpectSameRotation(child.GetTransform().Rotation(), Quaternion::Euler(0, 180, 0));
    // The two quarter turns add up to 180 degrees, so the local (0,0,1) becomes (0,0,-2) after
    // scaling by 2, and (1,2,1) moves on to (1,2,-1).
    ExpectNear(leaf.GetTransform().Position(), {1, 2, -1});
    ExpectNear(leaf.GetTransform().Forward(), {0, 0, -1});
    ExpectNear(leaf.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(leaf.GetTransform().InverseTransformPoint(leaf.GetTransform().Position()), {});

    // World setters have to convert through the turned and scaled parents into a local pose.
    // Reading the world value back shows that the conversion is undone exactly enough.
    leaf.GetTransform().SetPosition({5, 5, 5});
    ExpectNear(leaf.GetTransform().Position(), {5, 5, 5});
    leaf.GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
    ExpectSameRotation(leaf.GetTransform().Rotation(), Quaternion::Euler(10, 20, 30));
}

TEST_F(SceneTest, PlainContainersPassPosesThroughAndCountAsSoonAsTheyMove) {
    // A zombie in a pool, its grenade in a hand on an unposed skin; its twin is built with no containers.
    auto build = [&](const std::string& name, bool contained) {
        // The twin has no pool, so this pointer is null for it, and its zombie is created without
        // a parent.
        Engine::Transform* pool = contained ? &scene->CreateObject(name + "Pool").GetTransform() : nullptr;
        Engine::Transform& zombie = scene->CreateObject(name, pool).GetTransform();
        zombie.SetLocalPosition({4, 0, -2});
        zombie.SetLocalEulerAngles({0, 30, 0});
        zombie.SetLocalScale({1.5f, 1.5f, 1.5f});
        Engine::Transform* skin =
            contained ? &scene->CreateObject(name + "Skin", &zombie).GetTransform() : &zombie;
        Engine::Transform& hand = scene->CreateObject(name + "Hand", skin).GetTransform();
        hand.SetLocalPosition({0.4f, 1.2f, 0.2f});
        hand.SetLocalEulerAngles({20, 0, 10});
        Engine::Transform& grenade = scene->CreateObject(name + "Grenade", &hand).GetTransform();
        grenade.SetLocalPosition({0, 0.1f, 0.3f});
        // The order is pool, zombie, skin, hand, grenade, and the indices below rely on it. In the
        // twin the skin entry is the zombie once more.
        return std::vector<Engine::Transform*>{pool, &zombie, skin, &hand, &grenade};
    };
    const auto in = build("in", true);
    const auto twin = build("twin", false);
    Engine::Transform& pool = *in[0];
    Engine::Transform& zombie = *in[1];
    // The zombie has only the unposed pool above it, so its local pose is its world pose. The
    // grenade sits below a posed hand and zombie.
    EXPECT_TRUE(zombie.WorldIsLocal());
    EXPECT_FALSE(in[4]->WorldIsLocal());
    EXPECT_EQ(zombie.Position(), zombie.LocalPosition());
    EXPECT_EQ(zombie.Rotation(), zombie.LocalRotation());
    // Starts at 1 because the twin's entry for the pool is null. Equality is exact on purpose: a
    // container at rest must not add even a rounding error.
    for (size_t i = 1; i < in.size(); ++i) {
        SCOPED_TRACE(in[i]->Owner().Name());
        EXPECT_EQ(in[i]->Position(), twin[i]->Position());
        EXPECT_EQ(in[i]->Rotation(), twin[i]->Rotation());
        EXPECT_EQ(in[i]->LossyScale(), twin[i]->LossyScale());
        EXPECT_EQ(in[i]->TransformPoint({1, 2, 3}), twin[i]->TransformPoint({1, 2, 3}));
        EXPECT_EQ(in[i]->InverseTransformPoint({1, 2, 3}), twin[i]->InverseTransformPoint({1, 2, 3}));
    }
    // World-space writes through containers land in the same local pose.
    in[4]->SetPosition({1, 1, 1});
    // Both hierarchies get the same writes, here and for the rotation below, so the twin can still
    // serve as the reference in the cases that follow.
    twin[4]->SetPosition({1, 1, 1});
    EXPECT_EQ(in[4]->LocalPosition(), twin[4]->LocalPosition());
    zombie.SetRotation(Quaternion::Euler(0, 75, 0));
    twin[1]->SetRotation(Quaternion::Euler(0, 75, 0));
    // The pool adds nothing to convert, so the local rotation is the normalized input itself.
    EXPECT_EQ(zombie.LocalRotation(), Quaternion::Euler(0, 75, 0).Normalized());

    // A container that moves, turns or scales carries its children at once, and passes them through again
    // when it is back at rest.
    struct Case {
        const char* name;
        std::function<void(Engine::Transform&)> pose;
        Vector3 zombieAt;
    };
    // The zombie rests at (4,0,-2). Moving the pool by 1 in x gives (5,0,-2), a quarter turn about
    // up maps (x,z) to (z,-x) and gives (-2,0,-4), and doubling x gives (8,0,-2).
    const std::vector<Case> cases = {
        {"moved",
         [](Engine::Transform& t) {
             t.SetLocalPosition({1, 0, 0});
         },
         {5, 0, -2}},
        {"turned",
         [](Engine::Transform& t) {
             t.SetLocalEulerAngles({0, 90, 0});
         },
         {-2, 0, -4}},
        {"scaled",
         [](Engine::Transform& t) {
             t.SetLocalScale({2, 1, 1});
         },
         {8, 0, -2}},
    };
    const Vector3 home = zombie.LocalPosition();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.pose(pool);
        EXPECT_FALSE(zombie.WorldIsLocal());
        ExpectNear(zombie.Position(), k.zombieAt);
        // The twin stands where the grenade would be with the pool at rest, so applying the pool's
        // transform to the twin's world position gives the expected place.
        ExpectNear(in[4]->Position(), pool.TransformPoint(twin[4]->Position()));
        ExpectSameRotation(in[4]->Rotation(), pool.Rotation() * twin[4]->Rotation());
        // Puts back the exact resting values, so the next case starts from an unposed pool.
        pool.SetLocalPosition({});
        pool.SetLocalRotation(Quaternion::Identity());
        pool.SetLocalScale({1, 1, 1});
        EXPECT_TRUE(zombie.WorldIsLocal());
        // Exact again, so nothing from the earlier pose or a kept world position may linger.
        EXPECT_EQ(zombie.Position(), home);
    }
}

TEST_F(SceneTest, AWorldPositionReadBeforeAChangeFollowsTheObjectAndEveryAncestor) {
    // A posed root, a plain container (a pool), the object and its child; another posed root to move to.
    auto chain = [&](const std::string& name) {
        Engine::Transform& root = scene->CreateObject(name + "Root").GetTransform();
        root.SetLocalPosition({1, 2, 3});
        root.SetLocalEulerAngles({0, 40, 0});
        root.SetLocalScale({2, 1, 1});
        Engine::Transform& pool = scene->CreateObject(name + "Pool", &root).GetTransform();
        Engine::Transform& object = scene->CreateObject(name + "Object", &pool).GetTransform();
        object.SetLocalPosition({0.5f, 0, -1});
        Engine::Transform& leaf = scene->CreateObject(name + "Leaf", &object).GetTransform();
        leaf.SetLocalPosition({0, 1, 0.25f});
        Engine::Transform& other = scene->CreateObject(name + "Other").GetTransform();
        other.SetLocalPosition({-4, 0, 2});
        other.SetLocalEulerAngles({10, 0, 0});
        // The order is root, pool, object, leaf, other. The cases below address them by these
        // indices, 0 to 4.
        return std::vector<Engine::Transform*>{&root, &pool, &object, &leaf, &other};
    };
    struct Case {
        const char* name;
        std::function<void(const std::vector<Engine::Transform*>&)> change;
    };
    // The changes cover position, rotation, scale and parent at different depths, since each of
    // them can make a world position below it out of date. Passing false to SetParent keeps the
    // local pose, so the world position changes. Without it the world pose is kept and the local
    // one is recomputed.
    const std::vector<Case> cases = {
        {"the root moves",
         [](auto& t) {
             t[0]->SetLocalPosition({-2, 0, 5});
         }},
        {"the root turns", [](auto& t) { t[0]->SetRotation(Quaternion::Euler(0, -70, 5)); }},
        {"the root scales",
         [](auto& t) {
             t[0]->SetLocalScale({1, 3, 0.5f});
         }},
        {"the container moves",
         [](auto& t) {
             t[1]->SetLocalPosition({0, 0, 1});
         }},
        {"the container turns",
         [](auto& t) {
             t[1]->SetLocalEulerAngles({0, 15, 0});
         }},
        {"the object moves",
         [](auto& t) {
             t[2]->SetLocalPosition({3, 0, 0});
         }},
        {"the object is placed",
         [](auto& t) {
             t[2]->SetPosition({7, 1, -3});
         }},
        {"the object walks",
         [](auto& t) {
             t[2]->Translate({0.25f, 0, -0.5f});
         }},
        {"the object turns",
         [](auto& t) {
             t[2]->SetLocalEulerAngles({0, 0, 30});
         }},
        {"the object scales",
         [](auto& t) {
             t[2]->SetLocalScale({2, 2, 2});
         }},
        {"the object moves to another parent", [](auto& t) { t[2]->SetParent(t[4]); }},
        {"the object moves to another parent as it is", [](auto& t) { t[2]->SetParent(t[4], false); }},
        {"the object leaves its parents", [](auto& t) { t[2]->SetParent(nullptr); }},
        {"the container moves to another parent", [](auto& t) { t[1]->SetParent(t[4], false); }},
        {"the leaf is placed",
         [](auto& t) {
             t[3]->SetPosition({1, 1, 1});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case adds its objects to the same scene, so the case name is used as a prefix to
        // tell them apart.
        const auto t = chain(k.name);
        for (const Engine::Transform* each : t) {
            (void)each->Position(); // read, so that a kept position could go stale
        }
        k.change(t);
        // Its twin takes the same change without a read before.
        const auto twin = chain(std::string(k.name) + "Twin");
        k.change(twin);
        // All five are compared, including those the change should not have moved. The two chains
        // take the same values through the same change, so exact equality is expected.
        for (size_t i = 0; i < t.size(); ++i) {
            SCOPED_TRACE(t[i]->Owner().Name());
            EXPECT_EQ(t[i]->Position(), twin[i]->Position());
            EXPECT_EQ(t[i]->Position(), twin[i]->Position()); // and again, now kept
        }
    }
}

TEST_F(SceneTest, SetParentKeepsTheWorldPoseUnlessToldAndRefusesCycles) {
    GameObject& parent = scene->CreateObject("parent");
    parent.GetTransform().SetPosition({-3, 1, 4});
    parent.GetTransform().SetEulerAngles({0, 45, 10});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& object = scene->CreateObject("object");
    Engine::Transform& t = object.GetTransform();
    t.SetPosition({5, 0, 0});
    t.SetEulerAngles({0, 30, 0});

    // The world pose is kept by default. With a parent scaled by 2, a world scale of 1 means that
    // the local scale has to become 0.5.
    ASSERT_TRUE(t.SetParent(&parent.GetTransform()));
    ExpectNear(t.Position(), {5, 0, 0});
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(0, 30, 0));
    ExpectNear(t.LossyScale(), {1, 1, 1});
    EXPECT_TRUE(t.IsChildOf(parent.GetTransform()));

    EXPECT_FALSE(parent.GetTransform().SetParent(&t)); // would make a loop
    // An object cannot be its own parent either. Both refusals are reported by the return value.
    EXPECT_FALSE(t.SetParent(&t));

    // Leaving the parent must give the same world pose as before, which also shows that the
    // refused calls changed nothing.
    ASSERT_TRUE(t.SetParent(nullptr));
    ExpectNear(t.Position(), {5, 0, 0});
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(0, 30, 0));

    t.SetParent(&parent.GetTransform(), false);
    // With false the local values stay as they are, so (5,0,0) is now measured from the parent.
    ExpectNear(t.LocalPosition(), {5, 0, 0});
    // The object joined, left and joined again, and must be listed once.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
}

TEST_F(SceneTest, GetComponentFindsFinalAndOpenKindsByTheirTypeOrABase) {
    GameObject& o = scene->CreateObject("o");
    EXPECT_EQ(o.GetComponent<Sealed>(), nullptr);
    Open& open = o.AddComponent<Open>();
    Sealed& first = o.AddComponent<Sealed>();
    SealedOpen& sealedOpen = o.AddComponent<SealedOpen>();
    Sealed& second = o.AddComponent<Sealed>();
    // With two of the same kind on the object, the one added first is returned.
    EXPECT_EQ(o.GetComponent<Sealed>(), &first);
    // A const type must find the same component, although the type asked for is not literally the
    // one added.
    EXPECT_EQ(o.GetComponent<const Sealed>(), &first);
    EXPECT_EQ(o.GetComponents<Sealed>(), (std::vector<Sealed*>{&first, &second}));
    EXPECT_EQ(o.GetComponent<SealedOpen>(), &sealedOpen);
    // No plain Base was added, so the first component derived from it is the answer.
    EXPECT_EQ(o.GetComponent<Base>(), &open);
    // The open look-up collects the exact type and the final class derived from it, in the order
    // they were added.
    EXPECT_EQ(o.GetComponents<Open>(), (std::vector<Open*>{&open, &sealedOpen}));
    GameObject& child = scene->CreateObject("child", &o.GetTransform());
    Sealed& inChild = child.AddComponent<Sealed>();
    // The look-up stays on the object itself. The parent has both kinds, and neither is found from
    // the child.
    EXPECT_EQ(child.GetComponent<Open>(), nullptr);
    EXPECT_EQ(child.GetComponent<SealedOpen>(), nullptr);
    // The search over the scene lists the parent's components before the child's, each object's in
    // the order they were added.
    EXPECT_EQ(scene->FindComponents<Sealed>(), (std::vector<Sealed*>{&first, &second, &inChild}));
}

TEST(TransformMath, LookAtTurnsForwardToTheTarget) {
    // Built without the fixture. The log comes first and the scene last, so each is destroyed
    // before what it depends on.
    Engine::Log log;
    log.SetEcho(false);
    Engine::Platform platform(Engine::Platform::Services{&log});
    Engine::Scene scene("t", platform, 1);
    Engine::Transform& t = scene.CreateObject("eye").GetTransform();
    t.SetPosition({1, 1, 1});
    struct Case {
        Vector3 target;
        Vector3 forward;
    };
    // The expected forward is the target minus the eye position, scaled to length 1. For (4,5,1)
    // seen from (1,1,1) that is (3,4,0) divided by 5, or (0.6,0.8,0).
    for (const Case& k : std::vector<Case>{{{11, 1, 1}, {1, 0, 0}},
                                           {{1, 1, -9}, {0, 0, -1}},
                                           {{4, 5, 1}, {0.6f, 0.8f, 0}},
                                           {{1, 9, 1}, {0, 1, 0}}}) { // straight up
        t.LookAt(k.target);
        ExpectNear(t.Forward(), k.forward);
        // A right axis without an upward part means the view is level. This must hold for the
        // straight-up target too, where the up direction gives no hint about the right axis.
        EXPECT_NEAR(Engine::Vector3::Dot(t.Right(), Vector3::Up()), 0, 1e-4f); // no roll
    }
    const Quaternion before = t.Rotation();
    // The direction has zero length here and cannot be normalized, so the rotation must stay
    // exactly as it was.
    t.LookAt(t.Position()); // nowhere to look
    EXPECT_EQ(t.Rotation(), before);
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(TransformMath, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Negative angles and full turns are folded into the range: -45 comes back as 315, -120 as
    // 240, and 720 as 0.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}}, {{-45, 170, 0}, {315, 170, 0}},
        {{30, -90, 45}, {30, 270, 45}}, {{0, 0, -120}, {0, 0, 240}},  {{80, 359, 1}, {80, 359, 1}},
        {{0, 720, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.in.x << "," << k.in.y << "," << k.in.z);
        const Vector3 e = Quaternion::Euler(k.in).EulerAngles();
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            // The end is exclusive, so a full turn must be reported as 0 and not as 360.
            EXPECT_LT(angle, 360.0f);
        }
        // Compared as a difference around the circle, because 359.999 and 0 are nearly the same
        // angle although their plain difference is almost 360.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(e.x, k.out.x), 0, 0.01f);
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(e.y, k.out.y), 0, 0.01f);
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(e.z, k.out.z), 0, 0.01f);
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(k.in));
    }
    // Looking straight down: the angles are not unique, but they must give back the same rotation.
    const Quaternion down = Quaternion::Euler(90, 30, 0);
    ExpectSameRotation(Quaternion::Euler(down.EulerAngles()), down);
}

TEST(TransformMath, FromToAndLookRotationsPointWhereAsked) {
    // Includes opposite directions, whose cross product is zero and gives no axis to turn about, a
    // pair that is already aligned, and vectors that are not of length 1.
    const std::vector<std::pair<Vector3, Vector3>> pairs = {
        {{1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {-1, 0, 0}},    {{0, 1, 0}, {0, -1, 0}},
        {{0, 0, 1}, {0, 0, 1}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 5}, {0, 0, -2}},
    };
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.y << "," << from.z);
        const Quaternion q = Quaternion::FromToRotation(from, to);
        // A rotation leaves lengths alone, so both sides are normalized to compare direction only.
        ExpectNear(q * from.Normalized(), to.Normalized());
    }
    // Opposite directions need a half turn. Many axes would do, so the angle is checked rather
    // than one particular quaternion.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0})),
                180, 0.01f);

    struct Look {
        Vector3 forward;
        Vector3 up;
    };
    // The forward and up directions need not be perpendicular or of length 1. The last entry makes
    // them parallel.
    for (const Look& k : std::vector<Look>{{{0, 0, 1}, {0, 1, 0}},
                                           {{1, 0, 1}, {0, 1, 0}},
                                           {{0, -1, 0.2f}, {0, 1, 0}},
                                           {{1, 1, 0}, {0, 0, 1}},
                                           {{0, 1, 0}, {0, 1, 0}}}) { // forward along up
        const Quaternion q = Quaternion::LookRotation(k.forward, k.up);
        ExpectNear(q * Vector3::Forward(), k.forward.Normalized());
        // When forward lies along up, the cross product vanishes and up says nothing about roll.
        // Only the forward direction is checked in that case.
        if (Vector3::Cross(k.forward, k.up).SqrMagnitude() > 1e-6f) {
            EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), k.up), 0, 1e-4f);
            // The right axis would also be level if the result were upside down, so the sign of
            // the up axis has to be checked as well.
            EXPECT_GT(Vector3::Dot(q * Vector3::Up(), k.up), 0);
        }
    }
}

} // namespace
