#include "desktop/IconCache.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "OffscreenImGui.h"
#include "desktop/DrawListRenderer.h"
#include "desktop/IconPainter.h"
#include "game/ui/Sprites.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

struct Picture {
    std::string_view name;
    Engine::Rect rect;
    Engine::Color color;
    float alpha;
};

// The HUD's pictures as the battle shows them: at whole and part pixels, faded, tinted, small and large.
const std::vector<Picture>& Pictures() {
    namespace S = Game::Sprites;
    static const std::vector<Picture> pictures = {
        {S::Caps, {10, 10, 40, 40}, Engine::Color::White(), 1},
        {S::Coin, {60.5f, 10.25f, 40, 40}, Engine::Color::White(), 1},
        {S::Settings, {110.3f, 12.7f, 42, 42}, Engine::Color::White(), 1},
        {S::Caps, {160, 20, 21, 21}, Engine::Color::White(), 0.7f},
        {S::Health, {190, 10, 25, 25}, Engine::Color(0.85f, 0.2f, 0.2f, 1), 1},
        {S::Attack, {220.5f, 10, 90, 90}, Engine::Color(0.85f, 0.3f, 0.2f, 1), 0.9f},
    };
    return pictures;
}

// An off-screen GL 3.3 context with Dear ImGui, its font texture made by Dear ImGui's own renderer.
class IconCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string failed = gl.Open("icon cache test", Width, Height);
        ASSERT_TRUE(failed.empty()) << failed;
        ImGui::GetIO().Fonts->AddFontDefault();
        ASSERT_TRUE(gl.StartRenderer());
    }
    static void TearDownTestSuite() { gl.Close(); }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(drawer.Initialize(error)) << error;
        ASSERT_TRUE(cache.Initialize(drawer, error)) << error;
    }

    // One frame of the pictures over a grey background, painted straight or through the cache, as RGBA.
    std::vector<unsigned char> Frame(bool cached, float fade = 1) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        cache.BeginFrame();
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        for (const Picture& p : Pictures()) {
            const IconPainter::Frame frame{&draw, ImGui::GetFont(), p.rect, p.color, p.alpha * fade, 1,
                                           false};
            EXPECT_TRUE(cached ? cache.Paint(p.name, frame) : IconPainter::Paint(p.name, frame));
        }
        ImGui::Render();
        cache.EndFrame(drawer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Width, Height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.3f, 0.35f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer.Render(*ImGui::GetDrawData());
        std::vector<unsigned char> rgba(static_cast<size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // The largest difference of a colour channel between two pictures, and how many pixels differ.
    static std::pair<int, int> Difference(const std::vector<unsigned char>& a,
                                          const std::vector<unsigned char>& b) {
        int largest = 0;
        int pixels = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            int most = 0;
            for (size_t c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])));
            }
            largest = std::max(largest, most);
            pixels += most > 0 ? 1 : 0;
        }
        return {largest, pixels};
    }

    using IconPainter = App::IconPainter;
    App::DrawListRenderer drawer;
    App::IconCache cache;
    static inline Testing::OffscreenImGui gl;
};

TEST_F(IconCacheTest, KeepsPicturesAskedForTwiceTheSameWayAndLaysThemAsTheyArePainted) {
    const std::vector<unsigned char> straight = Frame(false);
    const std::vector<unsigned char> grey = [&] {
        std::vector<unsigned char> g = straight;
        for (size_t i = 0; i < g.size(); i += 4) {
            g[i] = g[i + 1] = g[i + 2] = 0;
        }
        return g;
    }();
    ASSERT_GT(Difference(straight, grey).second, 3000); // the pictures are there

    // First asked: painted as before. Asked again: kept, and laid from the texture from then on.
    const auto n = static_cast<int>(Pictures().size());
    EXPECT_EQ(Difference(Frame(true), straight).first, 0);
    EXPECT_EQ(cache.Kept(), 0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const auto [largest, pixels] = Difference(Frame(true), straight);
        EXPECT_LE(largest, 2); // a level of rounding, laid over the frame in one step instead of many
        EXPECT_EQ(cache.Kept(), n);
        EXPECT_EQ(cache.Reused(), n * frame);
    }
}

TEST_F(IconCacheTest, APictureThatChangesEveryFrameIsPaintedEachTime) {
    for (int frame = 0; frame < 4; ++frame) {
        const float fade = 1 - 0.1f * static_cast<float>(frame);
        const std::vector<unsigned char> straight = Frame(false, fade);
        EXPECT_EQ(Difference(Frame(true, fade), straight).first, 0);
    }
    EXPECT_EQ(cache.Kept(), 0);
    EXPECT_EQ(cache.Reused(), 0);
}

TEST_F(IconCacheTest, NamesItCannotKeepArePaintedOrRefusedAsThePainterDoes) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    for (int frame = 0; frame < 3; ++frame) {
        cache.BeginFrame();
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        const IconPainter::Frame frameOf{
            &draw, ImGui::GetFont(), {0, 0, 300, 200}, Engine::Color::White(), 1, 1, false};
        EXPECT_FALSE(cache.Paint("no such picture", frameOf));
        EXPECT_TRUE(cache.Paint(Game::Sprites::MenuBackground, frameOf)); // the whole rectangle, clipped
        IconPainter::Frame world = frameOf;
        world.worldSpace = true; // over the battle: moves with it
        world.rect = {10, 10, 30, 30};
        EXPECT_TRUE(cache.Paint(Game::Sprites::Coin, world));
        cache.EndFrame(drawer);
    }
    EXPECT_EQ(cache.Kept(), 0);
    ImGui::EndFrame();
}

} // namespace
