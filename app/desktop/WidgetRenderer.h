#pragma once

#include <memory>
#include <string>
#include <vector>

struct ImFont;
struct SDL_Window;
union SDL_Event;

namespace App {

class DrawListRenderer;
class IconCache;
class WidgetTree;

// Draws a laid-out widget tree with Dear ImGui's draw lists over the 3D scene: images as the pictures
// their names stand for (IconPainter), else as coloured panels (discs where their look is round), filled
// ones always as bars cut to their fill (world-space ones over a dark track), texts in DejaVu Sans with their
// colour, alignment and outline, wrapped and shrunk to stay inside their rectangle. The font atlas holds the
// glyphs of every text in the localization data, so every language reads. The screen's pictures that
// stand still are laid from an IconCache. The desktop host owns one, initialised after the GL context.
class WidgetRenderer {
public:
    WidgetRenderer();
    ~WidgetRenderer();
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    // `dataDir` is the game data folder whose localization files decide the glyphs to bake.
    bool Initialize(SDL_Window* window, void* glContext, const std::string& dataDir, std::string& error);
    void ProcessEvent(const SDL_Event& event);
    void Render(const WidgetTree& tree);
    // Draw calls the last Render took.
    int DrawCalls() const;

private:
    void DrawText(const WidgetTree& tree, int index);
    void DrawImage(const WidgetTree& tree, int index);
    void DrawFocusRing(const WidgetTree& tree);

    ImFont* _font = nullptr;
    ImFont* _outline = nullptr; // _font's glyphs baked as their edge (OutlineFont); none without the file
    std::unique_ptr<DrawListRenderer> _drawer;
    std::unique_ptr<IconCache> _icons; // destroyed before the drawer
    // One laid-out line of a text, kept between texts and frames so laying out allocates nothing.
    struct TextLine {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<TextLine> _lines;
    bool _ready = false;
};

} // namespace App
