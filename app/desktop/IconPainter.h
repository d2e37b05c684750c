#pragma once

#include <string_view>

#include "platform/Math.h"

struct ImDrawList;
struct ImFont;

namespace App {

// Draws the pictures the game names on its images (coins, keys, boxes, card faces, marks...) with
// Dear ImGui draw-list shapes: the game ships no image files. Each picture fits the image's rectangle
// (icons in its largest centred square, card backs and the backdrop in all of it), fades with the
// image, and has a dark edge so it reads over any panel or over the battle. The table from name to
// picture is made once; painting allocates nothing.
class IconPainter {
public:
    struct Frame {
        ImDrawList* draw = nullptr;
        ImFont* font = nullptr;  // for the letters on the rarity badges
        Engine::Rect rect;       // window pixels, origin top-left
        Engine::Color color;     // the image's own colour: tints the pictures that are panels
        float alpha = 1;         // of the enclosing groups and the image's colour
        float scale = 1;         // window pixels per reference unit
        bool worldSpace = false; // over the battle: a dark disc behind the small card icons
    };

    // True when the name is a picture this painter draws.
    static bool Knows(std::string_view name);
    // True when the named picture is an icon: drawn in its rectangle's largest centred square, with no
    // clip of its own, the same for the same frame every time (so it may be kept drawn).
    static bool IsIcon(std::string_view name);
    // Draws the named picture and gives true, or draws nothing and gives false for an unknown name.
    static bool Paint(std::string_view name, const Frame& frame);
};

} // namespace App
