#include "desktop/DrawListRenderer.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "OffscreenGl.h"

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
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(Width, Height);
        io.Fonts->AddFontDefault();
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
    }
    static void TearDownTestSuite() {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        gl.Close();
    }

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
    static inline Testing::OffscreenGl gl;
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
