/*
 * Turns a frame of Dear ImGui draw lists into OpenGL draws that spend less time on plain-coloured
 * areas. Initialize must succeed first, since Render returns early without it. For each list,
 * Render copies the indices, has RecutFans rearrange them in place, uploads them with the
 * vertices, then walks the commands and splits their triangles between a textured and a solid
 * program. The later steps depend on that order, because the split reads the same rearranged
 * indices that the GPU draws from. The buffers and the index copies are kept between frames and
 * grow when a larger list arrives.
 */
#include "app/desktop/DrawListRenderer.h"

#include <cmath>
#include <cstdint>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <imgui.h>

#include "app/desktop/GlProgram.h"

namespace App {

namespace {

// Pixels of panel a draw of its own must cover to pay for itself in software GL.
constexpr float MinSolidDrawPixels = 4096;

// Both programs share this shader, so one vertex array serves them; the three locations must match
// the attribute pointers set in Initialize.
const char* const VertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const TexturedShader = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Takes vUv to match the shared vertex shader's outputs but does no texture read, which is the
// saving.
const char* const SolidShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// When all corners of a shape agree on colour and texture point, interpolation gives the same
// value everywhere inside, so the shape can be cut along other lines without changing a pixel's
// colour. The comparison is exact.
bool SamePaint(const ImDrawVert& a, const ImDrawVert& b) {
    return a.col == b.col && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

// The polygon's corners all turn the same way (straight runs, as between a panel's corners, allowed).
bool Convex(const ImDrawIdx* polygon, size_t n, const ImDrawVert* vertices) {
    // Zero until the first real turn, whose direction the later ones must match.
    int sign = 0;
    for (size_t k = 0; k < n; ++k) {
        const ImVec2 p = vertices[polygon[k]].pos;
        const ImVec2 q = vertices[polygon[(k + 1) % n]].pos;
        const ImVec2 r = vertices[polygon[(k + 2) % n]].pos;
        const float ux = q.x - p.x, uy = q.y - p.y, vx = r.x - q.x, vy = r.y - q.y;
        // The cross product of two successive edges: its sign is the direction of the turn at q.
        // Edges (10, 0) and (0, 10) give 100, while two edges along one line give 0. A repeated
        // corner makes a zero-length edge and also gives 0, so it counts as straight.
        const float cross = ux * vy - uy * vx;
        // Rounding leaves a straight run a hair off either way.
        if (std::fabs(cross) <= 1e-4f * (std::fabs(ux) + std::fabs(uy)) * (std::fabs(vx) + std::fabs(vy))) {
            continue;
        }
        const int turn = cross > 0 ? 1 : -1;
        if (sign != 0 && turn != sign) {
            return false;
        }
        sign = turn;
    }
    return true;
}

// The triangles between the chord from corner i to corner j (of a polygon closed by its first corner
// again at the end) and the boundary between them: the widest first, then each side's.
void CutChain(const std::vector<ImDrawIdx>& polygon, size_t i, size_t j, ImDrawIdx*& out) {
    // Neighbouring corners share an outline edge, so nothing lies between them and the chord. This
    // also ends the recursion.
    if (j - i < 2) {
        return;
    }
    // Halving keeps the recursion shallow and the triangles wide. For i = 0 and j = 4 it writes
    // (0, 2, 4), (0, 1, 2) and (2, 3, 4): j - i - 1 triangles, a count that RecutFans relies on.
    const size_t m = (i + j) / 2;
    *out++ = polygon[i];
    *out++ = polygon[m];
    *out++ = polygon[j];
    CutChain(polygon, i, m, out);
    CutChain(polygon, m, j, out);
}

} // namespace

// Works in place, so a recut fan must fill exactly the indices it had. A fan of n corners has n -
// 2 triangles, and the new cut makes as many: one in the middle plus the chains' a - 1, b - a - 1
// and n - b - 1.
void DrawListRenderer::RecutFans(ImDrawIdx* indices, unsigned count, const ImDrawVert* vertices) {
    for (unsigned t = 0; t + 2 < count;) {
        const ImDrawIdx hub = indices[t];
        const ImDrawVert& paint = vertices[hub];
        unsigned end = t + 3;
        // Each next triangle of a fan shares the hub and the last corner and adds one corner, of the
        // same paint (Dear ImGui's anti-aliased fringe around a fill starts like one, but fades out).
        while (end + 2 < count && indices[end] == hub && indices[end + 1] == indices[end - 1] &&
               SamePaint(vertices[indices[end + 2]], paint)) {
            end += 3;
        }
        const unsigned triangles = (end - t) / 3;
        // The loop above compared just the corners added after the first triangle, so that
        // triangle's other two are checked here. With fewer than three triangles there is nothing
        // to gain from another cut.
        if (triangles >= 3 && SamePaint(vertices[indices[t + 1]], paint) &&
            SamePaint(vertices[indices[t + 2]], paint)) {
            _fan.clear();
            _fan.push_back(hub);
            _fan.push_back(indices[t + 1]);
            // The third index of each triangle is the corner it adds; the other two are already in
            // the polygon.
            for (unsigned k = t + 2; k < end; k += 3) {
                _fan.push_back(indices[k]);
            }
            const size_t n = _fan.size();
            // Chords of a convex polygon stay inside it. In a shape with a dent they could cross
            // the outline and paint outside it, so such a run keeps its triangles.
            if (Convex(_fan.data(), n, vertices)) {
                _fan.push_back(hub); // closes the polygon for the last chain
                ImDrawIdx* out = indices + t;
                // Splits the outline into three nearly equal chains around a middle triangle. With
                // n = 5, a is 1 and b is 3: the middle is (0, 1, 3), the chains add (1, 2, 3) and
                // (3, 4, 0), and the three triangles match the fan's.
                const size_t a = n / 3;
                const size_t b = 2 * n / 3;
                *out++ = _fan[0];
                *out++ = _fan[a];
                *out++ = _fan[b];
                CutChain(_fan, 0, a, out);
                CutChain(_fan, a, b, out);
                CutChain(_fan, b, n, out);
            }
        }
        t = end;
    }
}

DrawListRenderer::~DrawListRenderer() {
    // Until Initialize has succeeded there are no GL objects to delete, and possibly no context to
    // call.
    if (!_ready) {
        return;
    }
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteProgram(_textured.id);
    glDeleteProgram(_solid.id);
}

bool DrawListRenderer::Initialize(std::string& error) {
    _textured.id = LinkProgram({VertexShader}, {TexturedShader}, error);
    if (_textured.id == 0) {
        return false;
    }
    _solid.id = LinkProgram({VertexShader}, {SolidShader}, error);
    if (_solid.id == 0) {
        // _ready stays false on this path, so the destructor would not delete the first program.
        glDeleteProgram(_textured.id);
        return false;
    }
    for (Program* program : {&_textured, &_solid}) {
        program->projection = glGetUniformLocation(program->id, "uProjection");
    }
    glUseProgram(_textured.id);
    // A uniform is set on the program in use, hence the glUseProgram before it. Unit 0 is the one
    // setUp makes active.
    glUniform1i(glGetUniformLocation(_textured.id, "uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array remembers its index buffer, so binding the array in Render brings this
    // buffer back. The GL_ARRAY_BUFFER binding is not remembered, and Render binds it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the four colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, col)));
    glBindVertexArray(0);
    _ready = true;
    return true;
}

void DrawListRenderer::Render(const ImDrawData& data) {
    _drawCalls = 0;
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A window without area would also make the projection divide by zero.
    if (!_ready || width <= 0 || height <= 0 || data.CmdListsCount == 0) {
        return;
    }
    // The program now bound, tracked along with the blend mode so that draws skip redundant state
    // changes. Both must follow what GL really has set.
    unsigned current = 0;
    bool premultiplied = false;
    // The state the lists are drawn in, set again when a list asks for it.
    const auto setUp = [&] {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        premultiplied = false;
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        // For a display at 0, 0 of 800 by 600, x runs from -1 at 0 to 1 at 800, and y from 1 at 0
        // to -1 at 600, which puts the first row at the top.
        const float l = data.DisplayPos.x;
        const float r = data.DisplayPos.x + data.DisplaySize.x;
        const float t = data.DisplayPos.y;
        const float b = data.DisplayPos.y + data.DisplaySize.y;
        // Column by column: window pixels (y down) to clip space.
        const float projection[4][4] = {{2 / (r - l), 0, 0, 0},
                                        {0, 2 / (t - b), 0, 0},
                                        {0, 0, -1, 0},
                                        {(r + l) / (l - r), (t + b) / (b - t), 0, 1}};
        // The textured program comes last and so stays bound, as `current` then records.
        for (const Program* program : {&_solid, &_textured}) {
            glUseProgram(program->id);
            glUniformMatrix4fv(program->projection, 1, GL_FALSE, &projection[0][0]);
        }
        current = _textured.id;
        glActiveTexture(GL_TEXTURE0);
    };
    setUp();
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImVec2 clipOffset = data.DisplayPos;
    const ImVec2 clipScale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        const auto vertexBytes = static_cast<std::ptrdiff_t>(list.VtxBuffer.Size * sizeof(ImDrawVert));
        const auto indexBytes = static_cast<std::ptrdiff_t>(list.IdxBuffer.Size * sizeof(ImDrawIdx));
        // Storage grows to the largest list so far and is reused for smaller ones, so the uploads
        // below fit.
        if (vertexBytes > _vboBytes) {
            _vboBytes = vertexBytes;
            glBufferData(GL_ARRAY_BUFFER, _vboBytes, nullptr, GL_STREAM_DRAW);
        }
        if (indexBytes > _iboBytes) {
            _iboBytes = indexBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, _iboBytes, nullptr, GL_STREAM_DRAW);
        }
        // The draw data is const, so the fans are recut in a copy.
        _indices.assign(list.IdxBuffer.Data, list.IdxBuffer.Data + list.IdxBuffer.Size);
        // Goes command by command because each has its own vertex offset, and a fan must not run
        // on into the next command. Callback commands draw no triangles here.
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback == nullptr) {
                RecutFans(_indices.data() + command.IdxOffset, command.ElemCount,
                          list.VtxBuffer.Data + command.VtxOffset);
            }
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, _indices.data());
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                    setUp();
                } else {
                    command.UserCallback(&list, &command);
                    current = 0; // the callback may have bound a program of its own
                }
                continue;
            }
            const ImVec2 lo((command.ClipRect.x - clipOffset.x) * clipScale.x,
                            (command.ClipRect.y - clipOffset.y) * clipScale.y);
            const ImVec2 hi((command.ClipRect.z - clipOffset.x) * clipScale.x,
                            (command.ClipRect.w - clipOffset.y) * clipScale.y);
            // An empty clip rectangle shows nothing, and glScissor rejects negative sizes.
            if (hi.x <= lo.x || hi.y <= lo.y) {
                continue;
            }
            // GL counts scissor rows from the bottom. With a height of 600, a clip from y = 100 to
            // 250 starts at row 350 and is 150 high.
            glScissor(static_cast<int>(lo.x), static_cast<int>(static_cast<float>(height) - hi.y),
                      static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID()));
            glBindTexture(GL_TEXTURE_2D, texture);
            // Blending changes just when the kind of texture does. Texture 0 means none was set,
            // so it does not count as premultiplied.
            if ((texture == _premultiplied && _premultiplied != 0) != premultiplied) {
                premultiplied = !premultiplied;
                glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            }
            const ImDrawIdx* indices = _indices.data() + command.IdxOffset;
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            const auto isWhite = [&](ImDrawIdx index) {
                const ImVec2 uv = vertices[index].uv;
                return uv.x == white.x && uv.y == white.y;
            };
            // Draws the command's indices from `first` up to but not including `end`. An empty
            // range costs no draw call, so callers need not check.
            const auto draw = [&](unsigned first, unsigned end, bool solid) {
                if (first >= end) {
                    return;
                }
                const unsigned program = solid ? _solid.id : _textured.id;
                if (program != current) {
                    glUseProgram(program);
                    current = program;
                }
                glDrawElementsBaseVertex(
                    GL_TRIANGLES, static_cast<GLsizei>(end - first),
                    sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(command.IdxOffset + first) *
                                            sizeof(ImDrawIdx)),
                    static_cast<GLint>(command.VtxOffset));
                ++_drawCalls;
            };
            // The triangles keep their order. A run of white-pixel triangles big enough to pay for a draw
            // of its own takes the solid shader; smaller ones (a bar, a thin frame) stay in the textured
            // draw around them, which paints them the same.
            unsigned texturedFrom = 0;
            unsigned solidFrom = 0;
            float solidPixels = -1; // below zero: no white run open
            // Ends the open white run at `end`. A large run first flushes the textured triangles
            // before it, which keeps the painting order. A small one is just forgotten:
            // texturedFrom stays put, so its triangles join the surrounding textured draw. A 100
            // by 100 panel between two texts makes three draws, a 40 by 40 one leaves a single
            // draw. With no run open, the -1 fails the test and nothing is drawn.
            const auto closeSolid = [&](unsigned end) {
                if (solidPixels >= MinSolidDrawPixels) {
                    draw(texturedFrom, solidFrom, false);
                    draw(solidFrom, end, true);
                    texturedFrom = end;
                }
                solidPixels = -1;
            };
            for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                const ImDrawIdx a = indices[i];
                const ImDrawIdx b = indices[i + 1];
                const ImDrawIdx c = indices[i + 2];
                if (!(isWhite(a) && isWhite(b) && isWhite(c))) {
                    closeSolid(i);
                    continue;
                }
                if (solidPixels < 0) {
                    solidFrom = i;
                    solidPixels = 0;
                }
                const ImVec2 p = vertices[a].pos;
                const ImVec2 q = vertices[b].pos;
                const ImVec2 r = vertices[c].pos;
                // Half the cross product of two sides is the triangle's area; fabs makes it
                // independent of winding. Clipping is not considered, so a mostly hidden panel
                // counts in full.
                solidPixels += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
            }
            // A white run may reach the command's last triangle, where no textured one follows to
            // close it. What then remains is drawn textured, and is empty if the solid draw took
            // the end.
            closeSolid(command.ElemCount);
            draw(texturedFrom, command.ElemCount, false);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace App
