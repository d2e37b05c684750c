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

const char* const SolidShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

} // namespace

DrawListRenderer::~DrawListRenderer() {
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
        glDeleteProgram(_textured.id);
        return false;
    }
    for (Program* program : {&_textured, &_solid}) {
        program->projection = glGetUniformLocation(program->id, "uProjection");
    }
    glUseProgram(_textured.id);
    glUniform1i(glGetUniformLocation(_textured.id, "uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(IM_OFFSETOF(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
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
    if (!_ready || width <= 0 || height <= 0 || data.CmdListsCount == 0) {
        return;
    }
    unsigned current = 0;
    // The state the lists are drawn in, set again when a list asks for it.
    const auto setUp = [&] {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        const float l = data.DisplayPos.x;
        const float r = data.DisplayPos.x + data.DisplaySize.x;
        const float t = data.DisplayPos.y;
        const float b = data.DisplayPos.y + data.DisplaySize.y;
        // Column by column: window pixels (y down) to clip space.
        const float projection[4][4] = {{2 / (r - l), 0, 0, 0},
                                        {0, 2 / (t - b), 0, 0},
                                        {0, 0, -1, 0},
                                        {(r + l) / (l - r), (t + b) / (b - t), 0, 1}};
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
        if (vertexBytes > _vboBytes) {
            _vboBytes = vertexBytes;
            glBufferData(GL_ARRAY_BUFFER, _vboBytes, nullptr, GL_STREAM_DRAW);
        }
        if (indexBytes > _iboBytes) {
            _iboBytes = indexBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, _iboBytes, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.IdxBuffer.Data);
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
            if (hi.x <= lo.x || hi.y <= lo.y) {
                continue;
            }
            glScissor(static_cast<int>(lo.x), static_cast<int>(static_cast<float>(height) - hi.y),
                      static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
            const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            const auto isWhite = [&](ImDrawIdx index) {
                const ImVec2 uv = vertices[index].uv;
                return uv.x == white.x && uv.y == white.y;
            };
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
                solidPixels += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
            }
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
