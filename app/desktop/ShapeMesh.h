#pragma once

#include <cstdint>
#include <vector>

#include "platform/Visual.h"

namespace App {

// The unit meshes the scene renderer instances: every shape fits a 1x1x1 box centred on the origin
// (discs lie flat in XZ; rings stand in XY, as the game turns them onto the ground). A capsule is a sphere
// split at its equator; its vertices carry `side` = +1 or -1 so the vertex shader can pull the halves apart
// to the visual's height without squashing the caps. Built once at start-up, fine and coarse (for small
// figures).
// How finely a unit shape is cut: fine for the scenery, coarse for figures under a metre across, tiny
// for particles a few pixels wide (a sphere becomes an octahedron).
enum class MeshDetail { Fine, Coarse, Tiny };
constexpr int MeshDetailCount = 3;

struct MeshVertex {
    float position[3];
    float normal[3];
    float side;
};

class ShapeMesh {
public:
    static ShapeMesh Build(Engine::VisualShape shape, MeshDetail detail = MeshDetail::Fine);

    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;

private:
    int _segments = 16;
    int _rings = 10;
    void AddBox();
    void AddSphere(bool splitForCapsule);
    void AddOctahedron();
    void AddCylinder();
    void AddDisc(float innerRadius, bool upright);
    uint16_t Vertex(float px, float py, float pz, float nx, float ny, float nz, float side = 0);
    void Triangle(uint16_t a, uint16_t b, uint16_t c);
};

} // namespace App
