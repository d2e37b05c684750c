/*
 * Builds a GL program from shader texts: each stage is compiled, then both are linked, and the
 * first step to fail ends the work with 0 and the driver's log.
 */
#include "app/desktop/GlProgram.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace App {

namespace {

unsigned Compile(GLenum type, std::initializer_list<const char*> sources, std::string& error) {
    const GLuint shader = glCreateShader(type);
    // With null lengths each text must end in a zero. GL reads them as one joined source, so a
    // version line has to be in the first.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned LinkProgram(std::initializer_list<const char*> vertexSources,
                     std::initializer_list<const char*> fragmentSources, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSources, error);
    if (vs == 0) {
        return 0;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSources, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace App
