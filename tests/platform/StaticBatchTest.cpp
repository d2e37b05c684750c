/*
 * Checks that a static batch gathers the active shapes below its root, records them in world space
 * and flags them as merged. Both tests build a small scene, add the batch to a root object and
 * call Combine. A second Combine must replace the earlier parts, clear the flag of a shape it no
 * longer takes and change the batch's id.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Visual.h"

namespace {

using Engine::StaticBatch;
using Engine::Vector3;
using Engine::VisualShape;

// Member order matters: the platform takes a pointer to the log and the scene takes the platform,
// so each must be declared before its user.
struct BatchScene {
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"t", platform, 1};

    Engine::Visual& Shape(Engine::GameObject& parent, Vector3 at,
                          Engine::Color color = Engine::Color::White()) {
        Engine::GameObject& child = scene.CreateObject("Shape", &parent.GetTransform());
        // The position is relative to the parent, so passing another shape's owner as the parent
        // stacks the offsets.
        child.GetTransform().SetLocalPosition(at);
        return child.AddComponent<Engine::Visual>(VisualShape::Box, Vector3{1, 2, 1}, color);
    }
};

TEST(StaticBatchTest, TakesTheLiveShapesUnderItsRootInWorldSpaceAndMarksThemMerged) {
    BatchScene s;
    Engine::GameObject& root = s.scene.CreateObject("Root");
    root.GetTransform().SetPosition({10, 0, 0});
    Engine::Visual& near = s.Shape(root, {0, 1, 0});
    Engine::Visual& nested = s.Shape(near.Owner(), {0, 0, 5}, {1, 0, 0, 0.5f});
    Engine::Visual& hidden = s.Shape(root, {3, 0, 0});
    hidden.Owner().SetActive(false);
    Engine::Visual& outside = s.Shape(s.scene.CreateObject("Elsewhere"), {});
    StaticBatch& batch = root.AddComponent<StaticBatch>();
    EXPECT_FALSE(batch.IsCombined());

    batch.Combine();
    ASSERT_TRUE(batch.IsCombined());
    ASSERT_EQ(batch.Parts().size(), 2u);
    // Offsets add up along the parents: (10, 0, 0) + (0, 1, 0) gives (10, 1, 0), and the nested
    // shape adds (0, 0, 5).
    EXPECT_EQ(batch.Parts()[0].position, (Vector3{10, 1, 0}));
    EXPECT_EQ(batch.Parts()[1].position, (Vector3{10, 1, 5}));
    EXPECT_EQ(batch.Parts()[0].size, (Vector3{1, 2, 1}));
    EXPECT_TRUE(near.Combined());
    EXPECT_TRUE(nested.Combined());
    EXPECT_FALSE(hidden.Combined());
    EXPECT_FALSE(outside.Combined());
    // An opaque and a blended shape: two materials, two draws.
    EXPECT_EQ(batch.MaterialsUsed(), 2);
    EXPECT_EQ(StaticBatch::MaterialOf(batch.Parts()[1]), StaticBatch::Material::LitBlended);
}

TEST(StaticBatchTest, CombiningAgainTakesTheShapesAsTheyNowStandUnderANewId) {
    BatchScene s;
    Engine::GameObject& root = s.scene.CreateObject("Root");
    Engine::Visual& shape = s.Shape(root, {});
    StaticBatch& batch = root.AddComponent<StaticBatch>();
    // A root switched off still merges what is under it: the batch is drawn when the root comes back.
    root.SetActive(false);
    batch.Combine();
    const uint64_t first = batch.CombineId();
    ASSERT_EQ(batch.Parts().size(), 1u);

    // One shape goes and one comes, so the count stays 1 and the position tells the new part from
    // the old.
    shape.Owner().SetActive(false);
    s.Shape(root, {0, 4, 0});
    batch.Combine();
    EXPECT_NE(batch.CombineId(), first);
    ASSERT_EQ(batch.Parts().size(), 1u);
    EXPECT_EQ(batch.Parts()[0].position, (Vector3{0, 4, 0}));
    EXPECT_FALSE(shape.Combined());
    // Another batch never shares an id.
    StaticBatch& other = s.scene.CreateObject("Other").AddComponent<StaticBatch>();
    other.Combine();
    EXPECT_NE(other.CombineId(), batch.CombineId());
    EXPECT_EQ(other.MaterialsUsed(), 0);
}

} // namespace
