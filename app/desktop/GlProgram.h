#pragma once

#include <initializer_list>
#include <string>

namespace App {

// Compiles a vertex and a fragment shader, each joined from its texts in order (a version line, what
// shaders share, their own text), and links them: the program's name, or 0 with the driver's message in
// `error`. The shaders are freed either way.
unsigned LinkProgram(std::initializer_list<const char*> vertexSources,
                     std::initializer_list<const char*> fragmentSources, std::string& error);

} // namespace App
