#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <imgui.h>

namespace App {

// Draws Dear ImGui's draw data in OpenGL 3.3 as its own backend does, with one difference: runs of
// triangles that only take the atlas' white pixel (panels, bars, discs) are drawn by a shader that does
// not read the texture. In software GL the texture read is the dearest part of each pixel, and those
// triangles are most of the widgets' pixels; white times the vertex colour is the vertex colour, so
// the picture is the same. The fans Dear ImGui fills discs and rounded panels with are cut again
// (RecutFans) before they are drawn. Needs the context current; must be destroyed while it lives.
class DrawListRenderer {
public:
    DrawListRenderer() = default;
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    bool Initialize(std::string& error);
    // Leaves blending, the scissor test, the program and the vertex array off as it found them at the
    // start of a frame.
    void Render(const ImDrawData& data);
    // The texture whose colours are already multiplied by their cover (IconCache's): laid over the
    // frame as they are.
    void SetPremultiplied(unsigned texture) { _premultiplied = texture; }
    // Draw calls of the last Render.
    int DrawCalls() const { return _drawCalls; }

    // Cuts every run of `count` indices that fans out of one corner of a convex polygon of one colour
    // and texture point (a disc, a rounded panel) into triangles that halve the polygon again and again.
    // The polygon is the same, so every pixel is painted once as before; but a fan's long slivers from
    // one corner across the whole shape are what software GL pays for, edge by edge, tile by tile.
    // Other triangles are left as they are. `vertices` are those the indices count from.
    void RecutFans(ImDrawIdx* indices, unsigned count, const ImDrawVert* vertices);

private:
    struct Program {
        unsigned id = 0;
        int projection = -1;
    };
    Program _textured;
    Program _solid;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ibo = 0;
    std::ptrdiff_t _vboBytes = 0;
    std::ptrdiff_t _iboBytes = 0;
    std::vector<ImDrawIdx> _indices; // this frame's list, its fans cut again; kept for its storage
    std::vector<ImDrawIdx> _fan;     // one fan's polygon
    int _drawCalls = 0;
    unsigned _premultiplied = 0;
    bool _ready = false;
};

} // namespace App
