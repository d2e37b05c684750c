/*
 * Files spheres into a ground grid, then copies them in the grid's item order and boxes each cell.
 * Query relies on that shared order to scan neighbouring cells as one run, and on the widest reach
 * and scale gathered here to pad its search.
 */
#include "platform/ContactCells.h"

namespace Engine {

void ContactCells::File(std::span<const int> list, const float* bx, const float* by, const float* bz,
                        const float* br, const float* bf, float x0, float x1, float z0, float z1,
                        float perCell) {
    widest = 0;
    scale = 0;
    for (int slot : list) {
        const auto i = static_cast<size_t>(slot);
        widest = std::max(widest, bf[i]);
        scale = std::max({scale, std::fabs(bx[i]), std::fabs(by[i]), std::fabs(bz[i]), br[i]});
    }
    float cell = 2 * widest;
    // Reversed bounds, as an empty list may have, leave the size to the reach and the minimum.
    if (x1 >= x0 && z1 >= z0) {
        // 400 slots at 4 per cell give 10 cells a side, so a 50 m extent gets 5 m cells.
        const float side = std::clamp(std::sqrt(static_cast<float>(list.size()) / perCell), 1.0f, 64.0f);
        cell = std::max(cell, std::max(x1 - x0, z1 - z0) / side);
    }
    _grid.Build(bx, bz, list, x0, x1, z0, z1, std::max(cell, MinCellSize));
    const std::span<const int> items = _grid.Items();
    // Three far-away places past the end let the last group of four read on without a check.
    for (auto* v : {&_x, &_y, &_z}) {
        v->assign(items.size() + 3, FarAway);
    }
    _r.assign(items.size() + 3, 0);
    const size_t cells = static_cast<size_t>(_grid.Columns()) * static_cast<size_t>(_grid.Rows());
    _boxes.resize(cells);
    // Runs on across cells, since each cell's items begin where the previous cell's end.
    size_t p = 0;
    for (size_t c = 0; c < cells; ++c) {
        // Starts inside out: the first sphere sets every side, and an empty cell's box meets no
        // query.
        Box b{FarAway, -FarAway, FarAway, -FarAway, FarAway, -FarAway};
        for (const auto end = static_cast<size_t>(_grid.CellEnd(c)); p < end; ++p) {
            const auto i = static_cast<size_t>(items[p]);
            _x[p] = bx[i];
            _y[p] = by[i];
            _z[p] = bz[i];
            _r[p] = br[i];
            b.x0 = std::min(b.x0, bx[i] - br[i]);
            b.x1 = std::max(b.x1, bx[i] + br[i]);
            b.y0 = std::min(b.y0, by[i] - br[i]);
            b.y1 = std::max(b.y1, by[i] + br[i]);
            b.z0 = std::min(b.z0, bz[i] - br[i]);
            b.z1 = std::max(b.z1, bz[i] + br[i]);
        }
        _boxes[c] = b;
    }
    count = items.size();
}

} // namespace Engine
