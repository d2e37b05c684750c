#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// A uniform grid over the ground plane (x and z) that files items by a point each. It is rebuilt whole,
// in two counting passes, whenever the items have moved: cheaper than keeping it up to date item by item
// when most of them move every frame. The grid spans the items present; an item outside it (or at a
// point that is not finite) is filed in the nearest border cell, so a query clamped the same way still
// finds it. Building keeps the arrays' capacity, so a warmed grid allocates nothing.
class SpatialGrid {
public:
    // Files item i at (x[i], z[i]) for every i with use[i] != 0.
    void Build(const float* x, const float* z, const uint8_t* use, size_t count, float cellSize);
    // The same for the items listed, whose finite points span [x0, x1] by [z0, z1] (the caller has them
    // at hand): no pass over unused items, none for the bounds. Each cell keeps them in the list's order.
    void Build(const float* x, const float* z, std::span<const int> items, float x0, float x1, float z0,
               float z1, float cellSize);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    float CellSize() const { return _cellSize; }
    // The column and row holding a coordinate, clamped to the grid.
    int ColumnOf(float x) const { return Clamp(Step(x - _x0), _columns); }
    int RowOf(float z) const { return Clamp(Step(z - _z0), _rows); }
    // How far a point lies inside its cell from the cell's nearest side; 0 when it is outside the grid.
    float Inset(float x, float z) const;
    std::span<const int> Cell(int column, int row) const { return Cells(column, column, row); }
    // The items of the cells from column c0 to c1 of one row, which lie side by side.
    std::span<const int> Cells(int c0, int c1, int row) const {
        const size_t first = static_cast<size_t>(row) * static_cast<size_t>(_columns);
        const auto begin = static_cast<size_t>(_starts[first + static_cast<size_t>(c0)]);
        return {_items.data() + begin,
                static_cast<size_t>(_starts[first + static_cast<size_t>(c1) + 1]) - begin};
    }
    // Where cell number `cell` (row by row) ends in Items().
    int CellEnd(size_t cell) const { return _starts[cell + 1]; }
    // Every filed item, cell by cell: a cell's span lies inside it, so a caller can keep data of its own
    // beside each place.
    std::span<const int> Items() const { return _items; }

    // Widest the grid grows along either side, in cells; far-flung items share the border cells instead.
    static constexpr int MaxSide = 512;

private:
    int Step(float offset) const;
    // Sets the origin, the cell size and the sides for items spanning [x0, x1] by [z0, z1].
    void Frame(float x0, float x1, float z0, float z1, float cellSize);
    // Turns the counts in _starts[c + 1] into each cell's end, for filling from the back.
    void Accumulate();
    static int Clamp(int v, int count) { return v < 0 ? 0 : (v >= count ? count - 1 : v); }

    float _x0 = 0;
    float _z0 = 0;
    float _cellSize = 1;
    float _inverse = 1;
    int _columns = 1;
    int _rows = 1;
    std::vector<int> _starts{0, 0}; // by cell, where its items begin in _items; one more at the end
    std::vector<int> _items;        // item numbers, cell by cell, each cell's in increasing (or listed) order
    std::vector<int> _cellOf;       // scratch: by item (by place in the list for a listed build), its cell
};

} // namespace Engine
