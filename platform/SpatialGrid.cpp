/*
 * Sorts item numbers into grid cells with a counting sort, so that a cell, or a run of cells in
 * one row, is one contiguous slice of _items. Both builds follow the same order: Frame sizes the
 * grid and zeroes _starts, each item is counted one slot past its cell, Accumulate turns counts
 * into ends, and a backward pass places the items. Positions go through Step and a clamp, which
 * gives even far or non-finite points a valid cell.
 */
#include "platform/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int SpatialGrid::Step(float offset) const {
    constexpr float limit = 1e8f; // far beyond any level; keeps the cast defined
    const float scaled = offset * _inverse;
    // Offsets between -1 and 0 cells pass and truncate to 0, the same cell the clamp gives to -1.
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
    // Written as a negated test so that a NaN coordinate also returns 0.
    if (!(ox >= 0 && oz >= 0 && ox < width && oz < depth)) {
        return 0;
    }
    const float fx = ox - static_cast<float>(ColumnOf(x)) * _cellSize;
    const float fz = oz - static_cast<float>(RowOf(z)) * _cellSize;
    // With cells of 2 and a point 3 and 0.5 from the origin, fx is 1 and fz is 0.5, so the result
    // is 0.5. The outer max absorbs rounding that would leave a distance slightly negative.
    return std::max(0.0f, std::min({fx, _cellSize - fx, fz, _cellSize - fz}));
}

void SpatialGrid::Frame(float x0, float x1, float z0, float z1, float cellSize) {
    _cellSize = cellSize > 0 ? cellSize : 1;
    _inverse = 1 / _cellSize;
    _x0 = x0;
    _z0 = z0;
    auto side = [&](float extent) {
        // The extra cell gives a point exactly on the far edge its own place: an extent of 8 with
        // cells of 4 makes 3 columns.
        const float cells = std::floor(extent * _inverse) + 1;
        // Compared as a float before the cast, since a huge extent would not fit an int.
        return cells >= static_cast<float>(MaxSide) ? MaxSide : std::max(1, static_cast<int>(cells));
    };
    _columns = side(x1 - x0);
    _rows = side(z1 - z0);
    _starts.assign(static_cast<size_t>(_columns) * static_cast<size_t>(_rows) + 1, 0);
}

void SpatialGrid::Accumulate() {
    const size_t cells = _starts.size() - 1;
    for (size_t c = 0; c < cells; ++c) {
        // Counts of 2, 0 and 1 turn {0, 2, 0, 1} into {0, 2, 2, 3}.
        _starts[c + 1] += _starts[c];
    }
}

void SpatialGrid::Build(const float* x, const float* z, const uint8_t* use, size_t count, float cellSize) {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        // Non-finite points are kept out of the bounds only; the second loop still files them.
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
    Frame(minX, maxX, minZ, maxZ, cellSize);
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
    Accumulate();
    _items.resize(used);
    // Filling from the back of each cell, items in reverse order, leaves every cell's items increasing.
    for (size_t i = count; i-- > 0;) {
        if (_cellOf[i] >= 0) {
            const auto cell = static_cast<size_t>(_cellOf[i]);
            // For items 0, 1 and 2 in cells 0, 1 and 0, the ends are {0, 2, 3}. Item 2 goes to
            // place 1, item 1 to place 2 and item 0 to place 0, giving {0, 2, 1}.
            _items[static_cast<size_t>(--_starts[cell + 1])] = static_cast<int>(i);
        }
    }
    // Each cell's end was walked back to its beginning; shift the table so starts[c] is cell c's beginning.
    const size_t cells = _starts.size() - 1;
    for (size_t c = 0; c < cells; ++c) {
        _starts[c] = _starts[c + 1];
    }
    _starts[cells] = static_cast<int>(used);
}

void SpatialGrid::Build(const float* x, const float* z, std::span<const int> items, float x0, float x1,
                        float z0, float z1, float cellSize) {
    if (!(x0 <= x1) || !(z0 <= z1)) { // no finite point among them
        x0 = x1 = z0 = z1 = 0;
    }
    Frame(x0, x1, z0, z1, cellSize);
    _cellOf.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        // Each listed number must be a valid index into x and z; _cellOf is indexed by place in
        // the list instead.
        const auto i = static_cast<size_t>(items[k]);
        const int cell = RowOf(z[i]) * _columns + ColumnOf(x[i]);
        _cellOf[k] = cell;
        ++_starts[static_cast<size_t>(cell) + 1];
    }
    Accumulate();
    _items.resize(items.size());
    for (size_t k = items.size(); k-- > 0;) {
        // No test for -1 is needed, as every listed item was given a cell.
        const auto cell = static_cast<size_t>(_cellOf[k]);
        _items[static_cast<size_t>(--_starts[cell + 1])] = items[k];
    }
    const size_t cells = _starts.size() - 1;
    for (size_t c = 0; c < cells; ++c) {
        _starts[c] = _starts[c + 1];
    }
    _starts[cells] = static_cast<int>(items.size());
}

} // namespace Engine
