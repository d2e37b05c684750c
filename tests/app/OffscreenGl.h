#pragma once

// An off-screen window with a GL 3.3 core context, as the desktop host makes one, for the drawing tests.

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

namespace Testing {

struct OffscreenGl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // Empty on success, else what failed.
    std::string Open(const char* title, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return SDL_GetError();
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL);
        if (window == nullptr) {
            return SDL_GetError();
        }
        context = SDL_GL_CreateContext(window);
        return context == nullptr ? SDL_GetError() : "";
    }

    void Close() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        context = nullptr;
        window = nullptr;
        SDL_Quit();
    }
};

} // namespace Testing
