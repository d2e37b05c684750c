/*
 * Turns the glyph rectangles of one font in a shared atlas into wider silhouettes of another
 * font's letters. Bake walks the outline font's glyphs and finds the same codepoint in the source
 * font. It copies that letter's coverage out, samples the copy at four shifted points for each
 * target texel, and writes the union over the outline glyph's own rectangle and margin. It then
 * widens the glyph's corners and texture coordinates to take in the new margin.
 */
#include "app/desktop/OutlineFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace App {

// With no alpha texels in the atlas it returns and changes nothing. A second run over the same
// pair skips the glyphs already grown, because their rectangles no longer match the source's size.
void OutlineFont::Bake(ImFontAtlas& atlas, const ImFont& font, ImFont& outline) {
    unsigned char* pixels = atlas.TexPixelsAlpha8;
    const int width = atlas.TexWidth;
    const int height = atlas.TexHeight;
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // Each glyph's rectangle sits in texels; the font is baked without oversampling, so a texel is a
    // unit of the glyph's corners.
    const float reach = Reach * font.FontSize;
    struct Rect {
        int x, y, w, h;
    };
    // Texture coordinates are texel positions divided by the atlas size, so multiplying and
    // rounding gets the whole number back: 0.1953125 in a 512-wide atlas is texel 100. Truncating
    // could land one texel short.
    const auto rectOf = [&](const ImFontGlyph& g) {
        const int x0 = static_cast<int>(std::lround(g.U0 * static_cast<float>(width)));
        const int y0 = static_cast<int>(std::lround(g.V0 * static_cast<float>(height)));
        const int x1 = static_cast<int>(std::lround(g.U1 * static_cast<float>(width)));
        const int y1 = static_cast<int>(std::lround(g.V1 * static_cast<float>(height)));
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    std::vector<float> source;
    for (ImFontGlyph& glyph : outline.Glyphs) {
        // The lookup without fallback gives null for a missing letter; the ordinary one would bake
        // the replacement glyph's outline in its place.
        const ImFontGlyph* original = font.FindGlyphNoFallback(static_cast<ImWchar>(glyph.Codepoint));
        if (!glyph.Visible || original == nullptr || !original->Visible) {
            continue;
        }
        const Rect from = rectOf(*original);
        const Rect to = rectOf(glyph);
        // The loops below take both rectangles to be the same size and write Grow texels beyond
        // the target, so a glyph whose margin would leave the atlas is skipped.
        if (from.w != to.w || from.h != to.h || to.x < Grow || to.y < Grow || to.x + to.w + Grow > width ||
            to.y + to.h + Grow > height) {
            continue;
        }
        source.assign(static_cast<size_t>(from.w) * static_cast<size_t>(from.h), 0);
        for (int y = 0; y < from.h; ++y) {
            for (int x = 0; x < from.w; ++x) {
                source[static_cast<size_t>(y * from.w + x)] =
                    pixels[static_cast<size_t>(from.y + y) * static_cast<size_t>(width) +
                           static_cast<size_t>(from.x + x)] /
                    255.0f;
            }
        }
        // The glyph's cover at a point between texel centres, as the GPU's filter reads it (none
        // outside the glyph's rectangle, which its padding keeps clear).
        const auto cover = [&](float x, float y) {
            // With a reach of 1.8, texel 4 samples at 4.5 - 1.8 = 2.7: fx is 2 and tx 0.2, so it
            // takes 80% of texel 2 and 20% of texel 3. Floor, not a cast, keeps this right left of
            // zero.
            const float fx = std::floor(x - 0.5f);
            const float fy = std::floor(y - 0.5f);
            const float tx = x - 0.5f - fx;
            const float ty = y - 0.5f - fy;
            const auto at = [&](int cx, int cy) {
                return cx < 0 || cy < 0 || cx >= from.w || cy >= from.h
                           ? 0.0f
                           : source[static_cast<size_t>(cy * from.w + cx)];
            };
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            return (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
                   (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
        };
        for (int y = -Grow; y < to.h + Grow; ++y) {
            for (int x = -Grow; x < to.w + Grow; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                // Four copies drawn over each other leave uncovered the product of what each leaves.
                const float open = (1 - cover(cx - reach, cy)) * (1 - cover(cx + reach, cy)) *
                                   (1 - cover(cx, cy - reach)) * (1 - cover(cx, cy + reach));
                pixels[static_cast<size_t>(to.y + y) * static_cast<size_t>(width) +
                       static_cast<size_t>(to.x + x)] =
                    static_cast<unsigned char>(std::lround(std::clamp(1 - open, 0.0f, 1.0f) * 255));
            }
        }
        // Corners and texture coordinates grow by the same number of texels, so the letter keeps
        // its scale and place. The advance is untouched, so both fonts lay a text out alike.
        const auto grow = static_cast<float>(Grow);
        glyph.X0 -= grow;
        glyph.Y0 -= grow;
        glyph.X1 += grow;
        glyph.Y1 += grow;
        glyph.U0 -= grow / static_cast<float>(width);
        glyph.V0 -= grow / static_cast<float>(height);
        glyph.U1 += grow / static_cast<float>(width);
        glyph.V1 += grow / static_cast<float>(height);
    }
}

} // namespace App
