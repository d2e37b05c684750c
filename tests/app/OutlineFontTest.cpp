#include "desktop/OutlineFont.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "OffscreenImGui.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

namespace {

constexpr int Width = 400;
constexpr int Height = 200;
constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The atlas the widgets' renderer makes: the font and its baked outline, side by side.
class OutlineFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string failed = gl.Open("outline font test", Width, Height);
        ASSERT_TRUE(failed.empty()) << failed;
        ImGuiIO& io = ImGui::GetIO();
        if (!std::filesystem::exists(FontPath)) {
            return;
        }
        io.Fonts->TexGlyphPadding = App::OutlineFont::Padding;
        ImFontConfig config;
        config.OversampleH = 1;
        config.OversampleV = 1;
        static ImVector<ImWchar> ranges;
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddText("Зомбиé");
        builder.BuildRanges(&ranges);
        font = io.Fonts->AddFontFromFileTTF(FontPath, 40, &config, ranges.Data);
        outline = io.Fonts->AddFontFromFileTTF(FontPath, 40, &config, ranges.Data);
        ASSERT_TRUE(io.Fonts->Build());
        App::OutlineFont::Bake(*io.Fonts, *font, *outline);
        ASSERT_TRUE(gl.StartRenderer());
    }
    static void TearDownTestSuite() {
        gl.Close();
        font = outline = nullptr;
    }

    void SetUp() override {
        if (font == nullptr) {
            GTEST_SKIP() << FontPath << " is missing";
        }
    }

    // One frame drawn over a mid grey, read back.
    static std::vector<unsigned char> Picture(const std::function<void(ImDrawList&)>& paint) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        paint(*ImGui::GetBackgroundDrawList());
        ImGui::Render();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        std::vector<unsigned char> rgba(static_cast<size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    static inline Testing::OffscreenImGui gl;
    static inline ImFont* font = nullptr;
    static inline ImFont* outline = nullptr;
};

// The edge drawn from the baked glyphs covers what the four offset copies cover, at every size it is
// used for and whatever the colours, within the filter's rounding; a glyph grown off its place, cut
// short or left unbaked shows as a band of wrong pixels.
TEST_F(OutlineFontTest, OneBakedEdgeLooksAsFourOffsetCopies) {
    struct Case {
        float size;
        ImU32 fill;
        ImU32 edge;
        const char* text;
        float meanDiff; // per channel of an edge pixel, out of 255
    };
    const char* const words = "Zombie +250 é Зомби";
    for (const Case& c :
         {Case{20, IM_COL32(255, 255, 255, 255), IM_COL32(0, 0, 0, 255), words, 40},
          Case{100.0f / 3, IM_COL32(255, 220, 0, 255), IM_COL32(0, 0, 0, 255), words, 16},
          Case{50, IM_COL32(255, 40, 40, 255), IM_COL32(20, 0, 60, 255), "Wave 12", 16},
          Case{100.0f / 3, IM_COL32(255, 255, 255, 200), IM_COL32(0, 0, 0, 140), words, 36}}) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(App::OutlineFont::Fits(c.size));
        const float d = c.size * App::OutlineFont::Reach;
        const ImVec2 at(8.5f, 20.5f); // off the pixel grid by half, so the copies land on whole pixels
        const std::vector<unsigned char> copies = Picture([&](ImDrawList& draw) {
            for (const ImVec2 o : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d)}) {
                draw.AddText(font, c.size, ImVec2(at.x + o.x, at.y + o.y), c.edge, c.text);
            }
            draw.AddText(font, c.size, at, c.fill, c.text);
        });
        const std::vector<unsigned char> baked = Picture([&](ImDrawList& draw) {
            draw.AddText(outline, c.size, at, c.edge, c.text);
            draw.AddText(font, c.size, at, c.fill, c.text);
        });
        const std::vector<unsigned char> fillOnly =
            Picture([&](ImDrawList& draw) { draw.AddText(font, c.size, at, c.fill, c.text); });
        int edgePixels = 0; // darker than the grey in the four copies' picture and not painted by the fill
        double total = 0;
        for (size_t i = 0; i < copies.size(); i += 4) {
            if (fillOnly[i] == 128 && fillOnly[i + 1] == 128 && copies[i] < 100) {
                ++edgePixels;
            }
            for (size_t k = 0; k < 3; ++k) {
                const int diff = std::abs(copies[i + k] - baked[i + k]);
                total += diff;
            }
        }
        EXPECT_GT(edgePixels, 100);
        EXPECT_LT(total / (edgePixels * 3), c.meanDiff) << "edge pixels " << edgePixels;
    }
}

TEST_F(OutlineFontTest, OnlyTypeWhoseEdgeReachesAPixelTakesTheBakedEdge) {
    EXPECT_FALSE(App::OutlineFont::Fits(12));
    EXPECT_FALSE(App::OutlineFont::Fits(16));
    EXPECT_TRUE(App::OutlineFont::Fits(17));
    EXPECT_TRUE(App::OutlineFont::Fits(80));
}

} // namespace
