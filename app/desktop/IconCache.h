#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "app/desktop/IconPainter.h"

namespace App {

class DrawListRenderer;

// Keeps the pictures that stand still drawn in a texture of its own, so that each frame puts one quad on
// the screen in place of the hundreds of small shapes IconPainter draws them with (a bottle cap is
// some forty discs), each of which software GL sets up and walks on its own. A picture is kept once it
// has been asked for twice in a row the same way (name, size, place within a pixel, colour, fade,
// scale): a moving or pulsing one changes every frame and is painted as before. The texture holds the
// picture over transparency with its colours multiplied by their cover, which laid over the frame gives
// the picture painted straight on it, within a level of rounding. Needs the GL context current; must
// be destroyed while it lives.
class IconCache {
public:
    static constexpr int Side = 1024; // texels of the texture's width and height

    IconCache() = default;
    ~IconCache();
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    // Makes the texture and tells the draw lists' renderer how to lay it over the frame.
    bool Initialize(DrawListRenderer& drawer, std::string& error);
    void BeginFrame();
    // Draws the named picture into `frame.draw` from the texture, or paints it there as IconPainter
    // does (and keeps it for the next frame when it was asked for the same way in the last one). False
    // for a name IconPainter does not know, as IconPainter::Paint.
    bool Paint(std::string_view name, const IconPainter::Frame& frame);
    // Paints the pictures kept this frame into the texture; before the frame's lists are drawn.
    void EndFrame(DrawListRenderer& drawer);

    // Pictures laid from the texture and pictures painted into it, since the start.
    int Reused() const { return _reused; }
    int Kept() const { return _kept; }

private:
    struct Key {
        std::string name;
        float width = 0, height = 0, fractionX = 0, fractionY = 0;
        float color[4] = {0, 0, 0, 0};
        float alpha = 0, scale = 0;
        bool Matches(std::string_view name, const IconPainter::Frame& frame) const;
        void Set(std::string_view name, const IconPainter::Frame& frame);
    };
    struct Entry {
        Key key;
        int slotX = 0, slotY = 0;     // texels of the picture's corner in the texture
        int offsetX = 0, offsetY = 0; // window pixels from the rectangle's whole-pixel corner
        int width = 0, height = 0;
    };
    void Lay(ImDrawList& draw, const Entry& entry, const Engine::Rect& rect) const;
    bool Keep(std::string_view name, const IconPainter::Frame& frame);
    bool Allocate(int width, int height, int& x, int& y);

    unsigned _texture = 0;
    unsigned _framebuffer = 0;
    bool _ready = false;
    bool _clear = true;                // the texture is to be emptied before the next paint
    std::unique_ptr<ImDrawList> _list; // the pictures kept this frame, drawn into the texture
    bool _pending = false;
    std::vector<Entry> _entries;
    int _entryCount = 0;
    // The pictures asked for and not kept, last frame and this one; their storage is reused.
    std::vector<Key> _asked[2];
    int _askedCount[2] = {0, 0};
    int _frame = 0;
    // Shelves: pictures fill rows left to right, a row as tall as its tallest.
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    bool _full = false;
    int _reused = 0;
    int _kept = 0;
};

} // namespace App
