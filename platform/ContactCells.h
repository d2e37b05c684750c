#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/SpatialGrid.h"

namespace Engine {

// The smallest grid cell of the contact search, in metres.
constexpr float MinCellSize = 0.05f;

// Where an empty slot's bounds sit, so the linear scans reject it without a branch of their own.
constexpr float FarAway = 1e18f;

// How much the contact search widens a trigger's reach, in metres, besides a share of the coordinates'
// size: far more than any rounding, so the cells asked never miss a pair the bounding spheres would keep.
constexpr float ContactSlack = 1e-3f;

// Bounding spheres of the contact search filed in a ground grid by their centres, with a copy of the
// spheres cell by cell and the box each cell's spheres fill: a query skips every cell whose box its own
// sphere misses and tests the spheres of the rest four at a time.
class ContactCells {
public:
    // Files the slots listed (their spheres and flat reaches in the arrays, their centres spanning
    // [x0, x1] by [z0, z1]), in cells of about `perCell` each and never narrower than two reaches.
    void File(std::span<const int> list, const float* bx, const float* by, const float* bz, const float* br,
              const float* bf, float x0, float x1, float z0, float z1, float perCell);

    // Calls meet(slot) for every filed slot whose bounding sphere meets the sphere at (x, y, z), with
    // the sphere test the pair search has always used; `flat` is the sphere's reach along x or z.
    template <typename Meet>
    void Query(float x, float y, float z, float radius, float flat, Meet&& meet) const {
        // Far more than any rounding at these magnitudes, so no cell or box skipped holds a sphere the
        // test would keep.
        const float slack =
            ContactSlack + 1e-5f * std::max({scale, std::fabs(x), std::fabs(y), std::fabs(z), radius});
        const float reach = flat + widest + slack;
        const int c0 = _grid.ColumnOf(x - reach);
        const int c1 = _grid.ColumnOf(x + reach);
        const int r0 = _grid.RowOf(z - reach);
        const int r1 = _grid.RowOf(z + reach);
        const float x0 = x - radius - slack, x1 = x + radius + slack;
        const float y0 = y - radius - slack, y1 = y + radius + slack;
        const float z0 = z - radius - slack, z1 = z + radius + slack;
        const size_t columns = static_cast<size_t>(_grid.Columns());
        for (int r = r0; r <= r1; ++r) {
            const size_t first = static_cast<size_t>(r) * columns;
            auto reached = [&](int c) {
                const Box& b = _boxes[first + static_cast<size_t>(c)];
                return b.x0 <= x1 && b.x1 >= x0 && b.y0 <= y1 && b.y1 >= y0 && b.z0 <= z1 && b.z1 >= z0;
            };
            // Neighbouring cells of a row lie side by side: each stretch of reached ones is one run.
            for (int c = c0; c <= c1;) {
                if (!reached(c)) {
                    ++c;
                    continue;
                }
                const int from = c;
                while (++c <= c1 && reached(c)) {
                }
                const std::span<const int> run = _grid.Cells(from, c - 1, r);
                const auto begin = static_cast<size_t>(run.data() - _grid.Items().data());
                Scan(begin, begin + run.size(), x, y, z, radius, meet);
            }
        }
    }

    float widest = 0; // the widest flat reach filed
    float scale = 0;  // the largest coordinate or radius filed
    size_t count = 0;

private:
    struct Box {
        float x0, x1, y0, y1, z0, z1;
    };
    using Lanes = float __attribute__((vector_size(16)));
    using Marks = int __attribute__((vector_size(16)));

    static Lanes Load(const float* p) {
        Lanes v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    // The places from begin to end, four at a time in vector code; lanes past the end are let go.
    template <typename Meet>
    void Scan(size_t begin, size_t end, float x, float y, float z, float radius, Meet& meet) const {
        const std::span<const int> items = _grid.Items();
        for (size_t k = begin; k < end; k += 4) {
            const Lanes dx = Load(&_x[k]) - x, dy = Load(&_y[k]) - y, dz = Load(&_z[k]) - z;
            const Lanes reach = Load(&_r[k]) + radius;
            const Marks m = dx * dx + dy * dy + dz * dz <= reach * reach;
            uint64_t halves[2];
            std::memcpy(halves, &m, sizeof halves);
            if ((halves[0] | halves[1]) == 0) {
                continue;
            }
            for (size_t l = 0; l < 4 && k + l < end; ++l) {
                if (m[l] != 0) {
                    meet(items[k + l]);
                }
            }
        }
    }

    SpatialGrid _grid;
    std::vector<float> _x, _y, _z, _r; // by place in the grid's items, and three far-away places
    std::vector<Box> _boxes;           // by cell
};

} // namespace Engine
