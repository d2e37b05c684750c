#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <stb_image.h>

namespace Testing {

// A PNG read back as 8-bit RGB, for the front-end tests' looks at a screenshot.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }

    // An empty picture when the file cannot be read.
    static Picture Load(const std::string& path) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
        if (data != nullptr) {
            p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
            stbi_image_free(data);
        }
        return p;
    }
};

} // namespace Testing
