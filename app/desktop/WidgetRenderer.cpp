#include "app/desktop/WidgetRenderer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "app/desktop/DrawListRenderer.h"
#include "app/desktop/IconCache.h"
#include "app/desktop/IconPainter.h"
#include "app/desktop/OutlineFont.h"
#include "app/desktop/WidgetTree.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace App {

namespace {

constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float AtlasPixels = 40;     // baked size; drawn larger or smaller by scaling
constexpr float MinTextShrink = 0.4f; // a text too long for its box shrinks to at most this
constexpr float Rounding = 10;        // reference units of corner rounding on panels

ImU32 ToColor(Engine::Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

// A control that cannot be pressed now loses most of its colour (its fade is the tree's), so a player
// tells it from one that can at a glance, whatever its own colour.
constexpr float DimGrey = 0.7f;
constexpr float DimDarken = 0.8f;
Engine::Color Dim(Engine::Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const auto dim = [grey](float v) { return (v + (grey - v) * DimGrey) * DimDarken; };
    return {dim(c.r), dim(c.g), dim(c.b), c.a};
}

// Every character the localization files use, so that each language the data carries is baked.
std::string LocalizationText(const std::string& dataDir) {
    std::string all;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(dataDir) / "localization";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

} // namespace

WidgetRenderer::WidgetRenderer() = default;

WidgetRenderer::~WidgetRenderer() {
    if (_ready) {
        _icons.reset();
        _drawer.reset();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
}

bool WidgetRenderer::Initialize(SDL_Window* window, void* glContext, const std::string& dataDir,
                                std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the game keeps no window layout
    io.LogFilename = nullptr;

    static ImVector<ImWchar> ranges; // ImGui keeps a pointer to the ranges for the atlas' life
    ranges.clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    const std::string text = LocalizationText(dataDir);
    builder.AddText(text.c_str(), text.c_str() + text.size());
    builder.AddText("×…•→←↑↓✓✔★☆");
    builder.BuildRanges(&ranges);
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    if (std::filesystem::exists(FontPath)) {
        io.Fonts->TexGlyphPadding = OutlineFont::Padding;
        _font = io.Fonts->AddFontFromFileTTF(FontPath, AtlasPixels, &config, ranges.Data);
        _outline = _font != nullptr
                       ? io.Fonts->AddFontFromFileTTF(FontPath, AtlasPixels, &config, ranges.Data)
                       : nullptr;
        if (_outline != nullptr && io.Fonts->Build()) {
            OutlineFont::Bake(*io.Fonts, *_font, *_outline);
        } else {
            _outline = nullptr;
        }
    }
    if (_font == nullptr) {
        Engine::Log::Current().Warning(
            fmt::format("The font {} is missing: texts use the built-in font", FontPath));
        _font = io.Fonts->AddFontDefault();
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "Dear ImGui cannot attach to the window";
        ImGui::DestroyContext();
        return false;
    }
    // Dear ImGui's own renderer keeps the font atlas' texture; ours draws.
    auto drawer = std::make_unique<DrawListRenderer>();
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        error = "Dear ImGui cannot set up its OpenGL renderer";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    if (!drawer->Initialize(error)) {
        error = "the widgets' shaders do not build: " + error;
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    auto icons = std::make_unique<IconCache>();
    if (!icons->Initialize(*drawer, error)) {
        drawer.reset();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    _drawer = std::move(drawer);
    _icons = std::move(icons);
    _ready = true;
    return true;
}

int WidgetRenderer::DrawCalls() const {
    return _drawer != nullptr ? _drawer->DrawCalls() : 0;
}

void WidgetRenderer::ProcessEvent(const SDL_Event& event) {
    if (_ready) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
}

void WidgetRenderer::DrawImage(const WidgetTree& tree, int index) {
    const WidgetTree::Item& item = tree.Items()[static_cast<size_t>(index)];
    const Engine::Image& image = *item.image;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const Engine::Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    const ImVec2 lo(r.x, r.y);
    const ImVec2 hi(r.x + r.width, r.y + r.height);
    const float rounding = std::min(Rounding * item.scale, std::min(r.width, r.height) * 0.5f);
    const Engine::Color color = item.dimmed ? Dim(image.GetColor()) : image.GetColor();
    const bool round = item.shape == Engine::ImageShape::Round;
    if (image.Filled()) {
        // A bar stays a bar, whatever its picture's name.
        const float fill = image.Fill();
        const ImU32 fillColor = ToColor(color, item.alpha);
        const ImVec2 fillEnd(lo.x + r.width * fill, hi.y);
        if (item.worldSpace) {
            // A bar over a dark track, so an empty bar still shows where it is.
            const ImU32 track = ToColor(Engine::Color(0, 0, 0, 0.6f), item.alpha);
            const ImVec2 outerLo(lo.x - 1, lo.y - 1);
            const ImVec2 outerHi(hi.x + 1, hi.y + 1);
            if (fill > 0 && (fillColor & IM_COL32_A_MASK) == IM_COL32_A_MASK) {
                // An opaque fill hides the track under it: only the frame and the empty part are drawn,
                // in rectangles that share their edges, so each pixel is painted as before.
                draw->AddRectFilled(outerLo, ImVec2(outerHi.x, lo.y), track);
                draw->AddRectFilled(ImVec2(outerLo.x, hi.y), outerHi, track);
                draw->AddRectFilled(ImVec2(outerLo.x, lo.y), ImVec2(lo.x, hi.y), track);
                draw->AddRectFilled(ImVec2(fillEnd.x, lo.y), ImVec2(outerHi.x, hi.y), track);
            } else {
                draw->AddRectFilled(outerLo, outerHi, track);
            }
        }
        if (fill <= 0) {
            return;
        }
        draw->AddRectFilled(lo, fillEnd, fillColor, item.worldSpace ? 0 : rounding);
    } else if (_icons->Paint(image.Sprite(), IconPainter::Frame{draw, _font, r, color, item.alpha * color.a,
                                                                item.scale, item.worldSpace})) {
        // Drawn as the picture its name stands for.
    } else if (round) {
        draw->AddCircleFilled(ImVec2((lo.x + hi.x) / 2, (lo.y + hi.y) / 2), std::min(r.width, r.height) / 2,
                              ToColor(color, item.alpha), 32);
    } else {
        draw->AddRectFilled(lo, hi, ToColor(color, item.alpha), rounding);
    }
    if (item.outline != nullptr && item.outline->Enabled()) {
        const Engine::Vector2 d = item.outline->Distance();
        const float thickness = std::max(1.0f, std::max(std::fabs(d.x), std::fabs(d.y)) * item.scale);
        draw->AddRect(lo, hi, ToColor(item.outline->GetColor(), item.alpha), rounding, 0, thickness);
    }
}

namespace {
// Inside a word: not a space or an ASCII mark after which the wrap may break (bytes of non-ASCII
// letters count as word).
bool IsWordByte(char c) {
    return c != ' ' && c != '\n' && c != '\t' && c != ',' && c != '.' && c != ';' && c != '!' && c != '?' &&
           c != '"' && c != '-' && c != '/';
}
} // namespace

void WidgetRenderer::DrawText(const WidgetTree& tree, int index) {
    const WidgetTree::Item& item = tree.Items()[static_cast<size_t>(index)];
    const Engine::Text& text = *item.text;
    const std::string& value = text.Value();
    if (value.empty() || item.rect.width <= 0) {
        return;
    }
    const char* begin = value.c_str();
    const char* end = begin + value.size();
    const Engine::Rect& r = item.rect;
    float size = text.FontSize() * item.scale;
    if (size < 1) {
        return;
    }
    // Break into lines that fit the width, shrinking the type while the block is too tall or a word
    // is too wide.
    std::vector<TextLine>& lines = _lines;
    for (float shrink = 1; shrink >= MinTextShrink; shrink *= 0.85f) {
        size = text.FontSize() * item.scale * shrink;
        const float fontScale = size / _font->FontSize;
        lines.clear();
        bool tooWide = false;
        for (const char* s = begin; s < end;) {
            // ImGui's wrap does not stop at a line break, so each paragraph is wrapped on its own.
            const char* paragraphEnd = std::find(s, end, '\n');
            const char* lineEnd = _font->CalcWordWrapPositionA(fontScale, s, paragraphEnd, r.width);
            if (lineEnd == s) {
                // Not even one glyph fits: take one whole character (never half of a UTF-8 sequence).
                lineEnd = s + 1;
                while (lineEnd < paragraphEnd && (static_cast<unsigned char>(*lineEnd) & 0xC0) == 0x80) {
                    ++lineEnd;
                }
            }
            // A word cut in two ("Улучшен/ия" on a tab) reads worse than smaller type.
            // So does a line that would begin with the word's own full stop ("Настр" / ".").
            const bool cut =
                lineEnd < end && IsWordByte(lineEnd[-1]) &&
                (IsWordByte(*lineEnd) || std::string_view(",.;!?").find(*lineEnd) != std::string_view::npos);
            tooWide = tooWide || cut;
            const char* visibleEnd = lineEnd;
            while (visibleEnd > s && (visibleEnd[-1] == ' ' || visibleEnd[-1] == '\n')) {
                --visibleEnd;
            }
            const float width = _font->CalcTextSizeA(size, FLT_MAX, 0, s, visibleEnd).x;
            tooWide = tooWide || width > r.width + 0.5f;
            lines.push_back({s, visibleEnd, width});
            s = lineEnd;
            while (s < end && *s == ' ') {
                ++s;
            }
            if (s < end && *s == '\n') {
                ++s;
            }
        }
        const float height = static_cast<float>(lines.size()) * size;
        if ((!tooWide && height <= r.height + 0.5f) || item.worldSpace) {
            break;
        }
    }
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float blockHeight = static_cast<float>(lines.size()) * size;
    float y = r.y + (r.height - blockHeight) / 2;
    const ImU32 color = ToColor(item.dimmed ? Dim(text.GetColor()) : text.GetColor(), item.alpha);
    const bool outlined = item.outline != nullptr && item.outline->Enabled();
    const Engine::Color outline = outlined ? item.outline->GetColor() : Engine::Color(0, 0, 0, 0.55f);
    // World-space texts float over a busy scene: they always get a thin dark edge.
    const bool edge = outlined || item.worldSpace;
    const float d = std::max(1.0f, size * OutlineFont::Reach);
    for (const TextLine& line : lines) {
        float x = r.x;
        if (text.Align() == Engine::TextAlign::Center) {
            x += (r.width - line.width) / 2;
        } else if (text.Align() == Engine::TextAlign::Right) {
            x += r.width - line.width;
        }
        if (edge) {
            const ImU32 edgeColor = ToColor(outline, item.alpha * text.GetColor().a);
            if (_outline != nullptr && OutlineFont::Fits(size)) {
                // The four copies' edge, baked as one glyph each (the reach is the same fraction).
                draw->AddText(_outline, size, ImVec2(x, y), edgeColor, line.begin, line.end);
            } else {
                for (const ImVec2 o : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d)}) {
                    draw->AddText(_font, size, ImVec2(x + o.x, y + o.y), edgeColor, line.begin, line.end);
                }
            }
        }
        draw->AddText(_font, size, ImVec2(x, y), color, line.begin, line.end);
        y += size;
    }
}

// The keyboard's focus: a bright double frame just outside the control, over everything but cut by the
// control's own scroll view.
void WidgetRenderer::DrawFocusRing(const WidgetTree& tree) {
    if (!tree.Ring()) {
        return;
    }
    const WidgetTree::FocusRing& ring = *tree.Ring();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    if (ring.clip >= 0) {
        const Engine::Rect& c = tree.Clips()[static_cast<size_t>(ring.clip)];
        draw->PushClipRect(ImVec2(c.x, c.y), ImVec2(c.x + c.width, c.y + c.height), true);
    }
    const float gap = std::max(2.0f, 8 * ring.scale);
    const float thickness = std::max(2.0f, 7 * ring.scale);
    const Engine::Rect& r = ring.rect;
    const ImVec2 lo(r.x - gap, r.y - gap);
    const ImVec2 hi(r.x + r.width + gap, r.y + r.height + gap);
    const float rounding = Rounding * ring.scale + gap;
    draw->AddRect(lo, hi, ToColor(Engine::Color(0, 0, 0, 0.7f), 1), rounding, 0, thickness + 4);
    draw->AddRect(lo, hi, ToColor(Engine::Color(1, 0.85f, 0.2f, 1), 1), rounding, 0, thickness);
    if (ring.clip >= 0) {
        draw->PopClipRect();
    }
}

void WidgetRenderer::Render(const WidgetTree& tree) {
    if (!_ready) {
        return;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _icons->BeginFrame();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    int clip = -1;
    const auto& items = tree.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const WidgetTree::Item& item = items[i];
        if (item.clip != clip) {
            if (clip >= 0) {
                draw->PopClipRect();
            }
            clip = item.clip;
            if (clip >= 0) {
                const Engine::Rect& c = tree.Clips()[static_cast<size_t>(clip)];
                draw->PushClipRect(ImVec2(c.x, c.y), ImVec2(c.x + c.width, c.y + c.height), true);
            }
        }
        if (item.kind == WidgetTree::Kind::Image) {
            DrawImage(tree, static_cast<int>(i));
        } else {
            DrawText(tree, static_cast<int>(i));
        }
    }
    if (clip >= 0) {
        draw->PopClipRect();
    }
    DrawFocusRing(tree);
    ImGui::Render();
    _icons->EndFrame(*_drawer);
    _drawer->Render(*ImGui::GetDrawData());
}

} // namespace App
