#include "desktop/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "OffscreenImGui.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

// An off-screen GL 3.3 context with Dear ImGui and its own OpenGL renderer, the reference picture.
class DrawListRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string failed = gl.Open("draw list test", Width, Height);
        ASSERT_TRUE(failed.empty()) << failed;
        ImGui::GetIO().Fonts->AddFontDefault();
        ASSERT_TRUE(gl.StartRenderer());
    }
    static void TearDownTestSuite() { gl.Close(); }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Initialize(error)) << error;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
    }
    void TearDown() override { ImGui::EndFrame(); }

    // The frame's draw data over a grey background, drawn by Dear ImGui's renderer or ours.
    static std::vector<unsigned char> Picture(const std::function<void()>& render) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.3f, 0.3f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        render();
        std::vector<unsigned char> rgba(static_cast<size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Renders the frame both ways; the pictures must match.
    void ExpectSamePicture() {
        ImGui::Render();
        ImDrawData& data = *ImGui::GetDrawData();
        const std::vector<unsigned char> reference =
            Picture([&] { ImGui_ImplOpenGL3_RenderDrawData(&data); });
        const std::vector<unsigned char> ours = Picture([&] { renderer.Render(data); });
        int differing = 0;
        int painted = 0;
        for (size_t i = 0; i < ours.size(); i += 4) {
            differing +=
                ours[i] != reference[i] || ours[i + 1] != reference[i + 1] || ours[i + 2] != reference[i + 2];
            painted += ours[i] != ours[i + 1] || ours[i] != ours[i + 2];
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(painted, 0);
        ImGui::NewFrame();
    }

    App::DrawListRenderer renderer;
    static inline Testing::OffscreenImGui gl;
};

TEST_F(DrawListRendererTest, PanelsBarsAndTextsLookAsDearImGuiDrawsThemAndKeepTheirOrder) {
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    // A big translucent panel (a draw of its own), text over it, small bars that stay with the text,
    // a second big panel over part of the text, then text and a thin frame inside a clip.
    draw.AddRectFilled(ImVec2(10, 10), ImVec2(300, 120), IM_COL32(40, 60, 200, 180), 8);
    draw.AddText(ImVec2(20, 20), IM_COL32(255, 255, 0, 255), "Level 1");
    draw.AddRectFilled(ImVec2(20, 40), ImVec2(60, 46), IM_COL32(220, 20, 20, 255));
    draw.AddText(ImVec2(20, 50), IM_COL32(255, 255, 255, 200), "10");
    draw.AddRectFilled(ImVec2(30, 30), ImVec2(200, 100), IM_COL32(20, 200, 60, 128));
    draw.PushClipRect(ImVec2(100, 130), ImVec2(200, 200), true);
    draw.AddText(ImVec2(90, 140), IM_COL32(255, 128, 0, 255), "Attack speed");
    draw.AddRect(ImVec2(95, 135), ImVec2(250, 220), IM_COL32(255, 255, 255, 255), 4, 0, 2);
    draw.AddCircleFilled(ImVec2(150, 180), 60, IM_COL32(200, 0, 200, 150), 32);
    draw.PopClipRect();
    ExpectSamePicture();
    // Panel, text with the small bar, panel, and in the clip: text with the frame, then the disc.
    EXPECT_EQ(renderer.DrawCalls(), 5);
}

// Discs and rounded panels, translucent and over each other, small and large, thin and square, inside
// a clip too: cut again, they paint exactly the pixels Dear ImGui's fans do.
TEST_F(DrawListRendererTest, DiscsAndRoundedPanelsCutAgainLookAsDearImGuiDrawsThem) {
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    draw.AddRectFilled(ImVec2(5, 5), ImVec2(315, 150), IM_COL32(20, 30, 40, 235), 12);
    draw.AddRectFilled(ImVec2(15.5f, 20.25f), ImVec2(140.75f, 60.5f), IM_COL32(60, 70, 90, 180), 5);
    draw.AddRectFilled(ImVec2(150, 20), ImVec2(300, 26), IM_COL32(200, 200, 40, 255), 3);
    draw.AddRectFilled(ImVec2(150, 30), ImVec2(300, 90), IM_COL32(0, 0, 0, 140), 30,
                       ImDrawFlags_RoundCornersTop);
    for (int i = 0; i < 6; ++i) {
        const float x = 30.0f + static_cast<float>(i) * 45.3f;
        draw.AddCircleFilled(ImVec2(x, 110.5f), 4.0f + static_cast<float>(i) * 7,
                             IM_COL32(255, 40 * i, 0, 120 + 20 * i));
    }
    draw.PushClipRect(ImVec2(40, 150), ImVec2(260, 230), true);
    draw.AddCircleFilled(ImVec2(150, 190), 80, IM_COL32(30, 220, 120, 200), 64);
    draw.AddRectFilled(ImVec2(20, 160), ImVec2(200, 235), IM_COL32(80, 80, 255, 100), 9);
    draw.PopClipRect();
    ExpectSamePicture();
}

namespace {
ImDrawVert Corner(float x, float y, ImU32 color = IM_COL32_WHITE) {
    ImDrawVert v{};
    v.pos = ImVec2(x, y);
    v.col = color;
    return v;
}
} // namespace

TEST_F(DrawListRendererTest, RecutFansCutsOnlyOneColouredConvexFans) {
    // An octagon around (0, 0), in screen winding.
    std::vector<ImDrawVert> vertices;
    for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 4;
        vertices.push_back(Corner(100 * std::cos(angle), 100 * std::sin(angle)));
    }
    const auto fanOf = [](std::vector<ImDrawIdx> corners) {
        std::vector<ImDrawIdx> indices;
        for (size_t k = 2; k < corners.size(); ++k) {
            indices.insert(indices.end(), {corners[0], corners[k - 1], corners[k]});
        }
        return indices;
    };
    const auto area = [&](const std::vector<ImDrawIdx>& indices) {
        float sum = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const ImVec2 a = vertices[indices[i]].pos, b = vertices[indices[i + 1]].pos;
            const ImVec2 c = vertices[indices[i + 2]].pos;
            sum += (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); // signed: winding kept
        }
        return sum;
    };
    const auto timesUsed = [](const std::vector<ImDrawIdx>& indices, ImDrawIdx corner) {
        return std::count(indices.begin(), indices.end(), corner);
    };

    std::vector<ImDrawIdx> octagon = fanOf({0, 1, 2, 3, 4, 5, 6, 7});
    const std::vector<ImDrawIdx> fan = octagon;
    renderer.RecutFans(octagon.data(), static_cast<unsigned>(octagon.size()), vertices.data());
    EXPECT_EQ(octagon.size(), fan.size());
    EXPECT_NEAR(area(octagon), area(fan), 1e-2f);
    EXPECT_EQ(timesUsed(fan, 0), 6);
    // No corner is the hub of every triangle any more, and every corner is still used.
    for (ImDrawIdx corner = 0; corner < 8; ++corner) {
        EXPECT_GE(timesUsed(octagon, corner), 1) << corner;
        EXPECT_LE(timesUsed(octagon, corner), 4) << corner;
    }

    // Left as they are: a fan of two (a quad, a glyph), a fan out of a dent (not convex), and one whose
    // corners differ in colour or texture point.
    vertices.push_back(Corner(0, 0)); // 8: the octagon's centre
    vertices.push_back(Corner(150, 0, IM_COL32(255, 0, 0, 255)));
    ImDrawVert textured = Corner(-150, 0);
    textured.uv = ImVec2(0.5f, 0.5f);
    vertices.push_back(textured);
    for (const std::vector<ImDrawIdx>& kept :
         {fanOf({0, 1, 2, 3}), fanOf({8, 1, 2, 3, 4, 5, 6, 7, 0}), fanOf({9, 1, 2, 3, 4, 5, 6, 7}),
          fanOf({0, 1, 10, 3, 4, 5, 6, 7})}) {
        std::vector<ImDrawIdx> indices = kept;
        renderer.RecutFans(indices.data(), static_cast<unsigned>(indices.size()), vertices.data());
        EXPECT_EQ(indices, kept);
    }

    // Two fans one after the other, the second after a quad: each is cut on its own, the quad kept.
    std::vector<ImDrawIdx> both = fanOf({0, 1, 2, 3, 4});
    const std::vector<ImDrawIdx> quad = fanOf({8, 9, 10, 1});
    both.insert(both.end(), quad.begin(), quad.end());
    const std::vector<ImDrawIdx> second = fanOf({4, 5, 6, 7, 0});
    both.insert(both.end(), second.begin(), second.end());
    const std::vector<ImDrawIdx> before = both;
    renderer.RecutFans(both.data(), static_cast<unsigned>(both.size()), vertices.data());
    EXPECT_NE(both, before);
    EXPECT_TRUE(std::equal(quad.begin(), quad.end(), both.begin() + 9));
    EXPECT_NEAR(area(std::vector<ImDrawIdx>(both.begin(), both.begin() + 9)), area(fanOf({0, 1, 2, 3, 4})),
                1e-2f);
}

TEST_F(DrawListRendererTest, LeavesTheStateItSetOffForTheNextFrame) {
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(200, 200), IM_COL32(255, 0, 0, 128));
    ImGui::Render();
    renderer.Render(*ImGui::GetDrawData());
    EXPECT_EQ(renderer.DrawCalls(), 1);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    ImGui::NewFrame();
}

} // namespace
