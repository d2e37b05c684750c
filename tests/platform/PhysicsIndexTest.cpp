#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

// The physics' query index against a plain loop over every collider with the collider's own shape test:
// both must give the same colliders in the same order, and the same nearest one, whatever the layout.
namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Vector3;

class PhysicsIndexTest : public ::testing::Test {
protected:
    PhysicsIndexTest() { log.SetEcho(false); }

    Collider& Add(const std::string& name, const char* layer, Vector3 at) {
        GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        Collider& c = o.AddComponent<Collider>();
        all.push_back(&c);
        return c;
    }

    // Every collider taking part, in creation order, whose shape touches the sphere.
    std::vector<Collider*> Plain(Vector3 center, float radius, int layer) const {
        std::vector<Collider*> out;
        if (std::isnan(center.x) || std::isnan(center.y) || std::isnan(center.z)) {
            return out; // a point that is not a number touches nothing
        }
        for (Collider* c : all) {
            if (c->IsActiveAndEnabled() && (layer < 0 || c->Layer() == layer) &&
                c->DistanceTo(center) <= std::max(0.0f, radius)) {
                out.push_back(c);
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
        return out;
    }

    // The survivor's choice over the plain loop's answer: nearest by position, on a tie the earlier.
    static Collider* PlainNearest(const std::vector<Collider*>& inRange, Vector3 center) {
        Collider* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Collider* c : inRange) {
            const float d = Vector3::Distance(center, c->GetTransform().Position());
            if (bestDistance > d) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    }

    static std::string Names(const std::vector<Collider*>& colliders) {
        std::string out;
        for (const Collider* c : colliders) {
            out += c->Owner().Name() + " ";
        }
        return out;
    }

    void ExpectSame(Vector3 center, float radius, int layer) {
        const std::vector<Collider*> expected = Plain(center, radius, layer);
        scene.GetPhysics().OverlapSphere(center, radius, layer, found);
        SCOPED_TRACE(testing::Message() << "query at " << center.x << ", " << center.y << ", " << center.z
                                        << " radius " << radius << " layer " << layer);
        EXPECT_EQ(Names(found), Names(expected));
        EXPECT_EQ(found, expected);
        EXPECT_EQ(scene.GetPhysics().NearestInSphere(center, radius, layer), PlainNearest(expected, center));
    }

    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"index", platform, 3};
    std::vector<Collider*> all;
    std::vector<Collider*> found;
};

TEST_F(PhysicsIndexTest, RandomLayoutsAgreeWithAPlainLoopAsCollidersMoveComeAndGo) {
    Engine::Random& random = scene.GetRandom();
    const char* layers[] = {"Zombie", "Bullet", "Default"};
    auto somewhere = [&](float spread) {
        return Vector3{random.Range(-spread, spread), random.Range(-1.0f, 2.0f),
                       random.Range(-spread, spread)};
    };
    auto reshape = [&](Collider& c) {
        switch (random.Range(0, 3)) {
        case 0:
            c.SetSphere(random.Range(0.0f, 1.5f), random.Range(0, 2) == 0 ? Vector3{} : somewhere(0.5f));
            break;
        case 1:
            c.SetCapsule(random.Range(0.0f, 0.8f), random.Range(0.0f, 4.0f),
                         {0, random.Range(0.0f, 1.0f), 0});
            break;
        default:
            c.SetBox({random.Range(0.0f, 3.0f), random.Range(0.0f, 3.0f), random.Range(0.0f, 3.0f)},
                     somewhere(0.3f));
            break;
        }
        c.GetTransform().SetEulerAngles(
            {random.Range(0, 3) == 0 ? random.Range(0.0f, 360.0f) : 0, random.Range(0.0f, 360.0f), 0});
    };
    auto query = [&](float spread) {
        const float radii[] = {0, 0.5f, 3, 12, random.Range(0.0f, 2 * spread)};
        const int layer = random.Range(-1, 3);
        ExpectSame(somewhere(spread * 1.2f), radii[random.Range(0, 5)],
                   layer < 0 ? -1 : scene.LayerId(layers[layer]));
    };

    // Layouts from a heap in one spot to a field wider than the battle, some with a tower-sized shape.
    const float spreads[] = {0.05f, 3, 30, 200};
    for (int layout = 0; layout < 12; ++layout) {
        const float spread = spreads[layout % 4];
        const int count = random.Range(1, 250);
        for (int i = 0; i < count; ++i) {
            reshape(Add("c" + std::to_string(all.size()), layers[random.Range(0, 3)], somewhere(spread)));
        }
        if (layout % 3 == 0) {
            Add("tower", "Default", {}).SetCapsule(3, 12, {0, 6, 0});
        }
        for (int round = 0; round < 6; ++round) {
            for (int q = 0; q < 25; ++q) {
                query(spread);
            }
            // Moves, pooling and churn between the rounds.
            for (size_t i = 0; i < all.size(); ++i) {
                Collider& c = *all[i];
                switch (random.Range(0, 8)) {
                case 0:
                    c.GetTransform().Translate(somewhere(spread * 0.2f));
                    break;
                case 1:
                    c.SetEnabled(!c.Enabled());
                    break;
                case 2: // back from the pool somewhere else
                    c.Owner().SetActive(false);
                    c.GetTransform().SetPosition(somewhere(spread));
                    c.Owner().SetActive(true);
                    break;
                case 3:
                    reshape(c);
                    break;
                case 4:
                    if (random.Range(0, 4) == 0) {
                        scene.Destroy(c.Owner());
                        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i--));
                    }
                    break;
                default:
                    break;
                }
            }
            for (int i = random.Range(0, 10); i > 0; --i) {
                reshape(Add("n" + std::to_string(all.size()), layers[random.Range(0, 3)], somewhere(spread)));
            }
            scene.Frame(1.0 / 60.0); // destroyed objects go at the end of the frame
        }
        for (Collider* c : all) {
            scene.Destroy(c->Owner());
        }
        all.clear();
        scene.Frame(1.0 / 60.0);
    }
}

// Cases at the edges of the index, each checked against the plain loop and for what it must contain.
TEST_F(PhysicsIndexTest, EdgeCasesAgreeWithAPlainLoop) {
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        const char* expected; // colliders that must be in the answer
    };
    // A sphere whose surface is exactly 4 m from the origin; a capsule lying along x whose end reaches in
    // while its centre and its object stay far out; one standing tall whose top reaches a query above.
    Add("onTheRadius", "Zombie", {5, 0, 0}).SetSphere(1);
    Collider& lying = Add("lyingCapsule", "Zombie", {0, 0, 9});
    lying.SetCapsule(0.5f, 10);
    lying.GetTransform().SetEulerAngles({90, 0, 0});
    Add("tallCapsule", "Zombie", {-3, 0, 0}).SetCapsule(0.5f, 20, {0, 10, 0});
    Add("box", "Zombie", {0, 0, -6}).SetBox({2, 2, 2});
    // A crowd in one spot, and colliders far outside any sensible grid.
    for (int i = 0; i < 40; ++i) {
        Add("heap" + std::to_string(i), "Zombie", {20, 0, 20}).SetSphere(0.3f);
    }
    Add("far", "Zombie", {1e6f, 0, -1e6f}).SetSphere(1);
    Add("farther", "Zombie", {-3e7f, 5, 3e7f}).SetCapsule(1, 4);
    Add("ground", "Default", {0, -1, 0}).SetBox({400, 1, 400});

    const Case cases[] = {
        {"exactly on the radius", {}, 4, "onTheRadius "},
        {"a capsule's end reaches in", {0, 0, 0.5f}, 4, "lyingCapsule "},
        {"a tall capsule's top", {-3, 19, 1}, 1.2f, "tallCapsule "},
        {"zero radius inside a box", {0, 0.5f, -6}, 0, "box "},
        {"zero radius inside the heap", {20, 0, 20}, 0, "heap0 "},
        {"everything in one spot", {20, 0, 20}, 0.5f, "heap39 "},
        {"far outside the grid", {1e6f, 0, -1e6f}, 2, "far "},
        {"farther still", {-3e7f, 5, 3e7f}, 1, "farther "},
        {"the whole world", {}, 1e9f, "far farther ground "},
        {"a query outside everything", {5000, 0, 5000}, 10, ""},
        {"an infinite query", {}, std::numeric_limits<float>::infinity(), "far farther "},
        {"not a number", {std::nanf(""), 0, 0}, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int layer : {-1, scene.LayerId("Zombie"), scene.LayerId("Default")}) {
            ExpectSame(c.center, c.radius, layer);
        }
        const std::string answer = Names(Plain(c.center, c.radius, -1));
        for (size_t at = 0; std::string(c.expected).find(' ', at) != std::string::npos;) {
            const size_t end = std::string(c.expected).find(' ', at);
            const std::string name = std::string(c.expected).substr(at, end - at);
            EXPECT_NE(answer.find(name + " "), std::string::npos) << name;
            at = end + 1;
        }
    }
    // Nothing at all on a layer nobody uses.
    EXPECT_EQ(scene.GetPhysics().NearestInSphere({}, 1e9f, scene.LayerId("Nobody")), nullptr);
}

TEST_F(PhysicsIndexTest, NearestTieGoesToTheFirstCreatedEvenWhenItCameBackFromThePoolLater) {
    Collider& first = Add("first", "Zombie", {3, 0, 0});
    Collider& second = Add("second", "Zombie", {-3, 0, 0});
    Collider& third = Add("third", "Zombie", {0, 0, 3});
    for (Collider* c : all) {
        c->SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
    }
    const int zombies = scene.LayerId("Zombie");
    EXPECT_EQ(scene.GetPhysics().NearestInSphere({}, 12, zombies), &first);
    // The first leaves and comes back after the others took new places: the tie still goes to it.
    first.Owner().SetActive(false);
    EXPECT_EQ(scene.GetPhysics().NearestInSphere({}, 12, zombies), &second);
    Add("later", "Zombie", {0, 0, -3}).SetCapsule(0.4f, 1.8f, {0, 0.9f, 0});
    first.Owner().SetActive(true);
    EXPECT_EQ(scene.GetPhysics().NearestInSphere({}, 12, zombies), &first);
    // A strictly nearer one wins over the tie, and out of range nothing is chosen.
    third.GetTransform().SetPosition({0, 0, 2.9f});
    EXPECT_EQ(scene.GetPhysics().NearestInSphere({}, 12, zombies), &third);
    EXPECT_EQ(scene.GetPhysics().NearestInSphere({}, 1, zombies), nullptr);
    ExpectSame({}, 12, zombies);
}

} // namespace
