/*
 * Holds the loop back by waiting on a ring of GL fences, each slot reused every second swap.
 */
#include "app/desktop/FrameFences.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace App {

FrameFences::~FrameFences() {
    for (GLsync fence : _fences) {
        if (fence != nullptr) {
            glDeleteSync(fence);
        }
    }
}

void FrameFences::AfterSwap() {
    GLsync& slot = _fences[_next];
    if (slot != nullptr) {
        // The flush lets the fence signal; after a second the loop goes on regardless.
        glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, WaitNanoseconds);
        glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    _next = (_next + 1) % FramesInFlight;
}

} // namespace App
