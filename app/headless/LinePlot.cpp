/*
 * Draws series of numbers as a line chart into an RGB buffer in memory and saves it as a PNG.
 * Render loads the font first, since every label needs it, then fixes the scales from the largest
 * value and the longest series, and paints back to front: grid, axes, lines, labels, legend. Text
 * is first set into a mask of its own, so that its size is known before it is placed. Shapes and
 * text alike reach the picture through one clipped blend, so drawing past an edge is harmless.
 */
#include "app/headless/LinePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

// Both libraries compiled into this file alone, static, so that no other user of stb clashes with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <fmt/format.h>

namespace App {

namespace {

constexpr LinePlot::Rgb White{255, 255, 255};
constexpr LinePlot::Rgb Ink{30, 30, 30};
constexpr LinePlot::Rgb Grid{225, 225, 225};
constexpr LinePlot::Rgb LegendEdge{160, 160, 160};
// The tick step is rounded up from the range divided by this, so an axis gets about this many
// intervals or fewer.
constexpr int TargetTicks = 8;
constexpr float LineRadius = 1.6f; // a line about three pixels wide, legible at a glance

// An RGB picture with the few drawing operations a chart needs.
class Canvas {
public:
    // Starts white, three bytes to a pixel, rows from the top with no padding. The cast comes
    // first so that the product is worked out in size_t and not in int.
    Canvas(int width, int height)
        : _w(width), _h(height), _rgb(static_cast<size_t>(width) * height * 3, 255) {}

    int Width() const { return _w; }
    int Height() const { return _h; }
    std::vector<uint8_t>& Pixels() { return _rgb; }

    // Mixes `colour` into the pixel by `alpha` (0 to 1); outside the picture it does nothing.
    void Blend(int x, int y, LinePlot::Rgb colour, float alpha) {
        if (x < 0 || y < 0 || x >= _w || y >= _h || alpha <= 0) {
            return;
        }
        alpha = std::min(alpha, 1.0f);
        uint8_t* p = &_rgb[(static_cast<size_t>(y) * _w + x) * 3];
        for (int c = 0; c < 3; ++c) {
            // Moves each channel the share alpha of the way to the colour: 255 towards 30 at 0.5
            // gives 142.5, rounded to 143.
            p[c] = static_cast<uint8_t>(std::lround(p[c] + (colour[static_cast<size_t>(c)] - p[c]) * alpha));
        }
    }
    // The right and bottom edges are excluded, so x1 - x0 is the width. Clipping the loops here
    // spares the walk over pixels that Blend would refuse.
    void Fill(int x0, int y0, int x1, int y1, LinePlot::Rgb colour) {
        for (int y = std::max(0, y0); y < std::min(_h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(_w, x1); ++x) {
                Blend(x, y, colour, 1);
            }
        }
    }
    // The border lies inside the rectangle, so a Frame after a Fill with the same corners covers
    // just its outermost pixels.
    void Frame(int x0, int y0, int x1, int y1, LinePlot::Rgb colour) {
        Fill(x0, y0, x1, y0 + 1, colour);
        Fill(x0, y1 - 1, x1, y1, colour);
        Fill(x0, y0, x0 + 1, y1, colour);
        Fill(x1 - 1, y0, x1, y1, colour);
    }
    // A round dab with a soft edge, so that lines at any slope look even.
    void Dot(float cx, float cy, float radius, LinePlot::Rgb colour) {
        // The box reaches one pixel beyond the radius to take in the soft edge.
        const int x0 = static_cast<int>(std::floor(cx - radius - 1));
        const int y0 = static_cast<int>(std::floor(cy - radius - 1));
        for (int y = y0; y <= static_cast<int>(std::ceil(cy + radius + 1)); ++y) {
            for (int x = x0; x <= static_cast<int>(std::ceil(cx + radius + 1)); ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // Cover falls from 1 to 0 over one pixel around the radius, measured from pixel
                // centres. With radius 1.6 a centre 1.1 away is fully covered, one 1.6 away half,
                // and one 2.1 away not at all.
                const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                Blend(x, y, colour, cover);
            }
        }
    }
    void Line(float x0, float y0, float x1, float y1, float radius, LinePlot::Rgb colour) {
        const float length = std::hypot(x1 - x0, y1 - y0);
        // Dabs stand at most half a radius apart, so they overlap into an unbroken stroke: 4
        // pixels at radius 1.6 take 5 steps. At least one step is needed, or two equal ends would
        // divide by zero below.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / (radius * 0.5f))));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, colour);
        }
    }

private:
    int _w;
    int _h;
    std::vector<uint8_t> _rgb;
};

// Text set in one font at one pixel height, as alpha masks blended into the canvas.
class TextSetter {
public:
    // Must succeed before any text is set. The font record keeps pointers into _file, so those
    // bytes must stay in place as long as it is used. A file that cannot be opened leaves _file
    // empty, which is tested before the font parser reads from it.
    bool Load(const std::string& path, std::string& error) {
        std::ifstream in(path, std::ios::binary);
        _file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (_file.empty() ||
            stbtt_InitFont(&_font, _file.data(), stbtt_GetFontOffsetForIndex(_file.data(), 0)) == 0) {
            error = fmt::format("cannot read the font {}", path);
            return false;
        }
        return true;
    }

    // The text's alpha mask: width, height and a byte per pixel, the baseline at `ascent` rows down.
    struct Mask {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };
    // Measures the text, then stamps its glyphs one by one along the baseline. Each byte counts as
    // one code point.
    Mask Set(const std::string& text, float pixels) const {
        const float scale = stbtt_ScaleForPixelHeight(&_font, pixels);
        int ascent = 0;
        int descent = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&_font, &ascent, &descent, &gap);
        const int baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
        Mask mask;
        // The font measures upwards from the baseline, so descent is negative and is turned round
        // to give the rows below it.
        mask.height = baseline + static_cast<int>(std::ceil(static_cast<float>(-descent) * scale));
        mask.width = static_cast<int>(std::ceil(Advance(text, scale))) + 2;
        mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0);
        float x = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // Without the cast through unsigned char, a byte above 127 could become a negative
            // code point.
            const int c = static_cast<unsigned char>(text[i]);
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&_font, c, &advance, &bearing);
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            // The box is relative to the pen on the baseline with y running down, so y0 is
            // negative for the part of a glyph that stands above it.
            stbtt_GetCodepointBitmapBox(&_font, c, scale, scale, &x0, &y0, &x1, &y1);
            const int gx = static_cast<int>(std::lround(x)) + x0;
            const int gy = baseline + y0;
            const int gw = x1 - x0;
            const int gh = y1 - y0;
            // A space has an empty box and only moves the pen. A glyph is stamped only if it fits
            // the mask whole, which keeps the writes below inside alpha.
            if (gw > 0 && gh > 0 && gx >= 0 && gy >= 0 && gx + gw <= mask.width && gy + gh <= mask.height) {
                std::vector<uint8_t> glyph(static_cast<size_t>(gw) * gh);
                stbtt_MakeCodepointBitmap(&_font, glyph.data(), gw, gh, gw, scale, scale, c);
                for (int y = 0; y < gh; ++y) {
                    for (int gxi = 0; gxi < gw; ++gxi) {
                        uint8_t& a = mask.alpha[static_cast<size_t>(gy + y) * mask.width + gx + gxi];
                        // Boxes of neighbouring glyphs can overlap; taking the larger value stops
                        // the blank corner of one from wiping out the other.
                        a = std::max(a, glyph[static_cast<size_t>(y) * gw + gxi]);
                    }
                }
            }
            x += static_cast<float>(advance) * scale;
            if (i + 1 < text.size()) {
                // Kerning comes in unscaled font units, like the advance, and needs a following
                // character.
                x += static_cast<float>(
                         stbtt_GetCodepointKernAdvance(&_font, c, static_cast<unsigned char>(text[i + 1]))) *
                     scale;
            }
        }
        return mask;
    }

    // Draws the text with its top left at (x, y), or turned a quarter anticlockwise (reading upwards)
    // with its bottom left there.
    void Draw(Canvas& canvas, const Mask& mask, int x, int y, LinePlot::Rgb colour,
              bool upwards = false) const {
        for (int my = 0; my < mask.height; ++my) {
            for (int mx = 0; mx < mask.width; ++mx) {
                const float a = mask.alpha[static_cast<size_t>(my) * mask.width + mx] / 255.0f;
                // Columns of the mask become rows going up and its rows become columns going
                // right, so a mask 100 wide drawn at y 300 fills rows 201 to 300.
                if (upwards) {
                    canvas.Blend(x + my, y - mx, colour, a);
                } else {
                    canvas.Blend(x + mx, y + my, colour, a);
                }
            }
        }
    }

private:
    float Advance(const std::string& text, float scale) const {
        float x = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&_font, static_cast<unsigned char>(text[i]), &advance, &bearing);
            x += static_cast<float>(advance) * scale;
        }
        return x;
    }

    std::vector<unsigned char> _file;
    stbtt_fontinfo _font{};
};

// Ticks are reached by repeated adding, so a whole number may be off by a hair and is rounded
// first. That branch also keeps large values plain: 2000000 would come out of {:g} as 2e+06.
std::string TickText(double value) {
    return std::fabs(value - std::round(value)) < 1e-9 ? fmt::format("{}", std::llround(value))
                                                       : fmt::format("{:g}", value);
}

} // namespace

// Rounds range / ticks up to 1, 2, 5 or 10 times a power of ten. A range of 37 over 8 ticks gives
// 4.625, so the step is 5; a range of 60 gives 7.5, so it is 10. The negated test also catches
// NaN, and the early return keeps the logarithm off zero and negative numbers.
double NiceTickStep(double range, int ticks) {
    if (!(range > 0) || ticks <= 0) {
        return 1;
    }
    const double raw = range / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * magnitude) {
            return m * magnitude;
        }
    }
    return 10 * magnitude;
}

void LinePlot::SetAxisLabels(std::string x, std::string y) {
    _xLabel = std::move(x);
    _yLabel = std::move(y);
}

std::vector<uint8_t> LinePlot::Render(int width, int height, std::string& error) const {
    TextSetter text;
    if (!text.Load(PlotFontPath, error)) {
        return {};
    }
    Canvas canvas(width, height);
    canvas.Fill(0, 0, width, height, White);
    const float small = 16;
    const float medium = 20;
    const float large = 26;

    // The plot area, inside room for the title, the tick numbers and the axis labels.
    const int left = 90;
    const int right = width - 30;
    const int top = 60;
    // The margins take 120 pixels of the width and 130 of the height, so the picture must be
    // larger than that for the plot to have any area.
    const int bottom = height - 70;

    size_t count = 1;
    // Starting at 1 keeps yMax above zero when there are no values or all are zero; py divides by
    // it.
    double maxValue = 1;
    for (const Series& s : _series) {
        count = std::max(count, s.values.size());
        for (double v : s.values) {
            maxValue = std::max(maxValue, v);
        }
    }
    const double xMin = 1;
    // At least 2, so that a single point does not make the span in px zero.
    const double xMax = std::max(2.0, static_cast<double>(count));
    // A largest value of 3 asks for a step of 0.5; a _minimumStep of 1 would raise it to 1. The
    // axis top is then the next whole step at or above the largest value.
    const double yStep = std::max(_minimumStep, NiceTickStep(maxValue, TargetTicks));
    const double yMax = std::ceil(maxValue / yStep) * yStep;
    const double xStep = NiceTickStep(xMax - xMin, TargetTicks);
    const auto px = [&](double x) {
        return static_cast<float>(left + (x - xMin) / (xMax - xMin) * (right - left));
    };
    // Rows count downwards, so values are taken off the bottom: in a picture 600 high with yMax
    // 40, the value 10 lands at 530 - 117.5 = 412.5.
    const auto py = [&](double y) { return static_cast<float>(bottom - y / yMax * (bottom - top)); };

    // Grid and ticks with their numbers.
    for (double y = 0; y <= yMax + yStep / 2; y += yStep) {
        // The half step of slack in the loop lets the top tick through despite rounding errors in
        // the sum.
        const int at = static_cast<int>(std::lround(py(y)));
        canvas.Fill(left + 1, at, right, at + 1, Grid);
        canvas.Fill(left - 6, at, left, at + 1, Ink);
        const auto mask = text.Set(TickText(y), small);
        text.Draw(canvas, mask, left - 10 - mask.width, at - mask.height / 2, Ink);
    }
    // The first tick sits at 1 (the first run), the others at round numbers.
    std::vector<double> xTicks{xMin};
    for (double x = xStep; x <= xMax + xStep / 2; x += xStep) {
        // Drops steps at or before 1, which already has its tick. For 40 points the step is 5 and
        // the ticks are 1, 5, 10 and so on up to 40.
        if (x > xMin && x <= xMax) {
            xTicks.push_back(x);
        }
    }
    for (double x : xTicks) {
        const int at = static_cast<int>(std::lround(px(x)));
        canvas.Fill(at, top, at + 1, bottom, Grid);
        canvas.Fill(at, bottom, at + 1, bottom + 6, Ink);
        const auto mask = text.Set(TickText(x), small);
        text.Draw(canvas, mask, at - mask.width / 2, bottom + 9, Ink);
    }
    canvas.Fill(left, top, left + 1, bottom + 1, Ink);
    canvas.Fill(left, bottom, right, bottom + 1, Ink);

    // The series, each a line through its points (a lone point is a dot).
    for (const Series& s : _series) {
        for (size_t i = 0; i < s.values.size(); ++i) {
            const float x = px(static_cast<double>(i + 1));
            const float y = py(s.values[i]);
            if (i == 0) {
                canvas.Dot(x, y, LineRadius, s.colour);
            } else {
                // Positions count from 1 and indices from 0, so px(i) belongs to the value at i -
                // 1.
                canvas.Line(px(static_cast<double>(i)), py(s.values[i - 1]), x, y, LineRadius, s.colour);
            }
        }
    }

    // Title, axis labels.
    const auto title = text.Set(_title, large);
    text.Draw(canvas, title, (width - title.width) / 2, (top - title.height) / 2, Ink);
    const auto xLabel = text.Set(_xLabel, medium);
    text.Draw(canvas, xLabel, (left + right - xLabel.width) / 2, height - xLabel.height - 10, Ink);
    const auto yLabel = text.Set(_yLabel, medium);
    // Drawing upwards starts at the lower end, so half the label's width is added to the middle of
    // the plot area.
    text.Draw(canvas, yLabel, 12, (top + bottom + yLabel.width) / 2, Ink, true);

    // The legend, in the lower right of the plot area: the axis starts at 0 and rising values leave it free.
    int legendWidth = 0;
    std::vector<TextSetter::Mask> names;
    for (const Series& s : _series) {
        names.push_back(text.Set(s.name, small));
        legendWidth = std::max(legendWidth, names.back().width);
    }
    const int row = 26;
    // The 62 is 50 pixels before the name, holding the colour sample and its gaps, and 12 after
    // it.
    const int lw = legendWidth + 62;
    const int lh = static_cast<int>(_series.size()) * row + 12;
    const int lx = right - 16 - lw;
    const int ly = bottom - 12 - lh;
    canvas.Fill(lx, ly, lx + lw, ly + lh, White);
    canvas.Frame(lx, ly, lx + lw, ly + lh, LegendEdge);
    for (size_t i = 0; i < _series.size(); ++i) {
        // The middle of the row: the 6 is the upper half of the 12 pixels of padding in lh, so
        // three series sit 19, 45 and 71 below ly.
        const int cy = ly + 6 + static_cast<int>(i) * row + row / 2;
        canvas.Line(static_cast<float>(lx + 10), static_cast<float>(cy), static_cast<float>(lx + 42),
                    static_cast<float>(cy), LineRadius, _series[i].colour);
        text.Draw(canvas, names[i], lx + 50, cy - names[i].height / 2, Ink);
    }
    // Pixels gives a reference to a member, so without the move the whole picture would be copied.
    return std::move(canvas.Pixels());
}

bool LinePlot::WritePng(const std::string& path, int width, int height, std::string& error) const {
    const std::vector<uint8_t> pixels = Render(width, height, error);
    // When the font fails to load, Render returns no pixels and the error text is already set.
    if (pixels.empty()) {
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) == 0) {
        error = fmt::format("cannot write {}", path);
        return false;
    }
    return true;
}

} // namespace App
