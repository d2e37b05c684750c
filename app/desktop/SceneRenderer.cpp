#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "app/desktop/ShapeMesh.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"

namespace App {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

// A zombie's body is one shape from its data; a head and arms drawn around it give each kind its own
// silhouette: the walker reaches forward, the runner sweeps its arms back and leans its head in, the
// tank lets long thick arms hang, the thrower lifts its arm to the grenade in its hand and the boss
// wears horns. Points are in the body's own size: x and z in widths, y in heights, from the feet.
struct Limb {
    Engine::VisualShape shape; // Box: a bar from `from` to `to`; Sphere: a ball at `from`
    Vector3 from;
    Vector3 to;
    float width; // in body widths
    float shade; // colour factor against the body
};

struct Figure {
    std::string_view group;
    std::array<Limb, 5> limbs;
    int count;
};

namespace {

constexpr float TrailWidth = 0.08f;  // metres; thin enough to read as a tracer
constexpr float CoarseBelow = 1.05f; // metres across: figures this narrow use the coarse meshes

const char* const VertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aSide;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
void main() {
    vec3 size = max(abs(iSize.xyz), vec3(1e-4));
    vec3 local;
    vec3 n;
    if (abs(aSide) > 0.5) {
        // Capsule: caps keep the diameter, the halves move apart to the full height.
        vec3 capScale = vec3(size.x, size.x, size.z);
        local = aPosition * capScale + vec3(0.0, aSide * max(size.y - size.x, 0.0) * 0.5, 0.0);
        n = aNormal / capScale;
    } else {
        local = aPosition * iSize.xyz;
        n = aNormal / size;
    }
    gl_Position = uViewProj * (iModel * vec4(local, 1.0));
    vNormal = mat3(iModel) * n;
    vColor = iColor;
    vUnlit = iSize.w;
}
)";

const char* const FragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = vColor.rgb * (0.30 + 0.25 * sky + 0.60 * sun);
    fragColor = vec4(mix(lit, vColor.rgb, vUnlit), vColor.a);
}
)";

unsigned Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Column-major T * R * S.
void Compose(Vector3 position, Quaternion q, Vector3 scale, float m[16]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float r[9] = {1 - 2 * (yy + zz), 2 * (xy + wz),     2 * (xz - wy), // column 0
                        2 * (xy - wz),     1 - 2 * (xx + zz), 2 * (yz + wx), // column 1
                        2 * (xz + wy),     2 * (yz - wx),     1 - 2 * (xx + yy)};
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            m[c * 4 + row] = r[c * 3 + row] * s[c];
        }
        m[c * 4 + 3] = 0;
    }
    m[12] = position.x;
    m[13] = position.y;
    m[14] = position.z;
    m[15] = 1;
}

void Multiply(const float a[16], const float b[16], float out[16]) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            for (int k = 0; k < 4; ++k) {
                v += a[k * 4 + r] * b[c * 4 + k];
            }
            out[c * 4 + r] = v;
        }
    }
}

// A box stretched from a to b, `width` thick, for trail segments.
void Segment(Vector3 a, Vector3 b, float width, float m[16]) {
    const Vector3 d = b - a;
    const float length = d.Magnitude();
    const Vector3 z = d / length;
    Vector3 x = Vector3::Cross(Vector3::Up(), z);
    if (x.SqrMagnitude() < 1e-6f) {
        x = Vector3::Right();
    }
    x = x.Normalized();
    const Vector3 y = Vector3::Cross(z, x);
    const Vector3 mid = (a + b) * 0.5f;
    const Vector3 cols[3] = {x * width, y * width, z * length};
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = cols[c].x;
        m[c * 4 + 1] = cols[c].y;
        m[c * 4 + 2] = cols[c].z;
        m[c * 4 + 3] = 0;
    }
    m[12] = mid.x;
    m[13] = mid.y;
    m[14] = mid.z;
    m[15] = 1;
}

constexpr Engine::VisualShape Ball = Engine::VisualShape::Sphere;
constexpr Engine::VisualShape Bar = Engine::VisualShape::Box;

const Figure Figures[] = {
    {"ZombieSimple",
     {{{Ball, {0, 0.97f, 0.08f}, {}, 0.72f, 1.1f},
       {Bar, {-0.55f, 0.72f, 0}, {-0.5f, 0.7f, 1.1f}, 0.24f, 0.8f},
       {Bar, {0.55f, 0.72f, 0}, {0.5f, 0.68f, 1.1f}, 0.24f, 0.8f}}},
     3},
    {"ZombieSpeede",
     {{{Ball, {0, 0.93f, 0.35f}, {}, 0.7f, 1.1f},
       {Bar, {-0.55f, 0.72f, 0}, {-0.65f, 0.45f, -0.9f}, 0.24f, 0.8f},
       {Bar, {0.55f, 0.72f, 0}, {0.65f, 0.45f, -0.9f}, 0.24f, 0.8f}}},
     3},
    {"ZombieTank",
     {{{Ball, {0, 1.07f, 0.1f}, {}, 0.45f, 1.1f},
       {Bar, {-0.65f, 0.85f, 0}, {-0.7f, 0.28f, 0.2f}, 0.34f, 0.8f},
       {Bar, {0.65f, 0.85f, 0}, {0.7f, 0.28f, 0.2f}, 0.34f, 0.8f}}},
     3},
    {"ZombieDistance",
     {{{Ball, {0, 1.02f, 0}, {}, 0.7f, 1.1f},
       {Bar, {-0.55f, 0.74f, 0}, {-0.5f, 0.7f, 1.0f}, 0.24f, 0.8f},
       {Bar, {0.55f, 0.72f, 0}, {0.75f, 0.8f, 0.33f}, 0.24f, 0.8f}}},
     3},
    {"ZombieBoss",
     {{{Ball, {0, 1.04f, 0.05f}, {}, 0.42f, 1.1f},
       {Bar, {-0.1f, 1.08f, 0.05f}, {-0.22f, 1.16f, 0.05f}, 0.08f, 0.5f},
       {Bar, {0.1f, 1.08f, 0.05f}, {0.22f, 1.16f, 0.05f}, 0.08f, 0.5f},
       {Bar, {-0.62f, 0.78f, 0}, {-0.6f, 0.72f, 0.9f}, 0.26f, 0.8f},
       {Bar, {0.62f, 0.78f, 0}, {0.6f, 0.72f, 0.9f}, 0.26f, 0.8f}}},
     5},
};

const Figure* FigureOf(const std::string& group) {
    for (const Figure& figure : Figures) {
        if (figure.group == group) {
            return &figure;
        }
    }
    return nullptr;
}

const Engine::Camera* FindCamera(const Engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (auto* camera = object->GetComponent<Engine::Camera>();
            camera != nullptr && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (!_ready) {
        return;
    }
    for (Batch& batch : _batches) {
        glDeleteVertexArrays(1, &batch.vao);
        glDeleteBuffers(1, &batch.instanceVbo);
    }
    glDeleteBuffers(MeshCount, _meshVbo.data());
    glDeleteBuffers(MeshCount, _meshIbo.data());
    glDeleteProgram(_program);
}

bool SceneRenderer::Initialize(std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, VertexShader, error);
    if (vs == 0) {
        return false;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, FragmentShader, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = log;
        return false;
    }
    _viewProjLocation = glGetUniformLocation(_program, "uViewProj");
    _lightLocation = glGetUniformLocation(_program, "uLight");

    glGenBuffers(MeshCount, _meshVbo.data());
    glGenBuffers(MeshCount, _meshIbo.data());
    for (int mesh_ = 0; mesh_ < MeshCount; ++mesh_) {
        const int shape = mesh_ / MeshDetailCount;
        const ShapeMesh mesh = ShapeMesh::Build(static_cast<Engine::VisualShape>(shape),
                                                static_cast<MeshDetail>(mesh_ % MeshDetailCount));
        glBindBuffer(GL_ARRAY_BUFFER, _meshVbo[mesh_]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        for (int transparent = 0; transparent < 2; ++transparent) {
            Batch& batch = _batches[mesh_ * 2 + transparent];
            batch.indexCount = static_cast<int>(mesh.indices.size());
            batch.transparent = transparent != 0;
            glGenVertexArrays(1, &batch.vao);
            glGenBuffers(1, &batch.instanceVbo);
            glBindVertexArray(batch.vao);
            glBindBuffer(GL_ARRAY_BUFFER, _meshVbo[mesh_]);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIbo[mesh_]);
            if (transparent == 0) {
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 2),
                             mesh.indices.data(), GL_STATIC_DRAW);
            }
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offsetof(MeshVertex, side)));
            glBindBuffer(GL_ARRAY_BUFFER, batch.instanceVbo);
            for (int i = 0; i < 6; ++i) {
                const GLuint location = 3 + i;
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(static_cast<size_t>(i) * 4 * sizeof(float)));
                glVertexAttribDivisor(location, 1);
            }
        }
    }
    glBindVertexArray(0);
    _ready = true;
    return true;
}

void SceneRenderer::Reset() {
    _bursts.Clear();
    _effects.clear();
    _trails.clear();
}

void SceneRenderer::Add(int shape, const float model[16], Vector3 size, Color color, bool unlit,
                        MeshDetail detail) {
    if (color.a <= 0.003f) {
        return;
    }
    const int mesh = shape * MeshDetailCount + static_cast<int>(detail);
    Batch& batch = _batches[static_cast<size_t>(mesh * 2 + (color.a < 0.999f ? 1 : 0))];
    Instance& instance = batch.instances.emplace_back();
    for (int i = 0; i < 16; ++i) {
        instance.model[i] = model[i];
    }
    instance.size[0] = size.x;
    instance.size[1] = size.y;
    instance.size[2] = size.z;
    instance.size[3] = unlit ? 1.0f : 0.0f;
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
}

void SceneRenderer::AddFigure(const Figure& figure, const float world[16], Vector3 feet, Vector3 size,
                              Color color, MeshDetail detail) {
    const auto at = [&](Vector3 p) { return feet + Vector3{p.x * size.x, p.y * size.y, p.z * size.z}; };
    for (int i = 0; i < figure.count; ++i) {
        const Limb& limb = figure.limbs[static_cast<size_t>(i)];
        const Color tint{std::min(color.r * limb.shade, 1.0f), std::min(color.g * limb.shade, 1.0f),
                         std::min(color.b * limb.shade, 1.0f), color.a};
        const float width = limb.width * size.x;
        float local[16];
        if (limb.shape == Ball) {
            Compose(at(limb.from), Quaternion::Identity(), Vector3{width, width, width}, local);
        } else {
            Segment(at(limb.from), at(limb.to), width, local);
        }
        float model[16];
        Multiply(world, local, model);
        Add(static_cast<int>(limb.shape), model, Vector3::One(), tint, false, detail);
    }
}

void SceneRenderer::CollectEffect(Engine::ParticleEffect& effect, bool live) {
    EffectState& state = _effects[&effect];
    state.seen = true;
    const int plays = effect.PlayCount();
    if (plays == state.plays) {
        return;
    }
    state.plays = plays;
    if (!live || effect.IsStopped()) {
        return;
    }
    const Engine::Transform& t = effect.GetTransform();
    _bursts.Spawn(ParticleBursts::KindOf(effect), t.Position(), t.Forward(), effect.GetColor());
}

void SceneRenderer::CollectTrail(Engine::TrailRenderer& trail, double now) {
    TrailState& state = _trails[&trail];
    state.seen = true;
    if (state.clears != trail.ClearCount() || !trail.IsActiveAndEnabled()) {
        state.clears = trail.ClearCount();
        state.points.clear();
    }
    if (!trail.IsActiveAndEnabled()) {
        return;
    }
    const Vector3 position = trail.GetTransform().Position();
    if (state.points.empty() || (state.points.back().first - position).SqrMagnitude() > 1e-6f) {
        state.points.emplace_back(position, now);
    }
    size_t drop = 0;
    while (drop + 1 < state.points.size() && now - state.points[drop].second > trail.Time()) {
        ++drop;
    }
    state.points.erase(state.points.begin(), state.points.begin() + static_cast<std::ptrdiff_t>(drop));
    const Color base = trail.GetColor();
    for (size_t i = 0; i + 1 < state.points.size(); ++i) {
        const Vector3 a = state.points[i].first;
        const Vector3 b = state.points[i + 1].first;
        if ((b - a).SqrMagnitude() < 1e-8f) {
            continue;
        }
        float m[16];
        Segment(a, b, TrailWidth, m);
        const float fade = static_cast<float>(i + 1) / static_cast<float>(state.points.size());
        Add(static_cast<int>(Engine::VisualShape::Box), m, Vector3::One(),
            {base.r, base.g, base.b, base.a * (0.3f + 0.6f * fade)}, true, MeshDetail::Coarse);
    }
}

void SceneRenderer::Collect(Engine::Scene& scene) {
    for (auto& [effect, state] : _effects) {
        state.seen = false;
    }
    for (auto& [trail, state] : _trails) {
        state.seen = false;
    }
    const double now = scene.GetTime().TimeSinceStart();
    for (const auto& object : scene.Objects()) {
        const bool live = object->ActiveInHierarchy();
        for (const auto& component : object->Components()) {
            Engine::Component* c = component.get();
            if (auto* visual = dynamic_cast<Engine::Visual*>(c)) {
                if (!live || !visual->Enabled()) {
                    continue;
                }
                const Engine::Transform& t = object->GetTransform();
                const Vector3 scale = t.LossyScale();
                float world[16];
                Compose(t.Position(), t.Rotation(), scale, world);
                const Vector3 o = visual->Offset();
                const Vector3 size = visual->Size();
                const MeshDetail detail =
                    std::max(std::fabs(size.x * scale.x), std::fabs(size.z * scale.z)) < CoarseBelow
                        ? MeshDetail::Coarse
                        : MeshDetail::Fine;
                const int shape = static_cast<int>(visual->Shape());
                if (o == Vector3::Zero()) {
                    Add(shape, world, size, visual->GetColor(), visual->Unlit(), detail);
                } else {
                    float shift[16];
                    Compose(o, Quaternion::Identity(), Vector3::One(), shift);
                    float model[16];
                    Multiply(world, shift, model);
                    Add(shape, model, size, visual->GetColor(), visual->Unlit(), detail);
                }
                if (!visual->Group().empty()) {
                    if (const Figure* figure = FigureOf(visual->Group())) {
                        AddFigure(*figure, world, o - Vector3{0, size.y / 2, 0}, size, visual->GetColor(),
                                  detail);
                    }
                }
            } else if (auto* effect = dynamic_cast<Engine::ParticleEffect*>(c)) {
                CollectEffect(*effect, live && effect->Enabled());
            } else if (auto* trail = dynamic_cast<Engine::TrailRenderer*>(c)) {
                CollectTrail(*trail, now);
            }
        }
    }
    std::erase_if(_effects, [](const auto& entry) { return !entry.second.seen; });
    std::erase_if(_trails, [](const auto& entry) { return !entry.second.seen; });

    _bursts.Update(scene.GetTime().DeltaTime());
    for (const ParticleBursts::Particle& p : _bursts.Particles()) {
        float m[16];
        Compose(p.position, Quaternion::Identity(), Vector3::One(), m);
        Add(static_cast<int>(p.shape), m, Vector3{p.size, p.size, p.size}, ParticleBursts::CurrentColor(p),
            p.unlit, MeshDetail::Tiny);
    }
}

void SceneRenderer::DrawBatches(bool transparent) {
    for (Batch& batch : _batches) {
        if (batch.transparent != transparent || batch.instances.empty()) {
            continue;
        }
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.instanceVbo);
        const auto bytes = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance));
        if (bytes > batch.capacity) {
            // Grow with room to spare; steady frames then only rewrite the same storage.
            batch.capacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, batch.capacity, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.instances.data());
        glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++_drawCalls;
        _instances += batch.instances.size();
    }
}

void SceneRenderer::Render(Engine::Scene& scene, int width, int height) {
    _drawCalls = 0;
    _instances = 0;
    const Engine::Camera* camera = FindCamera(scene);
    const Color background = camera != nullptr ? camera->Background() : Color::Hex(0x1A1F24);
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_ready) {
        return;
    }
    for (Batch& batch : _batches) {
        batch.instances.clear();
    }
    Collect(scene);
    if (camera == nullptr || width <= 0 || height <= 0) {
        return;
    }
    float view[16];
    float projection[16];
    float viewProj[16];
    camera->ViewMatrix(view);
    camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height), projection);
    Multiply(projection, view, viewProj);

    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjLocation, 1, GL_FALSE, viewProj);
    const Vector3 light = Vector3{0.35f, 0.85f, -0.4f}.Normalized();
    glUniform3f(_lightLocation, light.x, light.y, light.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // the view mirrors z (the scene is left-handed), which flips winding
    glDisable(GL_BLEND);
    DrawBatches(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(true);
    glDepthMask(GL_TRUE);
    DrawOutlines(scene);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::AddOutlineOf(const Engine::Transform& node, const Engine::MeshOutline& outline) {
    const Engine::GameObject& object = node.Owner();
    if (!object.ActiveSelf()) {
        return;
    }
    const Color c = outline.GetColor();
    // Opaque, so the rim hides what lies behind it like the object does.
    const Color color{c.r, c.g, c.b, 1};
    for (const Engine::Visual* visual : object.GetComponents<Engine::Visual>()) {
        if (!visual->Enabled()) {
            continue;
        }
        const Vector3 scale = node.LossyScale();
        float world[16];
        Compose(node.Position(), node.Rotation(), scale, world);
        float shift[16];
        Compose(visual->Offset(), Quaternion::Identity(), Vector3::One(), shift);
        float model[16];
        Multiply(world, shift, model);
        // The same rim on every side, whatever the object's scale.
        const auto grow = [&](float size, float s) {
            return std::fabs(s) > 1e-6f ? size + 2 * outline.Width() / std::fabs(s) : size;
        };
        const Vector3 size = visual->Size();
        Add(static_cast<int>(visual->Shape()), model,
            Vector3{grow(size.x, scale.x), grow(size.y, scale.y), grow(size.z, scale.z)}, color, true,
            MeshDetail::Coarse);
    }
}

void SceneRenderer::DrawOutlines(const Engine::Scene& scene) {
    for (Batch& batch : _batches) {
        batch.instances.clear();
    }
    bool any = false;
    for (const auto& object : scene.Objects()) {
        const auto* outline = object->GetComponent<Engine::MeshOutline>();
        if (outline != nullptr && outline->IsActiveAndEnabled()) {
            AddOutlineOf(object->GetTransform(), *outline);
            any = true;
        }
    }
    if (!any) {
        return;
    }
    // Back faces of the grown shell lie behind the object everywhere but at its edge.
    glDisable(GL_BLEND);
    glCullFace(GL_FRONT);
    DrawBatches(false);
    glCullFace(GL_BACK);
}

} // namespace App
