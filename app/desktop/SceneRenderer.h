#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/ParticleBursts.h"
#include "app/desktop/ShapeMesh.h"
#include "platform/Math.h"

namespace Engine {
class Camera;
class MeshOutline;
class ParticleEffect;
class Scene;
class TrailRenderer;
class Transform;
} // namespace Engine

namespace App {

struct Figure;

// Draws the 3D part of a scene with OpenGL 3.3: every visual of every live object as an instance of
// its unit shape, lit by one sun and a sky, with the particle bursts the scene's effects asked for and
// the trails behind moving objects. Instances are batched per shape, so all zombies of a kind (and
// everything else of that shape) go out in one instanced call per shape. The desktop host calls
// Render once per frame with the GL context current.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the meshes; false with a message when GL refuses.
    bool Initialize(std::string& error);
    // Clears to the camera's background and draws the scene as the first camera sees it.
    void Render(Engine::Scene& scene, int width, int height);
    // A new scene: forget effects and trails of the old one.
    void Reset();

    int DrawCalls() const { return _drawCalls; }
    size_t Instances() const { return _instances; }
    const ParticleBursts& Bursts() const { return _bursts; }

private:
    struct Instance {
        float model[16];
        float size[4]; // xyz: the visual's size; w: 1 when unlit
        float color[4];
    };
    // One shape drawn opaque or transparent, with its own instance buffer and vertex array.
    struct Batch {
        std::vector<Instance> instances;
        unsigned vao = 0;
        unsigned instanceVbo = 0;
        int indexCount = 0;
        long capacity = 0; // bytes of instance storage on the GL side
        bool transparent = false;
    };
    struct TrailState {
        int clears = 0;
        bool seen = false;
        std::vector<std::pair<Engine::Vector3, double>> points;
    };
    struct EffectState {
        int plays = 0;
        bool seen = false;
    };
    static constexpr int ShapeCount = 6;
    static constexpr int MeshCount = ShapeCount * MeshDetailCount;
    static constexpr int BatchCount = MeshCount * 2; // each mesh opaque and transparent

    void Collect(Engine::Scene& scene);
    void CollectEffect(Engine::ParticleEffect& effect, bool live);
    void CollectTrail(Engine::TrailRenderer& trail, double now);
    void Add(int shape, const float model[16], Engine::Vector3 size, Engine::Color color, bool unlit,
             MeshDetail detail);
    // The head and arms that give a zombie of a known kind its silhouette, around its body visual.
    void AddFigure(const Figure& figure, const float world[16], Engine::Vector3 feet, Engine::Vector3 size,
                   Engine::Color color, MeshDetail detail);
    void DrawBatches(bool transparent);
    // The outlines: the shapes of each enabled Engine::MeshOutline's object drawn again a little larger,
    // back faces only, in the outline's colour, so a rim shows around the object. Reuses the batches.
    void DrawOutlines(const Engine::Scene& scene);
    void AddOutlineOf(const Engine::Transform& node, const Engine::MeshOutline& outline);

    std::array<Batch, BatchCount> _batches;
    std::array<unsigned, MeshCount> _meshVbo{}; // per shape, at each detail
    std::array<unsigned, MeshCount> _meshIbo{};
    unsigned _program = 0;
    int _viewProjLocation = -1;
    int _lightLocation = -1;
    bool _ready = false;

    ParticleBursts _bursts;
    std::unordered_map<const Engine::ParticleEffect*, EffectState> _effects;
    std::unordered_map<const Engine::TrailRenderer*, TrailState> _trails;
    int _drawCalls = 0;
    size_t _instances = 0;
};

} // namespace App
