// Draws the game's icon, a survivor on a watchtower inside a round badge, into a square PNG:
//   holdout_icon SIZE OUT.png
// The build runs it for each size the desktop's icon theme is given; the repository holds no image.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Samples = 4; // per pixel and axis: smooth edges at every size
constexpr int MinSize = 16;
constexpr int MaxSize = 1024;

struct Rgba {
    float r, g, b, a;
};

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The emblem at a point of the unit square (0,0 top left): badge, tower, survivor, the zombies' red rim.
Rgba Emblem(float x, float y) {
    Rgba c{0, 0, 0, 0};
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    if (d > 0.48f) {
        return c;
    }
    // Dusk sky darkening toward the bottom, inside a blood-red rim.
    c = d > 0.44f ? Rgba{0.70f, 0.08f, 0.08f, 1}
                  : Rgba{0.10f + 0.10f * (1 - y), 0.16f + 0.12f * (1 - y), 0.22f + 0.16f * (1 - y), 1};
    // Ground.
    if (y > 0.78f && d <= 0.44f) {
        c = {0.16f, 0.22f, 0.12f, 1};
    }
    // The tower: a tapering trunk, a platform and battlements.
    const float half = 0.09f + (y - 0.42f) * 0.10f;
    if (InBox(x, y, 0.5f - half, 0.42f, 0.5f + half, 0.80f)) {
        c = {0.45f, 0.40f, 0.36f, 1};
        // Stone courses.
        if (std::fmod(y * 40, 2.0f) < 0.25f) {
            c = {0.36f, 0.32f, 0.29f, 1};
        }
    }
    if (InBox(x, y, 0.32f, 0.38f, 0.68f, 0.44f)) {
        c = {0.52f, 0.47f, 0.42f, 1};
    }
    for (float bx : {0.32f, 0.42f, 0.53f, 0.63f}) {
        if (InBox(x, y, bx, 0.33f, bx + 0.05f, 0.38f)) {
            c = {0.52f, 0.47f, 0.42f, 1};
        }
    }
    // The survivor on top: body, head and the gun pointing out to the right.
    if (InBox(x, y, 0.465f, 0.22f, 0.535f, 0.33f)) {
        c = {0.20f, 0.45f, 0.75f, 1};
    }
    if (InCircle(x, y, 0.5f, 0.18f, 0.045f)) {
        c = {0.93f, 0.78f, 0.62f, 1};
    }
    if (InBox(x, y, 0.53f, 0.245f, 0.66f, 0.27f)) {
        c = {0.12f, 0.12f, 0.12f, 1};
    }
    // Muzzle flash.
    if (InCircle(x, y, 0.685f, 0.257f, 0.022f)) {
        c = {1.0f, 0.82f, 0.25f, 1};
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: holdout_icon SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < MinSize || size > MaxSize) {
        std::fprintf(stderr, "holdout_icon: the size must be %d to %d pixels\n", MinSize, MaxSize);
        return 2;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const Rgba s =
                        Emblem((px + (sx + 0.5f) / Samples) / size, (py + (sy + 0.5f) / Samples) / size);
                    // Premultiplied, so transparent samples do not darken the edge.
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            }
            unsigned char* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            const float n = Samples * Samples;
            const float a = sum.a / n;
            auto channel = [&](float v) {
                return static_cast<unsigned char>(std::clamp(a > 0 ? v / sum.a : 0.0f, 0.0f, 1.0f) * 255 +
                                                  0.5f);
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    if (stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "holdout_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
