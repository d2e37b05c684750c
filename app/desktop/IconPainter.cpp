/*
 * Paints the game's sprites by name as vector shapes on an ImGui draw list, with no image files
 * read. A table, built on the first lookup, maps a sprite name to a painter and a parameter such
 * as a box, card or rarity number. Paint finds the entry, then either hands the frame straight to
 * a whole-rectangle painter or sets up a pen over the centred square and passes that to an icon
 * painter. Icon painters build their picture from small shape helpers, mostly inside a two-pass
 * wrapper that lays a dark edge first, so later shapes cover earlier ones and call order matters.
 */
#include "app/desktop/IconPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include <imgui.h>

#include "game/flow/enums/Enums.h"
#include "game/ui/Sprites.h"

namespace App {

namespace {

using Engine::Color;
constexpr float Pi = 3.14159265f;
constexpr Color EdgeColor{0.05f, 0.04f, 0.07f, 0.85f};
// Size of the stack buffers that hold a shape's points. Star and StarLine clamp to it, which
// allows 24 tips; Poly and Stroke expect their lists to fit, and the longest list here has nine
// points.
constexpr int MaxPoints = 48;

// Scales the three colour channels and keeps alpha, so a factor below 1 darkens without making the
// shape more see-through.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Lighten(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Draws in a picture's own units: the largest centred square of the image runs from -1 to 1 on both
// axes, y down. Sub-pens move, scale and turn a part. On the edge pass every shape is drawn in one dark
// colour and a little larger, so the picture painted over it gets an outline that reads on any ground.
struct Pen {
    ImDrawList* draw = nullptr;
    ImFont* font = nullptr;
    ImVec2 centre;
    float unit = 1;  // pixels per unit
    float alpha = 1; // of the image and its groups
    Color tint;      // the image's colour
    float grow = 1;  // pixels the edge pass adds around each shape
    bool edge = false;
    // The part's placement: ox and oy are its origin in root units, k the product of all scales,
    // turn the summed angle. cs and sn cache the cosine and sine of turn, so they must change
    // together with it, as Sub does.
    float ox = 0, oy = 0, k = 1, turn = 0, cs = 1, sn = 0;

    // Scales and turns the point about the part's origin, adds the offset, then converts to
    // pixels. The offset is not multiplied by k here because Sub has already done so. With centre
    // (50, 50), unit 48 and no sub-pen, P(0.5, -0.5) gives (74, 26).
    ImVec2 P(float x, float y) const {
        const float lx = x * k;
        const float ly = y * k;
        return {centre.x + (ox + lx * cs - ly * sn) * unit, centre.y + (oy + lx * sn + ly * cs) * unit};
    }
    // Converts a length, which needs the scale but neither the turn nor the offset.
    float L(float v) const { return v * k * unit; }
    // x and y are in this pen's units and follow its turn; scale and angle then build on what it
    // already has. A positive angle turns clockwise on screen since y points down. The result is a
    // copy that keeps the edge flag, so sub-pens also work inside an Outlined body.
    Pen Sub(float x, float y, float scale, float angle = 0) const {
        Pen p = *this;
        p.ox = ox + k * (x * cs - y * sn);
        p.oy = oy + k * (x * sn + y * cs);
        p.k = k * scale;
        p.turn = turn + angle;
        p.cs = std::cos(p.turn);
        p.sn = std::sin(p.turn);
        return p;
    }
    // On the edge pass the colour asked for is ignored, its alpha included, so even a translucent
    // shape gets the full dark edge. The image's alpha still applies on both passes.
    ImU32 Ink(Color c) const {
        const Color use = edge ? EdgeColor : c;
        return ImGui::ColorConvertFloat4ToU32(ImVec4(use.r, use.g, use.b, use.a * alpha));
    }
    // Growth in pixels on one side of a shape. Radii add it once; stroke widths add it twice,
    // because a stroke grows on both sides of its centre line.
    float Extra() const { return edge ? grow : 0; }
};

// Draws the body twice: the dark edge, then the colours.
template <typename Body> void Outlined(const Pen& pen, Body body) {
    // The whole dark picture is laid down before any colour, so parts that overlap within one body
    // merge into one silhouette with no dark line between them. The body runs twice and must not
    // keep state from one run to the next.
    Pen e = pen;
    e.edge = true;
    body(e);
    body(pen);
}

void Disc(const Pen& p, float x, float y, float r, Color c) {
    p.draw->AddCircleFilled(p.P(x, y), p.L(r) + p.Extra(), p.Ink(c));
}

// r is the middle of the band, not its outer rim: radius 0.26 with thickness 0.2 covers 0.16 to
// 0.36. The segment count of 0 lets ImGui choose one to suit the radius.
void Ring(const Pen& p, float x, float y, float r, float thickness, Color c) {
    p.draw->AddCircle(p.P(x, y), p.L(r), p.Ink(c), 0, p.L(thickness) + 2 * p.Extra());
}

// A convex polygon, in any winding.
void Poly(const Pen& p, std::initializer_list<ImVec2> points, Color c) {
    ImVec2 out[MaxPoints];
    int n = 0;
    for (const ImVec2& q : points) {
        out[n++] = p.P(q.x, q.y);
    }
    // The shoelace sum gives twice the signed area. With y down it is positive for clockwise
    // points: (0,0), (1,0), (1,1) sums to 1. Mirrored parts, such as the two wings in Plane, can
    // therefore list their points in the same order.
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const ImVec2& a = out[i];
        const ImVec2& b = out[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) {
        std::reverse(out, out + n); // anti-aliased fills want clockwise points on screen
    }
    p.draw->AddConvexPolyFilled(out, n, p.Ink(c));
    if (p.edge) {
        // The line is centred on the outline, so half of its 2 * grow width falls outside and
        // widens the filled shape by grow pixels.
        p.draw->AddPolyline(out, n, p.Ink(c), ImDrawFlags_Closed, 2 * p.grow);
    }
}

void Box(const Pen& p, float x0, float y0, float x1, float y1, Color c, float round = 0,
         ImDrawFlags corners = 0) {
    // ImGui's rectangles are axis-aligned, so this path is for unturned pens; a turned box becomes
    // a polygon with sharp corners and ignores round and corners. The exact comparison works
    // because turn starts at 0 and adding an angle of 0 leaves it so. In Gear, the first tooth
    // comes this way and the other seven go through Poly.
    if (p.turn == 0 && p.k > 0) {
        const float e = p.Extra();
        const ImVec2 lo = p.P(x0, y0);
        const ImVec2 hi = p.P(x1, y1);
        // The radius grows along with the box, which keeps the dark edge equally wide round the
        // corners. A radius of 0 stays 0 so that sharp boxes get a sharp edge. When corners is 0,
        // ImGui rounds all four.
        const float r = round > 0 ? p.L(round) + e : 0;
        p.draw->AddRectFilled(ImVec2(lo.x - e, lo.y - e), ImVec2(hi.x + e, hi.y + e), p.Ink(c), r, corners);
        return;
    }
    Poly(p, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

// Takes an unturned pen: the two corners go through P, but AddRect draws an axis-aligned rectangle
// between them whatever the pen's turn.
void Frame(const Pen& p, float x0, float y0, float x1, float y1, float thickness, Color c, float round = 0) {
    p.draw->AddRect(p.P(x0, y0), p.P(x1, y1), p.Ink(c), p.L(round), 0, p.L(thickness) + 2 * p.Extra());
}

void Stroke(const Pen& p, std::initializer_list<ImVec2> points, float thickness, Color c, bool roundEnds) {
    ImVec2 out[MaxPoints];
    int n = 0;
    for (const ImVec2& q : points) {
        out[n++] = p.P(q.x, q.y);
    }
    p.draw->AddPolyline(out, n, p.Ink(c), 0, p.L(thickness) + 2 * p.Extra());
    if (roundEnds) {
        // A disc goes on every point, inner joints included, so the elbow of Tick is rounded as
        // well as its ends. Disc adds the edge growth itself, and half the thickness plus that
        // growth equals half the stroke's width on either pass.
        for (const ImVec2& q : points) {
            Disc(p, q.x, q.y, thickness / 2, c);
        }
    }
}

void Line(const Pen& p, float x0, float y0, float x1, float y1, float thickness, Color c,
          bool roundEnds = false) {
    Stroke(p, {{x0, y0}, {x1, y1}}, thickness, c, roundEnds);
}

// Angles in radians, clockwise on screen from the +x axis.
void Arc(const Pen& p, float x, float y, float r, float a0, float a1, float thickness, Color c) {
    // P turns just the centre point, so the pen's turn has to be added to both angles for the arc
    // to follow a turned part.
    p.draw->PathArcTo(p.P(x, y), p.L(r), a0 + p.turn, a1 + p.turn);
    p.draw->PathStroke(p.Ink(c), 0, p.L(thickness) + 2 * p.Extra());
}

// A slice of a disc (from its centre) or a segment (its chord closing the arc).
void Slice(const Pen& p, float x, float y, float r, float a0, float a1, Color c, bool fromCentre) {
    ImDrawList& d = *p.draw;
    // Starting the path at the centre makes a pie slice. Without that point the path holds the arc
    // alone, and closing it draws the chord.
    if (fromCentre) {
        d.PathLineTo(p.P(x, y));
    }
    d.PathArcTo(p.P(x, y), p.L(r), a0 + p.turn, a1 + p.turn);
    // The edge line has to read the draw list's path before PathFillConvex, which empties the path
    // once it has filled it.
    if (p.edge) {
        d.AddPolyline(d._Path.Data, d._Path.Size, p.Ink(c), ImDrawFlags_Closed, 2 * p.grow);
    }
    d.PathFillConvex(p.Ink(c));
}

// A star of `points` tips, the first straight up; `ragged` shortens every other tip (a burst). Its
// wedges are filled without anti-aliasing, so no seam shows between them, and a thin anti-aliased line
// smooths the rim.
void Star(const Pen& p, float x, float y, float outer, float inner, int points, Color c, float ragged = 0) {
    const int n = std::min(points, MaxPoints / 2);
    ImVec2 v[MaxPoints];
    for (int i = 0; i < 2 * n; ++i) {
        // Vertices run clockwise from straight up in steps of Pi / n, with tips at even i and the
        // notches between them at odd i.
        const float a = -Pi / 2 + Pi * static_cast<float>(i) / static_cast<float>(n);
        // Tips sit at i = 0, 2, 4 and so on, so i % 4 == 2 picks every second one. With outer 0.98
        // and ragged 0.22 those reach 0.76. An odd number of tips leaves two long ones side by
        // side: with nine, i = 16 and i = 0 are both full length.
        const float r = i % 2 == 1 ? inner : (i % 4 == 2 ? outer * (1 - ragged) : outer);
        v[i] = p.P(x + std::cos(a) * r, y + std::sin(a) * r);
    }
    ImDrawList& d = *p.draw;
    const ImU32 ink = p.Ink(c);
    const ImVec2 middle = p.P(x, y);
    // The flags belong to the whole draw list, which other drawing shares, so they are put back
    // right after the wedges.
    const ImDrawListFlags flags = d.Flags;
    d.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < 2 * n; ++i) {
        // A star is not convex, so it is filled as triangles fanned out from its middle; the
        // modulo joins the last vertex back to the first.
        d.AddTriangleFilled(middle, v[i], v[(i + 1) % (2 * n)], ink);
    }
    d.Flags = flags;
    d.AddPolyline(v, 2 * n, ink, ImDrawFlags_Closed, p.edge ? 2 * p.grow : 1.0f);
}

// The outline of a star without its fill, using the same vertex walk as Star with no ragged tips,
// so equal radii make the two line up.
void StarLine(const Pen& p, float x, float y, float outer, float inner, int points, float thickness,
              Color c) {
    const int n = std::min(points, MaxPoints / 2);
    ImVec2 v[MaxPoints];
    for (int i = 0; i < 2 * n; ++i) {
        const float a = -Pi / 2 + Pi * static_cast<float>(i) / static_cast<float>(n);
        const float r = i % 2 == 1 ? inner : outer;
        v[i] = p.P(x + std::cos(a) * r, y + std::sin(a) * r);
    }
    p.draw->AddPolyline(v, 2 * n, p.Ink(c), ImDrawFlags_Closed, p.L(thickness) + 2 * p.Extra());
}

// Centred text of `size` units; the edge pass rings it in the dark colour.
void Letters(const Pen& p, float x, float y, float size, std::string_view text, Color c) {
    if (p.font == nullptr) {
        return; // a caller without type gets the picture without its letters
    }
    const float px = p.L(size);
    // Measured without a width limit or wrapping, at the pixel size the text is drawn in. The text
    // goes to ImGui as begin and end pointers, so the view needs no terminating zero.
    const ImVec2 extent = p.font->CalcTextSizeA(px, FLT_MAX, 0, text.data(), text.data() + text.size());
    const ImVec2 at = p.P(x, y);
    // AddText wants the top left corner, hence the step back by half the measured size. Only the
    // position follows the pen's turn; the letters themselves stay upright.
    const ImVec2 corner(at.x - extent.x / 2, at.y - extent.y / 2);
    if (!p.edge) {
        p.draw->AddText(p.font, px, corner, p.Ink(c), text.data(), text.data() + text.size());
        return;
    }
    // Glyphs can't be grown like the other shapes, so the edge is four copies shifted left, right,
    // up and down. The shift is 5% of the text height but at least one pixel: 3 pixels for text 60
    // pixels high.
    const float d = std::max(1.0f, px * 0.05f);
    for (const ImVec2 o : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d)}) {
        p.draw->AddText(p.font, px, ImVec2(corner.x + o.x, corner.y + o.y), p.Ink(c), text.data(),
                        text.data() + text.size());
    }
}

// ---- Shared glyphs ------------------------------------------------------------------------------

void Heart(const Pen& p, Color c) {
    Disc(p, -0.4f, -0.3f, 0.46f, c);
    Disc(p, 0.4f, -0.3f, 0.46f, c);
    Poly(p, {{-0.74f, 0.03f}, {0, -0.3f}, {0.74f, 0.03f}, {0, 0.86f}}, c);
}

void HeartShine(const Pen& p) {
    Disc(p, -0.45f, -0.42f, 0.14f, Color{1, 1, 1, 0.55f});
}

// Tip up, pommel down, about 1.8 units long.
void Sword(const Pen& p) {
    const Color steel{0.86f, 0.89f, 0.94f};
    const Color steelShade{0.6f, 0.65f, 0.74f};
    const Color gold{0.96f, 0.72f, 0.2f};
    const Color grip{0.45f, 0.25f, 0.12f};
    Outlined(p, [&](const Pen& q) {
        Poly(q, {{-0.11f, 0.3f}, {-0.11f, -0.66f}, {0, -0.92f}, {0.11f, -0.66f}, {0.11f, 0.3f}}, steel);
        if (!q.edge) {
            // The shaded half lies inside the blade, whose own edge already surrounds it, so it is
            // left out of the edge pass.
            Poly(q, {{0, -0.88f}, {0.11f, -0.66f}, {0.11f, 0.3f}, {0, 0.3f}}, steelShade);
        }
        Box(q, -0.07f, 0.42f, 0.07f, 0.76f, grip);
        Box(q, -0.36f, 0.28f, 0.36f, 0.42f, gold);
        Disc(q, 0, 0.82f, 0.11f, gold);
    });
}

void BottleCap(const Pen& p) {
    const Color face{0.95f, 0.55f, 0.15f};
    Outlined(p, [&](const Pen& q) {
        // The crimped skirt: a ring of small scallops.
        constexpr int Scallops = 18;
        for (int i = 0; i < Scallops; ++i) {
            const float a = Pi * 2 * static_cast<float>(i) / Scallops;
            // The scallops reach 0.82 + 0.13 = 0.95 from the centre, and the disc of 0.84 drawn
            // after them hides their inner parts. What remains is 18 bumps, 20 degrees apart,
            // standing 0.11 proud of the rim.
            Disc(q, std::cos(a) * 0.82f, std::sin(a) * 0.82f, 0.13f, Shade(face, 0.78f));
        }
        Disc(q, 0, 0, 0.84f, Shade(face, 0.78f));
    });
    Disc(p, 0, 0, 0.66f, face);
    Ring(p, 0, 0, 0.68f, 0.07f, Shade(face, 0.6f));
    Ring(p, 0, 0, 0.5f, 0.05f, Lighten(face, 0.4f));
    Arc(p, 0, 0, 0.4f, Pi * 1.1f, Pi * 1.45f, 0.1f, Color{1, 1, 1, 0.6f});
}

void Chevrons(const Pen& p, Color c) {
    Outlined(p, [&](const Pen& q) {
        for (const float x : {-0.3f, 0.34f}) {
            Stroke(q, {{x - 0.32f, -0.62f}, {x + 0.24f, 0}, {x - 0.32f, 0.62f}}, 0.26f, c, false);
        }
    });
}

// ---- Currencies ---------------------------------------------------------------------------------

void Coin(const Pen& p) {
    const Color gold{1, 0.79f, 0.2f};
    const Color deep{0.8f, 0.52f, 0.06f};
    Outlined(p, [&](const Pen& q) {
        Disc(q, 0, 0, 0.95f, deep);
        Disc(q, 0, 0, 0.82f, gold);
    });
    Ring(p, 0, 0, 0.66f, 0.07f, deep);
    Arc(p, 0, 0, 0.74f, Pi * 1.05f, Pi * 1.4f, 0.07f, Color{1, 0.96f, 0.7f});
    // A light copy set slightly down and to the right goes under the dark sign, which makes it
    // look stamped into the coin.
    Letters(p, 0.03f, 0.03f, 1.05f, "$", Lighten(gold, 0.5f));
    Letters(p, 0, 0, 1.05f, "$", deep);
}

void Bullet(const Pen& pen) {
    // Half a radian is about 29 degrees clockwise. The bullet is described standing upright and
    // this one turn tilts all of it, details included.
    const Pen p = pen.Sub(0, 0, 1, 0.5f);
    const Color brass{0.9f, 0.68f, 0.25f};
    const Color copper{0.84f, 0.43f, 0.22f};
    Outlined(p, [&](const Pen& q) {
        Poly(q,
             {{-0.27f, -0.12f},
              {-0.27f, -0.4f},
              {-0.2f, -0.62f},
              {-0.1f, -0.78f},
              {0, -0.84f},
              {0.1f, -0.78f},
              {0.2f, -0.62f},
              {0.27f, -0.4f},
              {0.27f, -0.12f}},
             copper);
        // The case starts 0.02 above the bullet's base and is drawn over it, so no gap opens
        // between the two where they meet.
        Box(q, -0.27f, -0.14f, 0.27f, 0.72f, brass);
        Box(q, -0.32f, 0.72f, 0.32f, 0.88f, Shade(brass, 0.8f));
    });
    Box(p, -0.27f, 0.6f, 0.27f, 0.67f, Shade(brass, 0.65f));
    Box(p, -0.19f, -0.06f, -0.11f, 0.55f, Lighten(brass, 0.55f));
    Line(p, -0.16f, -0.22f, -0.12f, -0.55f, 0.07f, Lighten(copper, 0.4f));
}

void Gasoline(const Pen& p) {
    const Color red{0.82f, 0.12f, 0.09f};
    const Color deep{0.56f, 0.06f, 0.05f};
    Outlined(p, [&](const Pen& q) {
        Frame(q, -0.6f, -0.9f, 0.04f, -0.52f, 0.13f, deep, 0.1f);
        Poly(q, {{0.22f, -0.5f}, {0.3f, -0.82f}, {0.56f, -0.82f}, {0.64f, -0.5f}}, Color{0.4f, 0.4f, 0.43f});
        Box(q, 0.26f, -0.96f, 0.6f, -0.8f, Color{0.25f, 0.25f, 0.28f}, 0.04f);
        // Drawn last so that the body covers the foot of the handle and of the spout, both of
        // which reach below its top edge.
        Box(q, -0.68f, -0.56f, 0.68f, 0.92f, red, 0.14f);
    });
    Frame(p, -0.52f, -0.4f, 0.52f, 0.78f, 0.07f, deep, 0.08f);
    Line(p, -0.4f, -0.28f, 0.4f, 0.66f, 0.11f, deep);
    Line(p, 0.4f, -0.28f, -0.4f, 0.66f, 0.11f, deep);
    Line(p, -0.6f, -0.4f, -0.6f, 0.75f, 0.06f, Color{1, 0.5f, 0.45f});
}

void Caps(const Pen& p) {
    BottleCap(p);
}

// Crossed half way up the blades, hilts in the lower corners.
void CrossedSwords(const Pen& p) {
    // The order of the two sub-pens matters. The first turns about the picture's centre and the
    // second then slides the sword 0.18 along its own length, so the blades cross at their own y =
    // -0.18 and the hilts move out towards the lower corners. Each sword has its own outline,
    // which keeps the second distinct where it passes over the first.
    Sword(p.Sub(0, 0, 0.95f, Pi / 4).Sub(0, 0.18f, 1));
    Sword(p.Sub(0, 0, 0.95f, -Pi / 4).Sub(0, 0.18f, 1));
}

void HeartIcon(const Pen& p, Color c, bool plus) {
    const Pen q = p.Sub(0, 0.04f, 1);
    Outlined(q, [&](const Pen& r) { Heart(r, c); });
    HeartShine(q);
    if (plus) {
        const Color white{1, 1, 1};
        Box(q, -0.09f, -0.34f, 0.09f, 0.34f, white, 0.03f);
        Box(q, -0.34f, -0.09f, 0.34f, 0.09f, white, 0.03f);
    }
}

constexpr Color HeartRed{0.92f, 0.13f, 0.18f};

// The battle tells the survivor's health from the zombies' by the image's colour; a white or grey
// image gets the red heart.
void Health(const Pen& p, Color tint) {
    // The gap between the strongest and weakest channel shows how colourful the image is: white or
    // grey gives 0, while (0.9, 0.2, 0.2) gives 0.7 and is used as the heart's colour.
    const float spread = std::max({tint.r, tint.g, tint.b}) - std::min({tint.r, tint.g, tint.b});
    // Alpha is reset to 1 because the pen's own alpha is multiplied in when the ink is made.
    HeartIcon(p, spread > 0.25f ? WithAlpha(tint, 1) : HeartRed, false);
}

// ---- Marks --------------------------------------------------------------------------------------

void Lock(const Pen& p) {
    const Color steel{0.78f, 0.8f, 0.86f};
    const Color gold{0.96f, 0.73f, 0.2f};
    Outlined(p, [&](const Pen& q) {
        ImDrawList& d = *q.draw;
        // The shackle is one path, left leg, half circle, right leg, so its joints have no seams.
        // Angles from Pi to 2 * Pi pass over the top because y points down. PathStroke empties the
        // path, so each pass builds it afresh. The legs end at 0.05, just under the body that
        // starts at 0.
        d.PathLineTo(q.P(-0.4f, 0.05f));
        d.PathArcTo(q.P(0, -0.3f), q.L(0.4f), Pi, 2 * Pi);
        d.PathLineTo(q.P(0.4f, 0.05f));
        d.PathStroke(q.Ink(steel), 0, q.L(0.17f) + 2 * q.Extra());
        Box(q, -0.66f, 0, 0.66f, 0.92f, gold, 0.14f);
    });
    // The shaded strip reuses the body's bottom edge and corner radius, and rounds just its lower
    // corners so that it stays within the body.
    Box(p, -0.66f, 0.62f, 0.66f, 0.92f, Shade(gold, 0.82f), 0.14f, ImDrawFlags_RoundCornersBottom);
    const Color hole{0.28f, 0.17f, 0.05f};
    Disc(p, 0, 0.34f, 0.12f, hole);
    Poly(p, {{-0.06f, 0.38f}, {0.06f, 0.38f}, {0.1f, 0.7f}, {-0.1f, 0.7f}}, hole);
}

void Tick(const Pen& p) {
    Outlined(p, [](const Pen& q) {
        Stroke(q, {{-0.7f, 0.02f}, {-0.22f, 0.5f}, {0.72f, -0.52f}}, 0.3f, Color{0.32f, 0.86f, 0.36f}, true);
    });
}

void StarOn(const Pen& p) {
    // The lower tips of a five-pointed star reach about 0.81 of its radius, so one centred on its
    // middle looks too high. Moving it down by 0.08 leaves it spanning about -0.89 to 0.86.
    const Pen q = p.Sub(0, 0.08f, 1.02f);
    Outlined(q, [](const Pen& r) { Star(r, 0, 0, 0.95f, 0.4f, 5, Color{1, 0.78f, 0.12f}); });
    Star(q, 0, 0.02f, 0.5f, 0.22f, 5, Color{1, 0.92f, 0.5f});
}

void StarOff(const Pen& p) {
    // The placement and radii match StarOn, so a star does not shift or change size when it
    // switches between the two.
    const Pen q = p.Sub(0, 0.08f, 1.02f);
    Star(q, 0, 0, 0.95f, 0.4f, 5, Color{0.14f, 0.15f, 0.18f, 0.8f});
    StarLine(q, 0, 0, 0.95f, 0.4f, 5, 0.08f, Color{0.42f, 0.44f, 0.5f});
}

void Clock(const Pen& p) {
    const Color ink{0.18f, 0.18f, 0.22f};
    Outlined(p, [](const Pen& q) {
        Disc(q, 0, 0, 0.94f, Color{0.32f, 0.5f, 0.78f});
        Disc(q, 0, 0, 0.78f, Color{0.97f, 0.96f, 0.92f});
    });
    for (int i = 0; i < 12; ++i) {
        // The marks start at three o'clock and go clockwise, so every third one lands on 3, 6, 9
        // or 12 and gets the longer, thicker line.
        const float a = Pi * 2 * static_cast<float>(i) / 12;
        const bool major = i % 3 == 0;
        const float r0 = major ? 0.54f : 0.62f;
        Line(p, std::cos(a) * r0, std::sin(a) * r0, std::cos(a) * 0.72f, std::sin(a) * 0.72f,
             major ? 0.09f : 0.05f, ink);
    }
    // Straight up is -90 degrees, and a further 60 anticlockwise gives -150. With the minute hand
    // straight up, the clock reads ten exactly.
    const float hour = -Pi / 2 - Pi / 3; // ten o'clock
    Line(p, 0, 0, std::cos(hour) * 0.36f, std::sin(hour) * 0.36f, 0.12f, ink, true);
    Line(p, 0, 0, 0, -0.56f, 0.08f, ink, true);
    Disc(p, 0, 0, 0.09f, Color{0.86f, 0.2f, 0.2f});
}

// A gear: eight square teeth round a wheel with a hole.
void Gear(const Pen& p) {
    const Color metal{0.88f, 0.9f, 0.94f};
    Outlined(p, [&](const Pen& q) {
        for (int i = 0; i < 8; ++i) {
            // One upright tooth is repeated in steps of 45 degrees. It starts at 0.5, well inside
            // the wheel's radius of 0.7, so the disc drawn afterwards hides its inner end.
            Box(q.Sub(0, 0, 1, Pi * static_cast<float>(i) / 4), -0.17f, -0.95f, 0.17f, -0.5f, metal);
        }
        Disc(q, 0, 0, 0.7f, metal);
    });
    Ring(p, 0, 0, 0.5f, 0.06f, Shade(metal, 0.8f));
    // The hole is a dark disc painted on top; the background does not show through it.
    Disc(p, 0, 0, 0.27f, Color{0.16f, 0.2f, 0.3f});
}

void Video(const Pen& p) {
    const Color bezel{0.88f, 0.9f, 0.94f};
    Outlined(p, [&](const Pen& q) {
        Poly(q, {{-0.15f, 0.45f}, {0.15f, 0.45f}, {0.28f, 0.8f}, {-0.28f, 0.8f}}, Shade(bezel, 0.7f));
        Box(q, -0.46f, 0.76f, 0.46f, 0.9f, Shade(bezel, 0.7f), 0.05f);
        Box(q, -0.94f, -0.7f, 0.94f, 0.5f, bezel, 0.12f);
    });
    Box(p, -0.82f, -0.58f, 0.82f, 0.38f, Color{0.13f, 0.19f, 0.34f}, 0.06f);
    Poly(p, {{-0.2f, -0.42f}, {0.34f, -0.1f}, {-0.2f, 0.22f}}, Color{1, 0.32f, 0.28f});
}

void Plane(const Pen& p) {
    const Color wing{0.84f, 0.87f, 0.92f};
    const Color body{0.96f, 0.97f, 0.99f};
    Outlined(p, [&](const Pen& q) {
        Poly(q, {{0.05f, -0.36f}, {0.96f, 0.1f}, {0.96f, 0.25f}, {0.05f, 0.08f}}, wing);
        Poly(q, {{-0.05f, -0.36f}, {-0.96f, 0.1f}, {-0.96f, 0.25f}, {-0.05f, 0.08f}}, wing);
        Poly(q, {{0.04f, 0.56f}, {0.42f, 0.76f}, {0.42f, 0.88f}, {0.04f, 0.82f}}, wing);
        Poly(q, {{-0.04f, 0.56f}, {-0.42f, 0.76f}, {-0.42f, 0.88f}, {-0.04f, 0.82f}}, wing);
        Box(q, 0.36f, -0.22f, 0.5f, 0.06f, Color{0.55f, 0.58f, 0.66f}, 0.06f);
        Box(q, -0.5f, -0.22f, -0.36f, 0.06f, Color{0.55f, 0.58f, 0.66f}, 0.06f);
        // The fuselage comes last to cover the inner ends of the wings and tail, which start
        // within 0.05 of the middle.
        Box(q, -0.14f, -0.94f, 0.14f, 0.9f, body, 0.14f);
    });
    Box(p, -0.08f, -0.8f, 0.08f, -0.6f, Color{0.22f, 0.38f, 0.62f}, 0.06f);
}

void AirDropBox(const Pen& p) {
    const Color orange{0.96f, 0.47f, 0.13f};
    const Color white{0.97f, 0.96f, 0.93f};
    const Color cord{0.25f, 0.25f, 0.27f};
    for (const float x : {-0.78f, -0.28f, 0.28f, 0.78f}) {
        // The two left cords meet the box at -0.34 and the two right ones at 0.34. They are drawn
        // first so that the canopy and the box hide their ends.
        Line(p, x, -0.3f, x < 0 ? -0.34f : 0.34f, 0.32f, 0.04f, cord);
    }
    Outlined(p, [&](const Pen& q) {
        Slice(q, 0, -0.3f, 0.8f, Pi, 2 * Pi, orange, false);
        Box(q, -0.38f, 0.3f, 0.38f, 0.94f, Color{0.74f, 0.52f, 0.26f});
    });
    // The half disc is divided into five gores of 36 degrees. Numbers 1 and 3 are painted white
    // and 0, 2 and 4 keep the orange beneath, so both outer gores are orange.
    for (int gore = 1; gore < 5; gore += 2) {
        const float a0 = Pi + Pi * static_cast<float>(gore) / 5;
        Slice(p, 0, -0.3f, 0.8f, a0, a0 + Pi / 5, white, true);
    }
    const Color plank{0.46f, 0.29f, 0.12f};
    Frame(p, -0.32f, 0.36f, 0.32f, 0.88f, 0.07f, plank);
    Line(p, -0.3f, 0.38f, 0.3f, 0.86f, 0.07f, plank);
}

// ---- The tutorial's pointers ---------------------------------------------------------------------

// A hand pointing up: the index finger's tip at the top middle, the fist and the sleeve's cuff below.
void Hand(const Pen& p) {
    const Color skin = p.tint;
    const Color fold = Shade(skin, 0.8f);
    const Color cuff{0.24f, 0.45f, 0.82f};
    Outlined(p, [&](const Pen& q) {
        Box(q, -0.16f, -0.96f, 0.16f, 0.1f, skin, 0.16f);
        Poly(q, {{-0.52f, 0.12f}, {-0.86f, -0.3f}, {-0.66f, -0.44f}, {-0.3f, -0.02f}}, skin);
        // The fist goes over the lower ends of the finger and the thumb, and the cuff over the
        // bottom of the fist, so the four parts read as one hand.
        Box(q, -0.52f, -0.12f, 0.6f, 0.72f, skin, 0.24f);
        Box(q, -0.5f, 0.66f, 0.58f, 0.98f, cuff, 0.06f);
    });
    // The folded fingers' knuckles and the nail of the pointing one.
    for (const float x : {0.06f, 0.3f, 0.52f}) {
        Line(p, x, -0.08f, x, 0.34f, 0.05f, fold, true);
    }
    Box(p, -0.09f, -0.9f, 0.09f, -0.68f, Lighten(skin, 0.45f), 0.08f);
    Box(p, -0.5f, 0.66f, 0.58f, 0.74f, Shade(cuff, 0.75f));
}

// An arrow pointing down, its tip at the bottom middle.
void Arrow(const Pen& p) {
    const Color body = p.tint;
    Outlined(p, [&](const Pen& q) {
        Box(q, -0.26f, -0.96f, 0.26f, 0.1f, body, 0.08f);
        Poly(q, {{-0.78f, 0.02f}, {0.78f, 0.02f}, {0, 0.96f}}, body);
    });
    Box(p, -0.1f, -0.86f, 0.04f, 0.02f, Lighten(body, 0.4f), 0.05f);
}

// ---- Boxes and keys -----------------------------------------------------------------------------

struct Metal {
    Color body, lid, band, plate;
};
// The palette shared by a chest and its key. A number that matches none of the three boxes gets
// default-constructed colours.
Metal MetalOf(int box) {
    switch (static_cast<Game::BoxType>(box)) {
    case Game::BoxType::SilverBox:
        return {{0.55f, 0.6f, 0.68f}, {0.7f, 0.74f, 0.82f}, {0.36f, 0.4f, 0.48f}, {0.93f, 0.94f, 0.97f}};
    case Game::BoxType::GoldenBox:
        return {{0.88f, 0.6f, 0.12f}, {1, 0.78f, 0.24f}, {0.55f, 0.33f, 0.07f}, {1, 0.95f, 0.7f}};
    case Game::BoxType::LegendaryBox:
        return {{0.6f, 0.2f, 0.68f}, {0.86f, 0.38f, 0.86f}, {0.98f, 0.76f, 0.26f}, {1, 0.9f, 0.56f}};
    }
    return {};
}

void Chest(const Pen& p, int box) {
    const Metal m = MetalOf(box);
    Outlined(p, [&](const Pen& q) {
        // Lid and body overlap by 0.02, which prevents a gap at the seam; the dark line drawn
        // later marks the opening.
        Box(q, -0.92f, -0.62f, 0.92f, -0.04f, m.lid, 0.3f, ImDrawFlags_RoundCornersTop);
        Box(q, -0.92f, -0.06f, 0.92f, 0.82f, m.body, 0.08f, ImDrawFlags_RoundCornersBottom);
    });
    Box(p, -0.8f, -0.5f, 0.8f, -0.42f, Color{1, 1, 1, 0.3f}, 0.04f);
    for (const float x : {-0.6f, 0.42f}) {
        // x is the band's left side, so -0.6 and 0.42 with a width of 0.18 put the two bands at
        // equal distances from the middle.
        Box(p, x, -0.62f, x + 0.18f, 0.82f, m.band);
    }
    Line(p, -0.92f, -0.05f, 0.92f, -0.05f, 0.07f, Shade(m.body, 0.5f));
    // The lock plate has an outline pass of its own, after the seam line, so that it stands out
    // from the chest instead of blending into it.
    Outlined(p, [&](const Pen& q) { Box(q, -0.18f, -0.24f, 0.18f, 0.22f, m.plate, 0.05f); });
    const Color hole{0.15f, 0.1f, 0.08f};
    Disc(p, 0, -0.06f, 0.065f, hole);
    Poly(p, {{-0.035f, -0.04f}, {0.035f, -0.04f}, {0.06f, 0.12f}, {-0.06f, 0.12f}}, hole);
}

void Key(const Pen& pen, int box) {
    // The key is described lying flat with its ring at the left; the turn brings the ring to the
    // lower left and the bit to the upper right. A diagonal has room for the larger scale: the
    // ring's far side is 0.88 * 1.16 = 1.02 from the centre, but only about 0.72 along each axis.
    const Pen p = pen.Sub(0, 0, 1.16f, -Pi / 4);
    const Metal m = MetalOf(box);
    // Silver takes the lid's lighter grey, while the other boxes use their body colour.
    const Color metal = box == static_cast<int>(Game::BoxType::SilverBox) ? m.lid : m.body;
    Outlined(p, [&](const Pen& q) {
        Ring(q, -0.52f, 0, 0.26f, 0.2f, metal);
        Box(q, -0.3f, -0.075f, 0.8f, 0.075f, metal);
        Box(q, 0.42f, 0.05f, 0.54f, 0.3f, metal);
        Box(q, 0.62f, 0.05f, 0.8f, 0.38f, metal);
    });
    Ring(p, -0.52f, 0, 0.27f, 0.06f, Lighten(metal, 0.45f));
}

// ---- Card icons ---------------------------------------------------------------------------------

void CardAttack(const Pen& p) {
    Sword(p.Sub(0, 0, 1.08f, Pi / 4));
}

void CardHealth(const Pen& p) {
    HeartIcon(p, HeartRed, false);
}

void CardAttackSpeed(const Pen& p) {
    Chevrons(p, Color{1, 0.76f, 0.16f});
}

void CardAttackRange(const Pen& p) {
    const Color red{0.96f, 0.26f, 0.22f};
    Outlined(p, [&](const Pen& q) {
        Ring(q, 0, 0, 0.62f, 0.14f, red);
        Line(q, 0, -0.95f, 0, -0.3f, 0.13f, red);
        Line(q, 0, 0.3f, 0, 0.95f, 0.13f, red);
        Line(q, -0.95f, 0, -0.3f, 0, 0.13f, red);
        Line(q, 0.3f, 0, 0.95f, 0, 0.13f, red);
        Disc(q, 0, 0, 0.11f, red);
    });
}

void CardRegeneration(const Pen& p) {
    HeartIcon(p, Color{0.3f, 0.8f, 0.36f}, true);
}

void CardCaps(const Pen& p) {
    BottleCap(p);
}

void CardCriticalAttackChance(const Pen& p) {
    Outlined(p, [](const Pen& q) { Star(q, 0, 0, 0.98f, 0.52f, 9, Color{1, 0.4f, 0.12f}, 0.22f); });
    // The inner burst has the same nine tips and starting angle as the outer one, so its long and
    // short spikes fall on the same directions.
    Star(p, 0, 0, 0.58f, 0.32f, 9, Color{1, 0.86f, 0.3f}, 0.2f);
}

void CardSlowDown(const Pen& p) {
    const Color wood{0.62f, 0.4f, 0.18f};
    const Color glass{0.72f, 0.88f, 1};
    const Color sand{1, 0.8f, 0.32f};
    Outlined(p, [&](const Pen& q) {
        // An hourglass is not convex and Poly fills convex shapes only, so each bulb is a separate
        // piece.
        Poly(q, {{-0.5f, -0.8f}, {0.5f, -0.8f}, {0.08f, -0.02f}, {-0.08f, -0.02f}}, glass);
        Poly(q, {{-0.08f, 0.02f}, {0.08f, 0.02f}, {0.5f, 0.8f}, {-0.5f, 0.8f}}, glass);
        Box(q, -0.64f, -0.96f, 0.64f, -0.8f, wood, 0.05f);
        Box(q, -0.64f, 0.8f, 0.64f, 0.96f, wood, 0.05f);
    });
    Poly(p, {{-0.26f, -0.34f}, {0.26f, -0.34f}, {0.06f, -0.04f}, {-0.06f, -0.04f}}, sand);
    Poly(p, {{-0.1f, 0.44f}, {0.1f, 0.44f}, {0.42f, 0.8f}, {-0.42f, 0.8f}}, sand);
    Line(p, 0, -0.04f, 0, 0.46f, 0.05f, sand);
    Line(p, -0.56f, -0.8f, -0.56f, 0.8f, 0.08f, wood);
    Line(p, 0.56f, -0.8f, 0.56f, 0.8f, 0.08f, wood);
}

void CardParalysis(const Pen& p) {
    const Color yellow{1, 0.87f, 0.18f};
    Outlined(p, [&](const Pen& q) {
        // The bolt is split into two triangles because its outline is not convex. The second is
        // the first turned half way round the centre, and they overlap in the middle so that no
        // gap shows.
        Poly(q, {{0.4f, -0.96f}, {-0.5f, 0.14f}, {0.14f, 0.14f}}, yellow);
        Poly(q, {{-0.14f, -0.14f}, {0.5f, -0.14f}, {-0.4f, 0.96f}}, yellow);
    });
    Line(p, 0.22f, -0.7f, -0.2f, -0.14f, 0.06f, Color{1, 1, 0.85f});
}

void CardEnemiesMoveBack(const Pen& p) {
    const Color blue{0.38f, 0.68f, 1};
    Outlined(p, [&](const Pen& q) {
        for (const float y : {-0.42f, 0.42f}) {
            // The upper arrow is shifted left and the lower one right by 0.06, which staggers the
            // pair.
            const float x = y < 0 ? -0.06f : 0.06f;
            Poly(q, {{x - 0.9f, y}, {x - 0.36f, y - 0.4f}, {x - 0.36f, y + 0.4f}}, blue);
            Box(q, x - 0.4f, y - 0.14f, x + 0.86f, y + 0.14f, blue);
        }
    });
}

void CardChanceToRevive(const Pen& p) {
    const Color life{0.46f, 0.95f, 0.84f};
    Outlined(p, [&](const Pen& q) {
        Ring(q, 0, -0.55f, 0.28f, 0.18f, life);
        Box(q, -0.62f, -0.2f, 0.62f, 0.0f, life, 0.04f);
        Poly(q, {{-0.11f, -0.02f}, {0.11f, -0.02f}, {0.21f, 0.95f}, {-0.21f, 0.95f}}, life);
    });
}

void CardInstantKill(const Pen& p) {
    const Color bone{0.95f, 0.93f, 0.86f};
    const Color dark{0.12f, 0.1f, 0.12f};
    Outlined(p, [&](const Pen& q) {
        Disc(q, 0, -0.2f, 0.7f, bone);
        Box(q, -0.4f, 0.2f, 0.4f, 0.82f, bone, 0.14f);
    });
    Disc(p, -0.28f, -0.14f, 0.2f, dark);
    Disc(p, 0.28f, -0.14f, 0.2f, dark);
    Poly(p, {{0, 0.14f}, {0.1f, 0.34f}, {-0.1f, 0.34f}}, dark);
    for (const float x : {-0.2f, 0.0f, 0.2f}) {
        Line(p, x, 0.56f, x, 0.82f, 0.06f, dark);
    }
}

using CardGlyph = void (*)(const Pen&);
// Returns null for NONE and for numbers outside the enum. The table's card entry calls the result
// without testing it, so a new card needs a case here before it can be painted.
CardGlyph GlyphOf(Game::CardsType card) {
    using Game::CardsType;
    switch (card) {
    case CardsType::Attack:
        return CardAttack;
    case CardsType::Health:
        return CardHealth;
    case CardsType::AttackSpeed:
        return CardAttackSpeed;
    case CardsType::AttackRange:
        return CardAttackRange;
    case CardsType::Regeneration:
        return CardRegeneration;
    case CardsType::Caps:
        return CardCaps;
    case CardsType::CriticalAttackChance:
        return CardCriticalAttackChance;
    case CardsType::SlowDown:
        return CardSlowDown;
    case CardsType::Paralysis:
        return CardParalysis;
    case CardsType::EnemiesMoveBack:
        return CardEnemiesMoveBack;
    case CardsType::ChanceToRevive:
        return CardChanceToRevive;
    case CardsType::InstantKill:
        return CardInstantKill;
    case CardsType::NONE:
        return nullptr;
    }
    return nullptr;
}

// ---- Rarity -------------------------------------------------------------------------------------

struct RarityLook {
    // top and bottom are the card back's gradient and badge is the disc behind the letter; frame
    // is the dark rim of both.
    Color top, bottom, frame, badge;
};
RarityLook RarityLookOf(int rarity) {
    switch (static_cast<Game::Rarity>(rarity)) {
    case Game::Rarity::C:
        return {{0.56f, 0.64f, 0.52f}, {0.3f, 0.37f, 0.29f}, {0.2f, 0.24f, 0.19f}, {0.5f, 0.6f, 0.47f}};
    case Game::Rarity::B:
        return {{0.38f, 0.62f, 0.97f}, {0.14f, 0.29f, 0.6f}, {0.08f, 0.15f, 0.36f}, {0.25f, 0.52f, 0.96f}};
    case Game::Rarity::A:
        return {{0.72f, 0.46f, 0.92f}, {0.37f, 0.17f, 0.55f}, {0.22f, 0.08f, 0.34f}, {0.66f, 0.3f, 0.88f}};
    case Game::Rarity::S:
        return {{1, 0.86f, 0.42f}, {0.82f, 0.5f, 0.08f}, {0.46f, 0.27f, 0.04f}, {1, 0.74f, 0.14f}};
    }
    return {};
}

// The same conversion as the pen's, for painters that fill a whole rectangle and have no pen or
// edge pass.
ImU32 Ink(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

// A framed gradient panel filling the whole image.
void CardBack(const IconPainter::Frame& f, int rarity) {
    const RarityLook look = RarityLookOf(rarity);
    ImDrawList& d = *f.draw;
    // Frame width and corner radius follow the shorter side, so they look alike on wide and tall
    // cards. On a card of 200 by 300 pixels, t is 10, round is 18 and the thin inner line sits 17
    // pixels in with a radius of 1.
    const float m = std::min(f.rect.width, f.rect.height);
    const float t = std::max(1.5f, m * 0.05f);
    const float round = m * 0.09f;
    const ImVec2 lo(f.rect.x, f.rect.y);
    const ImVec2 hi(f.rect.x + f.rect.width, f.rect.y + f.rect.height);
    d.AddRectFilled(lo, hi, Ink(look.frame, f.alpha), round);
    const ImVec2 innerLo(lo.x + t, lo.y + t);
    const ImVec2 innerHi(hi.x - t, hi.y - t);
    const ImU32 top = Ink(look.top, f.alpha);
    const ImU32 bottom = Ink(look.bottom, f.alpha);
    // ImGui's gradient rectangle can't have rounded corners, so the panel's square ones reach into
    // the frame's curve until the frame is stroked again below.
    d.AddRectFilledMultiColor(innerLo, innerHi, top, top, bottom, bottom);
    // A gloss over the upper part, then the frame again over the inner corners.
    const ImU32 shine = Ink(Color{1, 1, 1, 0.2f}, f.alpha);
    // White with zero alpha, not transparent black, so that the gloss fades out without turning
    // grey on the way.
    const ImU32 clear = Ink(Color{1, 1, 1, 0}, f.alpha);
    d.AddRectFilledMultiColor(innerLo, ImVec2(innerHi.x, innerLo.y + (innerHi.y - innerLo.y) * 0.4f), shine,
                              shine, clear, clear);
    // The stroke is centred half its width inside the rectangle, so its outer side follows the
    // edge of the card exactly. Its radius is reduced by the same half.
    d.AddRect(ImVec2(lo.x + t / 2, lo.y + t / 2), ImVec2(hi.x - t / 2, hi.y - t / 2),
              Ink(look.frame, f.alpha), round - t / 2, 0, t);
    const float in = t * 1.7f;
    d.AddRect(ImVec2(lo.x + in, lo.y + in), ImVec2(hi.x - in, hi.y - in),
              Ink(WithAlpha(Lighten(look.top, 0.5f), 0.7f), f.alpha), std::max(0.0f, round - in), 0,
              std::max(1.0f, t * 0.3f));
}

void RarityBadge(const Pen& p, int rarity) {
    const RarityLook look = RarityLookOf(rarity);
    Outlined(p, [&](const Pen& q) {
        Disc(q, 0, 0, 0.95f, look.frame);
        Disc(q, 0, 0, 0.8f, look.badge);
    });
    Slice(p, 0, 0, 0.8f, Pi, 2 * Pi, Color{1, 1, 1, 0.18f}, false);
    Ring(p, 0, 0, 0.8f, 0.06f, Lighten(look.badge, 0.5f));
    const std::string_view letter = Game::ToString(static_cast<Game::Rarity>(rarity));
    // The letter needs its own outline pass to be ringed in dark, as Letters draws the ring on the
    // edge pass alone.
    Outlined(p, [&](const Pen& q) { Letters(q, 0, 0.02f, 1.15f, letter, Color{1, 1, 1}); });
}

// A dark backdrop of the image's colour: a soft vertical gradient and faint diagonal lines.
void MenuBackdrop(const IconPainter::Frame& f) {
    ImDrawList& d = *f.draw;
    const ImVec2 lo(f.rect.x, f.rect.y);
    const ImVec2 hi(f.rect.x + f.rect.width, f.rect.y + f.rect.height);
    const Color c = WithAlpha(f.color, 1); // its alpha is in the frame's
    const ImU32 top = Ink(Lighten(c, 0.08f), f.alpha);
    const ImU32 bottom = Ink(Shade(c, 0.7f), f.alpha);
    d.AddRectFilledMultiColor(lo, hi, top, top, bottom, bottom);
    // The lines below begin and end outside the rectangle at its sides. The last argument also
    // keeps them within any clip already in force.
    d.PushClipRect(lo, hi, true);
    // The lower limit keeps the lines apart on small images, and it makes sure the loop below
    // moves forward even when the scale is 0.
    const float step = std::max(8.0f, 90 * f.scale);
    const float thickness = std::max(1.0f, 3 * f.scale);
    const ImU32 line = Ink(WithAlpha(Lighten(c, 0.5f), 0.05f), f.alpha);
    // A line climbs at 45 degrees, moving right by the full height, so the first has to start one
    // height to the left or the upper left corner would stay empty. At height 720 and step 90,
    // eight lines start left of the rectangle.
    for (float x = lo.x - f.rect.height; x < hi.x; x += step) {
        d.AddLine(ImVec2(x, hi.y), ImVec2(x + f.rect.height, lo.y), line, thickness);
    }
    d.PopClipRect();
}

// ---- The table ----------------------------------------------------------------------------------

enum class Layout {
    Icon,     // in the largest centred square
    CardIcon, // the same, on a dark disc when it floats over the battle
    Whole,    // the whole rectangle
};
// Just one of the two functions is set, and it must suit the layout: whole for Whole, icon for the
// other two. Paint picks by layout and calls without a null test. param carries the enum value for
// painters that serve several sprites.
struct Entry {
    Layout layout = Layout::Icon;
    void (*icon)(const Pen&, int) = nullptr;
    void (*whole)(const IconPainter::Frame&, int) = nullptr;
    int param = 0;
};

// The is_transparent tag, together with std::equal_to<>, lets find take a string_view directly, so
// looking up a name builds no temporary string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Table = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;

// Gives a painter that needs no parameter the two-argument form that Entry stores. The painter is
// a template argument because a plain function pointer can't carry a captured one.
template <void (*F)(const Pen&)> void Plain(const Pen& p, int) {
    F(p);
}

Table MakeTable() {
    Table t;
    // Assigns through operator[], so if two sprites ever share a name, the one registered later
    // wins.
    auto icon = [&t](std::string_view name, void (*fn)(const Pen&, int), int param = 0) {
        t[std::string(name)] = Entry{Layout::Icon, fn, nullptr, param};
    };
    namespace S = Game::Sprites;
    icon(S::Coin, Plain<Coin>);
    icon(S::Bullet, Plain<Bullet>);
    icon(S::Gasoline, Plain<Gasoline>);
    icon(S::Caps, Plain<Caps>);
    icon(S::Attack, Plain<CrossedSwords>);
    icon(S::Health, [](const Pen& p, int) { Health(p, p.tint); });
    icon(S::Lock, Plain<Lock>);
    icon(S::Tick, Plain<Tick>);
    icon(S::StarOn, Plain<StarOn>);
    icon(S::StarOff, Plain<StarOff>);
    icon(S::Clock, Plain<Clock>);
    icon(S::Video, Plain<Video>);
    icon(S::Plane, Plain<Plane>);
    icon(S::AirDropBox, Plain<AirDropBox>);
    icon(S::Hand, Plain<Hand>);
    icon(S::Arrow, Plain<Arrow>);
    icon(S::Settings, Plain<Gear>);
    t[std::string(S::MenuBackground)] =
        Entry{Layout::Whole, nullptr, [](const IconPainter::Frame& f, int) { MenuBackdrop(f); }};
    // Walks the enum from 0 until ToString returns an empty text, as do the two loops below. The
    // values must therefore run without gaps; those after a gap would not be registered.
    for (int box = 0; !Game::ToString(static_cast<Game::BoxType>(box)).empty(); ++box) {
        icon(S::BoxSprite(static_cast<Game::BoxType>(box)), Chest, box);
        icon(S::KeySprite(static_cast<Game::BoxType>(box)), Key, box);
    }
    for (int card = 0; !Game::ToString(static_cast<Game::CardsType>(card)).empty(); ++card) {
        const auto type = static_cast<Game::CardsType>(card);
        // NONE has no glyph, and an entry for it would make Paint call a null pointer. It is
        // skipped rather than ending the loop, so its place in the enum does not matter.
        if (type == Game::CardsType::NONE) {
            continue;
        }
        t[S::CardIconSprite(type)] =
            Entry{Layout::CardIcon, [](const Pen& p, int c) { GlyphOf(static_cast<Game::CardsType>(c))(p); },
                  nullptr, card};
    }
    for (int rarity = 0; !Game::ToString(static_cast<Game::Rarity>(rarity)).empty(); ++rarity) {
        const auto r = static_cast<Game::Rarity>(rarity);
        t[S::CardBackSprite(r)] = Entry{Layout::Whole, nullptr, CardBack, rarity};
        icon(S::RaritySprite(r), RarityBadge, rarity);
    }
    return t;
}

const Table& Pictures() {
    // Built on the first call and constant from then on. C++ guarantees that a local static is
    // initialised once, even if several threads arrive together.
    static const Table table = MakeTable();
    return table;
}

} // namespace

bool IconPainter::Knows(std::string_view name) {
    return Pictures().find(name) != Pictures().end();
}

// False for an unknown name as well as for a whole-rectangle picture; card icons count as icons.
bool IconPainter::IsIcon(std::string_view name) {
    const auto found = Pictures().find(name);
    return found != Pictures().end() && found->second.layout != Layout::Whole;
}

bool IconPainter::Paint(std::string_view name, const Frame& frame) {
    const Table& table = Pictures();
    const auto found = table.find(name);
    if (found == table.end()) {
        return false;
    }
    const Entry& entry = found->second;
    // The result says whether the name is known, not whether something was drawn. An invisible or
    // empty image still returns true, so the caller does not take it for a missing picture.
    if (frame.alpha <= 0 || frame.rect.width <= 0 || frame.rect.height <= 0) {
        return true;
    }
    if (entry.layout == Layout::Whole) {
        entry.whole(frame, entry.param);
        return true;
    }
    Pen pen;
    pen.draw = frame.draw;
    pen.font = frame.font;
    pen.centre = ImVec2(frame.rect.x + frame.rect.width / 2, frame.rect.y + frame.rect.height / 2);
    // The 0.96 leaves a margin for the dark edge. For an image of 100 by 60, unit is 28.8 and grow
    // 1.44, so a shape reaching 0.96 ends 29.1 pixels from the centre, inside the 30 available.
    pen.unit = std::min(frame.rect.width, frame.rect.height) / 2 * 0.96f;
    pen.alpha = frame.alpha;
    pen.tint = frame.color;
    // At least one pixel, so that small icons keep a visible outline.
    pen.grow = std::max(1.0f, pen.unit * 0.05f);
    if (entry.layout == Layout::CardIcon && frame.worldSpace) {
        // Painted before the icon and outside any outline pass, so it stays a soft translucent
        // backing with no dark rim.
        Disc(pen, 0, 0, 1.02f, Color{0, 0, 0, 0.45f});
    }
    entry.icon(pen, entry.param);
    return true;
}

} // namespace App
