/*
 * Renders small scenes into an off-screen window and judges the result by reading the pixels back.
 * The fixture opens one GL context for the whole suite, and each test makes its own renderer in it
 * and reuses that renderer over several short-lived scenes. One test walks a body past each edge
 * of the window to pin down when it may be skipped; the other looks for a green rim around an
 * outlined body. Both depend on the black background and on colours far enough apart to be told by
 * simple thresholds.
 */
#include "desktop/SceneRenderer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include "OffscreenGl.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// The window, the projection and the read-back share these two sizes; if they differed, the edge
// positions worked out below would not match the picture.
constexpr int Width = 540;
constexpr int Height = 960;
const Color Background = Color::Hex(0x000000);

// An off-screen window with a GL 3.3 context, as the desktop host makes one.
class SceneRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The context has to exist before a test calls the renderer's Initialize, so it is opened
        // once here and kept until the last test is done.
        const std::string failed = gl.Open("renderer test", Width, Height);
        ASSERT_TRUE(failed.empty()) << failed;
    }
    static void TearDownTestSuite() { gl.Close(); }

    // Pixels of the last frame that are not the background; only the green ones when asked.
    static int DrawnPixels(bool green = false) {
        std::vector<unsigned char> rgba(static_cast<size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int drawn = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            // The background sums to 0, so a sum over 30 means something was painted. The
            // outline's 00ff00 passes the green test, while the body's d03030 fails it with green
            // at 48 and red at 208, and the grey block's 808080 fails it with both at 128.
            const bool counts =
                green ? rgba[i + 1] > 150 && rgba[i] < 80 : rgba[i] + rgba[i + 1] + rgba[i + 2] > 30;
            drawn += counts ? 1 : 0;
        }
        return drawn;
    }

    static inline Testing::OffscreenGl gl;
};

// A camera looking down on the origin from behind and above, as the battle's does.
Engine::Camera& AddCamera(Engine::Scene& scene) {
    auto& object = scene.CreateObject("Camera");
    object.GetTransform().SetPosition({0, 14, -10});
    object.GetTransform().LookAt({0, 0, 0});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetBackground(Background);
    return camera;
}

// Half of the 1.8 height the bodies are given.
constexpr float MidHeight = 0.9f; // of the bodies below

// From the origin along `step` until a body's middle is just off the window: the rest of it sticks into
// the picture.
Vector3 JustOffScreen(const Engine::Camera& camera, Vector3 step) {
    // Walks on the ground but tests the point MidHeight above it, and returns the ground position,
    // which is what the body is placed by. The 2 pixel margin puts the middle clearly outside
    // while the step of 0.01 keeps it close to the edge. The loop gives up after 100000 steps,
    // 1000 units at that step, and fails the test instead of hanging on a direction that never
    // leaves the window.
    Vector3 p{};
    for (int i = 0; i < 100000; ++i) {
        const Vector2 s = camera.WorldToScreenPoint(p + Vector3{0, MidHeight, 0}, {Width, Height});
        if (s.x < -2 || s.x > Width + 2 || s.y < -2 || s.y > Height + 2) {
            return p;
        }
        p = p + step;
    }
    ADD_FAILURE() << "never left the window";
    return p;
}

// Places a body at the middle, just past each edge, far to the side and behind the camera, once as
// a plain capsule and once as a figure. A body whose middle is outside the window still has to be
// drawn, so culling by the centre point alone would fail the edge cases.
TEST_F(SceneRendererTest, DrawsWhatTheCameraSeesAndSkipsOnlyWhatLiesWhollyOutsideIt) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    Engine::Platform platform(Engine::Platform::Services{&log}, 1);
    App::SceneRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;

    enum class Place { Middle, PastLeftEdge, PastRightEdge, PastTopEdge, PastBottomEdge, FarLeft, Behind };
    const struct {
        Place place;
        bool figure;
        bool seen;
    } cases[] = {
        {Place::Middle, false, true},         {Place::Middle, true, true},
        {Place::PastLeftEdge, false, true},   {Place::PastLeftEdge, true, true},
        {Place::PastRightEdge, false, true},  {Place::PastRightEdge, true, true},
        {Place::PastTopEdge, false, true},    {Place::PastTopEdge, true, true},
        {Place::PastBottomEdge, false, true}, {Place::PastBottomEdge, true, true},
        {Place::FarLeft, false, false},       {Place::FarLeft, true, false},
        {Place::Behind, false, false},        {Place::Behind, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "place " << static_cast<int>(c.place) << (c.figure ? " figure" : " capsule"));
        Engine::Scene scene("culling", platform, 1);
        const Engine::Camera& camera = AddCamera(scene);
        const Vector3 right = camera.GetTransform().Right();
        // The camera's forward points down at the ground, so its height is dropped and the rest
        // brought back to length 1. From (0, 14, -10) towards the origin this gives (0, 0, 1):
        // steps along it stay on the ground and climb the picture.
        const Vector3 ahead =
            Vector3{camera.GetTransform().Forward().x, 0, camera.GetTransform().Forward().z}.Normalized();
        Vector3 at{};
        switch (c.place) {
        case Place::Middle:
            break;
        case Place::PastLeftEdge:
            at = JustOffScreen(camera, right * -0.01f);
            break;
        case Place::PastRightEdge:
            at = JustOffScreen(camera, right * 0.01f);
            break;
        case Place::PastTopEdge:
            at = JustOffScreen(camera, ahead * 0.01f);
            break;
        case Place::PastBottomEdge:
            at = JustOffScreen(camera, ahead * -0.01f);
            break;
        case Place::FarLeft:
            at = right * -200.0f;
            break;
        case Place::Behind:
            // With the camera at (0, 14, -10) this is (0, 14, -15), behind the plane the camera
            // looks out from, so nothing of the body may appear, not even mirrored through the
            // projection.
            at = camera.GetTransform().Position() - ahead * 5.0f;
            break;
        }
        auto& body = scene.CreateObject("Body");
        body.GetTransform().SetPosition(at);
        body.AddComponent<Engine::Visual>(Engine::VisualShape::Capsule, Vector3{0.8f, 1.8f, 0.8f},
                                          Color::Hex(0xd03030));
        if (c.figure) {
            body.AddComponent<Engine::FigureLook>();
        }
        renderer.Render(scene, Width, Height);
        glFinish();
        // The instance count shows whether the body was skipped before drawing, and the pixels
        // show whether it reached the picture. Checking both tells a culled body from one that was
        // submitted but fell outside the window.
        EXPECT_EQ(renderer.Instances() > 0, c.seen) << renderer.Instances();
        EXPECT_EQ(DrawnPixels() > 0, c.seen);
        // The renderer outlives the scene of this round, so it is reset while that scene still
        // exists and the next round starts afresh.
        renderer.Reset();
    }
}

// Runs the four combinations of merged scenery and an enabled outline, so the rim may not depend
// on whether the scene also holds a static batch.
TEST_F(SceneRendererTest, AnEnabledOutlineDrawsARimAroundItsObjectWithOrWithoutMergedScenery) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    Engine::Platform platform(Engine::Platform::Services{&log}, 1);
    App::SceneRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    for (const bool merged : {false, true}) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(enabled ? "enabled" : "disabled") + (merged ? ", merged scenery" : ""));
            Engine::Scene scene("outline", platform, 1);
            AddCamera(scene);
            if (merged) {
                // A grey block off to the side, merged as the battle's scenery is 10 s in.
                auto& scenery = scene.CreateObject("Scenery");
                auto& block = scene.CreateObject("Block", &scenery.GetTransform());
                block.GetTransform().SetLocalPosition({3, 0, 2});
                block.AddComponent<Engine::Visual>(Engine::VisualShape::Box, Vector3{1, 1, 1},
                                                   Color::Hex(0x808080));
                // Combined only once the block is a child, in its place and has its visual, since
                // those are what there is to merge.
                scenery.AddComponent<Engine::StaticBatch>().Combine();
            }
            auto& body = scene.CreateObject("Body");
            body.AddComponent<Engine::Visual>(Engine::VisualShape::Capsule, Vector3{0.8f, 1.8f, 0.8f},
                                              Color::Hex(0xd03030));
            auto& outline = body.AddComponent<Engine::MeshOutline>();
            outline.SetColor(Color::Hex(0x00ff00));
            outline.SetEnabled(enabled);
            renderer.Render(scene, Width, Height);
            glFinish();
            // The body is red and the block grey, so green can come only from the outline.
            // Disabled, it must leave no more than 20 such pixels.
            EXPECT_EQ(DrawnPixels(true) > 20, enabled);
            // Holds in every combination: switching the outline off must not take the body with
            // it.
            EXPECT_GT(DrawnPixels(), 200);
            renderer.Reset();
        }
    }
}

} // namespace
