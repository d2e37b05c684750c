#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/ParticleBursts.h"
#include "app/desktop/ShapeMesh.h"
#include "app/desktop/RoleCache.h"
#include "platform/Math.h"

namespace Engine {
class AimRig;
class Animator;
class Camera;
class Component;
class MeshOutline;
class FigureLook;
class ParticleEffect;
class Scene;
class StaticBatch;
class TrailRenderer;
class Transform;
} // namespace Engine

namespace App {

// Draws the 3D part of a scene with OpenGL 3.3: every visual of every live object as an instance of
// its unit shape, lit by one sun and a sky, with the particle bursts the scene's effects asked for and
// the trails behind moving objects. Instances are batched per shape, so all zombies of a kind (and
// everything else of that shape) go out in one instanced call per shape. An object with a FigureLook is
// drawn as a jointed figure posed by its Animator (FigurePose); the live merged StaticBatches are kept
// in one buffer, built when they change, and drawn with one call per material. The desktop host calls Render
// once per frame with the GL context current.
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
    // What a component is to the renderer, found once per component class (a chain of dynamic casts
    // over every component of every object each frame cost more than all the figures' posing).
    enum class Role : uint8_t { Other, Visual, Look, Animator, Rig, Batch, Effect, Trail, Outline };
    Role RoleOf(const Engine::Component& component);
    // False when a sphere lies wholly outside the camera's view: nothing of it would reach a pixel.
    bool InView(Engine::Vector3 centre, float radius) const;

    static constexpr int ShapeCount = 6;
    static constexpr int MeshCount = ShapeCount * MeshDetailCount;
    static constexpr int BatchCount = MeshCount * 2; // each mesh opaque and transparent

    void Collect(Engine::Scene& scene);
    void CollectEffect(Engine::ParticleEffect& effect, bool live);
    void CollectTrail(Engine::TrailRenderer& trail, double now);
    void Add(int shape, const float model[16], Engine::Vector3 size, Engine::Color color, bool unlit,
             MeshDetail detail);
    // A figure's body, head, limbs and what it holds, posed by its state and time in state.
    void AddFigure(const Engine::FigureLook& look, const Engine::Animator* animator,
                   const Engine::AimRig* rig, const Engine::Transform& t, MeshDetail detail);
    void DrawBatches(bool transparent);
    // The outlines: the shapes of each enabled Engine::MeshOutline's object (found by Collect) drawn again
    // a little larger, back faces only, in the outline's colour, so a rim shows around the object. Reuses
    // the batches.
    void DrawOutlines();
    void AddOutlineOf(const Engine::Transform& node, const Engine::MeshOutline& outline);

    // The live merged StaticBatches on the GL side, all in one buffer: world-space vertices sorted by
    // material, one range (and one draw) each.
    using StaticKey = std::vector<std::pair<const Engine::StaticBatch*, uint64_t>>; // batch, combine id
    struct StaticCache {
        StaticKey key; // what the buffer holds
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        std::array<std::pair<int, int>, 4> ranges{}; // first index and count per material
    };
    void UpdateStaticCaches();
    void BuildStaticCache();
    void DrawStatic(bool transparent);

    std::array<Batch, BatchCount> _batches;
    std::array<unsigned, MeshCount> _meshVbo{}; // per shape, at each detail
    std::array<unsigned, MeshCount> _meshIbo{};
    unsigned _program = 0;
    int _viewProjLocation = -1;
    int _lightLocation = -1;
    bool _ready = false;

    unsigned _staticProgram = 0;
    int _staticViewProjLocation = -1;
    int _staticLightLocation = -1;
    std::array<ShapeMesh, MeshCount> _unitMeshes; // per shape at each detail, for merging on the CPU side
    StaticCache _static;
    StaticKey _liveKey; // this frame's, kept for its storage
    std::vector<const Engine::StaticBatch*> _liveBatches;
    std::vector<std::pair<const Engine::Transform*, const Engine::MeshOutline*>> _outlined; // this frame's
    std::vector<float> _mergeVertices; // kept for the next merge
    std::vector<uint32_t> _mergeIndices;
    RoleCache<Role> _roles;
    std::array<std::array<float, 4>, 6> _frustum{}; // planes, inside where dot(n, p) + d >= 0
    bool _cull = false;                             // no camera: everything is drawn
    Engine::Vector3 _cameraPosition{};
    float _figureLodDistance = 1e9f; // metres from the camera where figures switch to the tiny meshes
    int _lastDrawCalls = 0;
    int _drawsBeforeMerge = -1; // the frame before the first merged batch, to report the saving once
    bool _mergeReported = false;

    ParticleBursts _bursts;
    std::unordered_map<const Engine::ParticleEffect*, EffectState> _effects;
    std::unordered_map<const Engine::TrailRenderer*, TrailState> _trails;
    int _drawCalls = 0;
    size_t _instances = 0;
};

} // namespace App
