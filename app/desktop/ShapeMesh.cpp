/*
 * Generates the vertices and triangle indices of the unit shapes on the CPU. Build turns the
 * detail level into segment and ring counts, then hands over to one Add method per shape, which
 * appends through Vertex and Triangle. Vertex returns the index that Triangle expects, so a
 * shape's vertices are laid down before the triangles that join them. The Add methods number from
 * the current end of the vertex list and rely on their vertices staying in the order they were
 * added.
 */
#include "app/desktop/ShapeMesh.h"

#include <cmath>

#include "platform/Math.h"

namespace App {

namespace {
constexpr float RingInner = 0.47f; // a ring is a thin band at the edge of the unit disc
} // namespace

ShapeMesh ShapeMesh::Build(Engine::VisualShape shape, MeshDetail detail) {
    ShapeMesh mesh;
    // Around the vertical axis and pole to pole: a figure a few dozen pixels tall reads as round with
    // far fewer facets than the tower, and software GL pays for every triangle.
    mesh._segments = detail == MeshDetail::Fine ? 16 : detail == MeshDetail::Coarse ? 8 : 4;
    // Ring counts must stay even: AddSphere finds the equator where r * 2 equals _rings, and with
    // an odd count a capsule would have no row to split.
    mesh._rings = detail == MeshDetail::Fine ? 10 : detail == MeshDetail::Coarse ? 4 : 2;
    switch (shape) {
    case Engine::VisualShape::Box:
        mesh.AddBox();
        break;
    case Engine::VisualShape::Sphere:
        // The octahedron takes 6 vertices and 8 triangles, where AddSphere at 4 segments and 2
        // rings would emit 15 and 16. A tiny capsule still goes through AddSphere, because it
        // needs the doubled equator.
        if (detail == MeshDetail::Tiny) {
            mesh.AddOctahedron();
        } else {
            mesh.AddSphere(false);
        }
        break;
    case Engine::VisualShape::Capsule:
        mesh.AddSphere(true);
        break;
    case Engine::VisualShape::Cylinder:
        mesh.AddCylinder();
        break;
    case Engine::VisualShape::Disc:
        mesh.AddDisc(0, false);
        break;
    case Engine::VisualShape::Ring:
        mesh.AddDisc(RingInner, true);
        break;
    }
    return mesh;
}

// Indices are 16 bits, so a mesh may hold at most 65536 vertices. The largest built here is the
// fine capsule, with 12 rows of 17, or 204.
uint16_t ShapeMesh::Vertex(float px, float py, float pz, float nx, float ny, float nz, float side) {
    vertices.push_back({{px, py, pz}, {nx, ny, nz}, side});
    return static_cast<uint16_t>(vertices.size() - 1);
}

void ShapeMesh::Triangle(uint16_t a, uint16_t b, uint16_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void ShapeMesh::AddBox() {
    // One quad per face with its own normal so edges stay sharp under lighting.
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes spanning the face.
        const float u[3] = {f[1] != 0 || f[2] != 0 ? 1.0f : 0.0f, f[0] != 0 ? 1.0f : 0.0f, 0};
        const float v[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
        uint16_t corner[4];
        const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            corner[i] = Vertex(0.5f * (f[0] + s[i][0] * u[0] + s[i][1] * v[0]),
                               0.5f * (f[1] + s[i][0] * u[1] + s[i][1] * v[1]),
                               0.5f * (f[2] + s[i][0] * u[2] + s[i][1] * v[2]), f[0], f[1], f[2]);
        }
        Triangle(corner[0], corner[1], corner[2]);
        Triangle(corner[0], corner[2], corner[3]);
    }
}

// Builds a grid of rows by columns and joins neighbouring rows with two triangles per cell.
// Positions are the unit normal scaled to radius 0.5.
void ShapeMesh::AddSphere(bool splitForCapsule) {
    // Latitude rows from the north pole; a capsule repeats the equator row once per half.
    std::vector<std::pair<float, float>> rows; // (polar angle, side)
    for (int r = 0; r <= _rings; ++r) {
        const float theta = Engine::Mathf::Pi * static_cast<float>(r) / _rings;
        const bool south = r * 2 > _rings;
        if (splitForCapsule && r * 2 == _rings) {
            // Both rows lie at the same height with opposite sides, so the strip between them has
            // no area here. It becomes the capsule's straight wall once the halves are pulled
            // apart.
            rows.emplace_back(theta, 1.0f);
            rows.emplace_back(theta, -1.0f);
            continue;
        }
        rows.emplace_back(theta, splitForCapsule ? (south ? -1.0f : 1.0f) : 0.0f);
    }
    const auto start = static_cast<uint16_t>(vertices.size());
    for (const auto& [theta, side] : rows) {
        // The last column repeats the first at a full turn, so the cells at the seam need no
        // wrap-around.
        for (int s = 0; s <= _segments; ++s) {
            const float phi = 2 * Engine::Mathf::Pi * static_cast<float>(s) / _segments;
            const float x = std::sin(theta) * std::cos(phi);
            const float y = std::cos(theta);
            const float z = std::sin(theta) * std::sin(phi);
            Vertex(0.5f * x, 0.5f * y, 0.5f * z, x, y, z, side);
        }
    }
    const int stride = _segments + 1;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < _segments; ++s) {
            const auto a = static_cast<uint16_t>(start + r * stride + s);
            const auto b = static_cast<uint16_t>(a + stride);
            // In the rows touching a pole one triangle of each cell collapses to no area, as the
            // pole's vertices share one point.
            Triangle(a, static_cast<uint16_t>(a + 1), b);
            Triangle(static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1), b);
        }
    }
}

// Normals point straight out from the centre and faces share their vertices, so lighting blends
// across the faces.
void ShapeMesh::AddOctahedron() {
    // The four-segment, two-ring sphere without its repeated pole vertices, wound as AddSphere winds.
    const uint16_t north = Vertex(0, 0.5f, 0, 0, 1, 0);
    uint16_t equator[4];
    for (int s = 0; s < 4; ++s) {
        const float phi = Engine::Mathf::Pi * 0.5f * static_cast<float>(s);
        const float x = std::cos(phi);
        const float z = std::sin(phi);
        equator[s] = Vertex(0.5f * x, 0, 0.5f * z, x, 0, z);
    }
    const uint16_t south = Vertex(0, -0.5f, 0, 0, -1, 0);
    for (int s = 0; s < 4; ++s) {
        const uint16_t a = equator[s];
        const uint16_t b = equator[(s + 1) % 4];
        Triangle(north, b, a);
        Triangle(a, b, south);
    }
}

// The wall stores top and bottom vertices in pairs, so even offsets are the top edge. The caps
// repeat the rim points because their normals are vertical, not radial.
void ShapeMesh::AddCylinder() {
    const auto wall = static_cast<uint16_t>(vertices.size());
    for (int s = 0; s <= _segments; ++s) {
        const float phi = 2 * Engine::Mathf::Pi * static_cast<float>(s) / _segments;
        const float x = std::cos(phi);
        const float z = std::sin(phi);
        Vertex(0.5f * x, 0.5f, 0.5f * z, x, 0, z);
        Vertex(0.5f * x, -0.5f, 0.5f * z, x, 0, z);
    }
    for (int s = 0; s < _segments; ++s) {
        const auto a = static_cast<uint16_t>(wall + s * 2);
        Triangle(a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 1));
        Triangle(static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 1));
    }
    for (const float y : {0.5f, -0.5f}) {
        // Doubling y turns the height of 0.5 or -0.5 into a unit normal of 1 or -1.
        const uint16_t centre = Vertex(0, y, 0, 0, y * 2, 0);
        for (int s = 0; s <= _segments; ++s) {
            const float phi = 2 * Engine::Mathf::Pi * static_cast<float>(s) / _segments;
            Vertex(0.5f * std::cos(phi), y, 0.5f * std::sin(phi), 0, y * 2, 0);
        }
        for (int s = 0; s < _segments; ++s) {
            const auto a = static_cast<uint16_t>(centre + 1 + s);
            Triangle(centre, static_cast<uint16_t>(a + 1), a);
        }
    }
}

// Lays outer and inner points in pairs around twice _segments steps, 32 at fine detail. With an
// inner radius of 0 the inner points meet at the centre and the second triangle of each step has
// no area; RingInner leaves a band 0.03 wide.
void ShapeMesh::AddDisc(float innerRadius, bool upright) {
    const auto start = static_cast<uint16_t>(vertices.size());
    for (int s = 0; s <= _segments * 2; ++s) {
        const float phi = 2 * Engine::Mathf::Pi * static_cast<float>(s) / (_segments * 2);
        const float x = std::cos(phi);
        const float z = std::sin(phi);
        if (upright) {
            Vertex(0.5f * x, 0.5f * z, 0, 0, 0, -1);
            Vertex(innerRadius * x, innerRadius * z, 0, 0, 0, -1);
        } else {
            Vertex(0.5f * x, 0, 0.5f * z, 0, 1, 0);
            Vertex(innerRadius * x, 0, innerRadius * z, 0, 1, 0);
        }
    }
    for (int s = 0; s < _segments * 2; ++s) {
        const auto a = static_cast<uint16_t>(start + s * 2);
        const auto b = static_cast<uint16_t>(a + 1);
        const auto c = static_cast<uint16_t>(a + 2);
        const auto d = static_cast<uint16_t>(a + 3);
        Triangle(a, b, c);
        Triangle(b, d, c);
        if (upright) {
            // A ring is turned by its object to whichever side faces the camera: both faces are drawn.
            Triangle(a, c, b);
            Triangle(b, c, d);
        }
    }
}

} // namespace App
