#pragma once

// An off-screen GL context with a Dear ImGui context the size of its window, for the widget drawing tests.

#include <string>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "OffscreenGl.h"

namespace Testing {

struct OffscreenImGui {
    OffscreenGl gl;
    bool context = false;
    bool renderer = false;

    // Empty on success, else what failed. The caller adds its fonts, then starts Dear ImGui's renderer.
    std::string Open(const char* title, int width, int height) {
        const std::string failed = gl.Open(title, width, height);
        if (!failed.empty()) {
            return failed;
        }
        ImGui::CreateContext();
        context = true;
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        return "";
    }

    // Dear ImGui's own OpenGL renderer: the reference picture, and the maker of the font texture.
    bool StartRenderer() {
        renderer = ImGui_ImplOpenGL3_Init("#version 330");
        return renderer;
    }

    void Close() {
        if (renderer) {
            ImGui_ImplOpenGL3_Shutdown();
        }
        if (context) {
            ImGui::DestroyContext();
        }
        renderer = context = false;
        gl.Close();
    }
};

} // namespace Testing
