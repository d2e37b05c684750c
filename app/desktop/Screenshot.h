#pragma once

#include <string>

namespace App {

// Writes what the GL back buffer holds as a PNG (read after a frame is drawn, before the swap).
class Screenshot {
public:
    static bool Capture(const std::string& path, int width, int height, std::string& error);
};

} // namespace App
