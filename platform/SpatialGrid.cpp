#include "platform/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int SpatialGrid::Step(float offset) const {
    constexpr float limit = 1e8f; // far beyond any level; keeps the cast defined
    const float scaled = offset * _inverse;
    if (!(scaled > -1)) { // negative, or not a number
        return -1;
    }
    return static_cast<int>(std::min(scaled, limit));
}

float SpatialGrid::Inset(float x, float z) const {
    const float ox = x - _x0;
    const float oz = z - _z0;
    const float width = static_cast<float>(_columns) * _cellSize;
    const float depth = static_cast<float>(_rows) * _cellSize;
    if (!(ox >= 0 && oz >= 0 && ox < width && oz < depth)) {
        return 0;
    }
    const float fx = ox - static_cast<float>(ColumnOf(x)) * _cellSize;
    const float fz = oz - static_cast<float>(RowOf(z)) * _cellSize;
    return std::max(0.0f, std::min({fx, _cellSize - fx, fz, _cellSize - fz}));
}

void SpatialGrid::Build(const float* x, const float* z, const uint8_t* use, size_t count, float cellSize) {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        if (use[i] == 0 || !std::isfinite(x[i]) || !std::isfinite(z[i])) {
            continue;
        }
        if (!any) {
            minX = maxX = x[i];
            minZ = maxZ = z[i];
            any = true;
            continue;
        }
        minX = std::min(minX, x[i]);
        maxX = std::max(maxX, x[i]);
        minZ = std::min(minZ, z[i]);
        maxZ = std::max(maxZ, z[i]);
    }
    _cellSize = cellSize > 0 ? cellSize : 1;
    _inverse = 1 / _cellSize;
    _x0 = minX;
    _z0 = minZ;
    auto side = [&](float extent) {
        const float cells = std::floor(extent * _inverse) + 1;
        return cells >= static_cast<float>(MaxSide) ? MaxSide : std::max(1, static_cast<int>(cells));
    };
    _columns = side(maxX - minX);
    _rows = side(maxZ - minZ);

    const size_t cells = static_cast<size_t>(_columns) * static_cast<size_t>(_rows);
    _starts.assign(cells + 1, 0);
    _cellOf.resize(count);
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        if (use[i] == 0) {
            _cellOf[i] = -1;
            continue;
        }
        const int cell = RowOf(z[i]) * _columns + ColumnOf(x[i]);
        _cellOf[i] = cell;
        ++_starts[static_cast<size_t>(cell) + 1];
        ++used;
    }
    for (size_t c = 0; c < cells; ++c) {
        _starts[c + 1] += _starts[c];
    }
    _items.resize(used);
    // Filling from the back of each cell, items in reverse order, leaves every cell's items increasing.
    for (size_t i = count; i-- > 0;) {
        if (_cellOf[i] >= 0) {
            const auto cell = static_cast<size_t>(_cellOf[i]);
            _items[static_cast<size_t>(--_starts[cell + 1])] = static_cast<int>(i);
        }
    }
    // Each cell's end was walked back to its beginning; shift the table so starts[c] is cell c's beginning.
    for (size_t c = 0; c < cells; ++c) {
        _starts[c] = _starts[c + 1];
    }
    _starts[cells] = static_cast<int>(used);
}

} // namespace Engine
