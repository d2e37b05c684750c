#pragma once

#include <imgui.h>

namespace App {

// A second copy of a font whose glyphs are baked as their own outline: the union of the glyph moved a
// fixed fraction of the type's size left, right, up and down, as four offset copies drawn over each
// other would cover. A text's edge then takes one draw in place of four; in software GL each copy is
// set up, walked and blended on its own, and the edge of the texts floating over a crowd was most of
// their cost. Both fonts go into one atlas, added with the same file, size and settings; the atlas'
// glyph padding must leave room for the grown glyphs (Padding).
class OutlineFont {
public:
    // The edge's reach, a fraction of the type's size.
    static constexpr float Reach = 0.06f;
    // Texels each outline glyph grows by on every side; the reach must fit in it with a texel to spare.
    static constexpr int Grow = 3;
    // The atlas' glyph padding that keeps grown glyphs apart, with a clear texel between them for
    // filtering.
    static constexpr int Padding = 2 * Grow + 1;

    // Rewrites `outline`'s glyphs in the built atlas' alpha texels (before the RGBA texture is made from
    // them) as the outline of `font`'s same glyphs. Glyphs `font` lacks are left as they are.
    static void Bake(ImFontAtlas& atlas, const ImFont& font, ImFont& outline);

    // The outline font draws an edge of `size` type the same as the four copies would when their
    // offset is the reach, not the one-pixel floor small type takes.
    static bool Fits(float size) { return size * Reach >= 1; }
};

} // namespace App
