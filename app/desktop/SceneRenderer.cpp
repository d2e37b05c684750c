/*
 * Draws a scene's shapes, figures, trails and particles with instanced unit meshes, and its
 * combined scenery from one merged buffer. Each frame Render sets up the camera and the view's
 * planes, Collect walks the objects and files instances into batches through Add, and
 * UpdateStaticCaches rebuilds the merged scenery if its set of batches has changed. Opaque shapes
 * are then drawn before blended ones, and outlines last, because they reuse the same instance
 * lists. Effects and trails keep state between frames, keyed by component address and dropped when
 * the component is no longer met. Initialize must succeed first; until then Render only clears the
 * window.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "app/desktop/FigurePose.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/ShapeMesh.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"

namespace App {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float TrailWidth = 0.08f;  // metres; thin enough to read as a tracer
// The same limit serves loose shapes in Collect and merged parts in BuildStaticCache, so a shape
// looks the same either way.
constexpr float CoarseBelow = 1.05f; // metres across: figures this narrow use the coarse meshes
// A figure of average height drawn shorter than this many pixels uses the tiny meshes.
constexpr float FigureLodMetres = 1.8f;
// Render turns this into a distance once a frame, which spares projecting each figure.
constexpr float FigureLodPixels = 60;

// Lit per vertex: the figures' meshes are fine enough that a smooth shape reads the same as lit per
// pixel, flat faces are lit exactly alike, and software GL then fills each pixel with a plain colour.
const char* const ShadeFunction = R"(
uniform vec3 uLight;
vec4 Shade(vec3 normal, vec4 color, float unlit) {
    vec3 n = normalize(normal);
    float sun = max(dot(n, uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = color.rgb * (0.30 + 0.25 * sky + 0.60 * sun);
    return vec4(mix(lit, color.rgb, unlit), color.a);
}
)";

// GLSL wants the version line ahead of all other code, so it is a piece of its own, put before the
// shared Shade function in both vertex shaders.
const char* const Version = "#version 330 core\n";

// The size comes apart from the matrix so that a capsule's caps can stay round: at 1 wide and 3
// high, each half moves (3 - 1) * 0.5 = 1 outward and the caps keep a scale of 1. Normals are
// divided by the size, as a stretched surface needs, and the floor of 1e-4 keeps a flat shape from
// dividing by zero. The fourth size component carries the unlit switch.
const char* const VertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aSide;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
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
    vColor = Shade(mat3(iModel) * n, iColor, iSize.w);
}
)";

const char* const FragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The merged scenery: vertices already in world space, each with its colour and lighting switch.
const char* const StaticVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aUnlit;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vColor = Shade(aNormal, aColor, aUnlit);
}
)";

// Column-major T * R * S.
void Compose(Vector3 position, Quaternion q, Vector3 scale, float m[16]) {
    // Takes a unit quaternion: the terms below are not divided by its length. Element (row,
    // column) is at m[column * 4 + row], the layout OpenGL reads without transposing. Scaling
    // whole columns applies the scale before the rotation.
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

// Gives a * b, so b acts on a point first. The result must not share storage with either input,
// because entries are written while later ones still read both.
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

// Column-major matrix with the three given axes (scaled) centred at `mid`.
void Place(const Vector3 (&cols)[3], Vector3 mid, float m[16]) {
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

// A box stretched from a to b, `width` thick, for trail segments.
void Segment(Vector3 a, Vector3 b, float width, float m[16]) {
    // The ends must differ, since the direction is divided by the length; CollectTrail skips pairs
    // closer than 0.1 mm. For a vertical segment the cross product with up vanishes, so any
    // sideways axis is taken.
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
    Place(cols, mid, m);
}

// A unit shape stretched from a to b along its y axis, `width` across along `right` and `depth` through.
void Bone(Vector3 a, Vector3 b, float width, float depth, Vector3 right, float m[16]) {
    // The length has a floor, so joints that meet do not divide by zero.
    const Vector3 d = b - a;
    const float length = std::max(d.Magnitude(), 1e-4f);
    const Vector3 y = d / length;
    // Taking out the part of `right` that runs along the bone leaves an axis square to it, so the
    // shape does not shear. If the bone runs along `right` nothing is left, and another axis is
    // tried.
    Vector3 x = right - y * Vector3::Dot(right, y);
    if (x.SqrMagnitude() < 1e-6f) {
        x = Vector3::Cross(y, Vector3::Forward());
        if (x.SqrMagnitude() < 1e-6f) {
            x = Vector3::Right();
        }
    }
    x = x.Normalized();
    const Vector3 z = Vector3::Cross(x, y);
    const Vector3 mid = (a + b) * 0.5f;
    const Vector3 cols[3] = {x * width, y * length, z * depth};
    Place(cols, mid, m);
}

// The elbow of an arm from shoulder s reaching for t, bent toward `hint`; the reach stops short of a
// target too far away.
Vector3 Elbow(Vector3 s, Vector3 t, float upper, float fore, Vector3 hint) {
    // The law of cosines gives the angle at the shoulder. With both parts 0.3 long and the target
    // 0.4 away, cosA is 0.16 / 0.24 = 0.667, so the elbow lies 0.2 along the line and 0.224 out to
    // the hinted side. Capping the distance at 0.999 of the full length keeps the triangle
    // possible.
    Vector3 toTarget = t - s;
    const float d = std::clamp(toTarget.Magnitude(), 1e-4f, (upper + fore) * 0.999f);
    const Vector3 dir = toTarget.Normalized();
    const float cosA = std::clamp((upper * upper + d * d - fore * fore) / (2 * upper * d), -1.0f, 1.0f);
    // Only the part of the hint square to the arm's line can bend it; a hint along the line leaves
    // none, and up is used instead.
    Vector3 h = hint - dir * Vector3::Dot(hint, dir);
    h = h.SqrMagnitude() < 1e-8f ? Vector3::Up() : h.Normalized();
    return s + dir * (upper * cosA) + h * (upper * std::sqrt(1 - cosA * cosA));
}

// A figure's own offset in its cycles, from where it lives in memory: stable for its life, different
// from its neighbours'.
float PhaseOf(const void* p) {
    // The low address bits hardly vary between aligned objects, so they are dropped. The product's
    // top ten bits, 0 to 1023, become a phase in [0, 1), and neighbouring addresses land far
    // apart.
    const auto bits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p) >> 4);
    return static_cast<float>((bits * 2654435761u) >> 22) / 1024.0f;
}

// The first active and enabled camera in scene order wins. Without one, Render clears to its own
// background and draws no shapes.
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

// The GL context must still be current here. An uninitialised renderer makes no GL calls, and
// scenery that was never merged has zero names, which GL ignores when deleting.
SceneRenderer::~SceneRenderer() {
    if (!_ready) {
        return;
    }
    for (Batch& batch : _batches) {
        glDeleteVertexArrays(1, &batch.vao);
        glDeleteBuffers(1, &batch.instanceVbo);
    }
    glDeleteVertexArrays(1, &_static.vao);
    glDeleteBuffers(1, &_static.vbo);
    glDeleteBuffers(1, &_static.ibo);
    glDeleteBuffers(MeshCount, _meshVbo.data());
    glDeleteBuffers(MeshCount, _meshIbo.data());
    glDeleteProgram(_program);
    glDeleteProgram(_staticProgram);
}

// Needs a current GL context. A failed link returns before _ready is set, so Render then stops
// after clearing.
bool SceneRenderer::Initialize(std::string& error) {
    _program = LinkProgram({Version, ShadeFunction, VertexShader}, {FragmentShader}, error);
    if (_program == 0) {
        return false;
    }
    _staticProgram = LinkProgram({Version, ShadeFunction, StaticVertexShader}, {FragmentShader}, error);
    if (_staticProgram == 0) {
        return false;
    }
    // Uniform locations belong to one program, hence a pair for each.
    _viewProjLocation = glGetUniformLocation(_program, "uViewProj");
    _lightLocation = glGetUniformLocation(_program, "uLight");
    _staticViewProjLocation = glGetUniformLocation(_staticProgram, "uViewProj");
    _staticLightLocation = glGetUniformLocation(_staticProgram, "uLight");
    // A mesh's index is shape * MeshDetailCount + detail, and Add and BuildStaticCache compute the
    // same, so the three must change together. These copies stay in memory because merging the
    // scenery reads their vertices.
    for (int mesh = 0; mesh < MeshCount; ++mesh) {
        _unitMeshes[static_cast<size_t>(mesh)] =
            ShapeMesh::Build(static_cast<Engine::VisualShape>(mesh / MeshDetailCount),
                             static_cast<MeshDetail>(mesh % MeshDetailCount));
    }

    glGenBuffers(MeshCount, _meshVbo.data());
    glGenBuffers(MeshCount, _meshIbo.data());
    for (int mesh_ = 0; mesh_ < MeshCount; ++mesh_) {
        const int shape = mesh_ / MeshDetailCount;
        const ShapeMesh mesh = ShapeMesh::Build(static_cast<Engine::VisualShape>(shape),
                                                static_cast<MeshDetail>(mesh_ % MeshDetailCount));
        glBindBuffer(GL_ARRAY_BUFFER, _meshVbo[mesh_]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // Each mesh has two batches, opaque at mesh * 2 and blended right after it, sharing the
        // mesh's buffers but holding separate instances.
        for (int transparent = 0; transparent < 2; ++transparent) {
            Batch& batch = _batches[mesh_ * 2 + transparent];
            batch.indexCount = static_cast<int>(mesh.indices.size());
            batch.transparent = transparent != 0;
            glGenVertexArrays(1, &batch.vao);
            glGenBuffers(1, &batch.instanceVbo);
            glBindVertexArray(batch.vao);
            glBindBuffer(GL_ARRAY_BUFFER, _meshVbo[mesh_]);
            // The vertex array records the index buffer binding, so this must follow the binding
            // of the batch's array, and it is needed for both batches. The indices themselves are
            // uploaded once, with the opaque one; they are 16-bit, hence two bytes each.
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
            // The six vec4s are the matrix's four columns at locations 3 to 6, then size at 7 and
            // colour at 8. Instance must stay tightly packed floats in that order. The divisor of
            // 1 moves them on once per instance instead of once per vertex.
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
    // Set only when every buffer exists, as the destructor and Render both rely on it.
    _ready = true;
    return true;
}

// The effect and trail states are keyed by address, so clearing them keeps a new scene's objects
// from inheriting an old one's. The merged scenery needs no clearing here: its key is compared
// every frame.
void SceneRenderer::Reset() {
    _bursts.Clear();
    _effects.clear();
    _trails.clear();
}

// Files one instance under its mesh and its opacity. Alpha up to 0.003 is dropped as invisible,
// 0.999 and above is opaque, and what lies between goes to the blended batch: 0.7 lands at mesh *
// 2 + 1.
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

// Builds a body from simple shapes in the figure's own frame, upright with the feet near the
// origin. Joints are worked out from the pelvis upward and outward, then tipped as a whole, and
// emit takes each shape into the world. The motion read from the animator decides the pose;
// without an animator the motion keeps its defaults.
void SceneRenderer::AddFigure(const Engine::FigureLook& look, const Engine::Animator* animator,
                              const Engine::AimRig* rig, const Engine::Transform& t, MeshDetail detail) {
    const Engine::FigureStyle& style = look.Style();
    FigureMotion motion;
    motion.kind = style.kind;
    motion.phase = PhaseOf(&look);
    if (animator != nullptr) {
        motion.state = animator->CurrentState();
        motion.time = static_cast<float>(animator->TimeInState());
        motion.runType = animator->GetInteger("RunType");
        motion.deathType = animator->GetInteger("DeathType");
        motion.shootType = animator->GetInteger("ShootType");
        motion.throwType = animator->GetBool("ThrowType");
    }
    const FigurePose pose = PoseOf(motion);

    float world[16];
    Compose(t.Position(), t.Rotation(), t.LossyScale(), world);
    // Most parts carry their measures in the local matrix and pass a size of one; the rifle passes
    // its real size.
    const auto emit = [&](Engine::VisualShape shape, const float local[16], Vector3 size, Color color) {
        float model[16];
        Multiply(world, local, model);
        // A box is the same mesh at every detail: one batch for all of them saves a draw.
        Add(static_cast<int>(shape), model, size, color, false,
            shape == Engine::VisualShape::Box ? MeshDetail::Coarse : detail);
    };

    // Measures of an average body of this height, stretched by the style.
    const float h = style.height;
    // At height 1.8 and girth 1 the shoulders are 0.45 wide, the torso 0.558 long and each half of
    // a leg 0.441. Limbs widen with the root of the girth, so a girth of 1.44 gives shoulders 44%
    // broader but arms and legs only 20% thicker.
    const float shoulderWidth = 0.25f * h * style.girth;
    const float hipWidth = 0.17f * h * style.girth;
    const float torsoLength = 0.31f * h;
    const float upperArm = 0.17f * h * style.armLength;
    const float foreArm = 0.16f * h * style.armLength;
    const float thigh = 0.245f * h;
    const float shin = 0.245f * h;
    const float armWidth = 0.055f * h * std::sqrt(style.girth);
    const float legWidth = 0.07f * h * std::sqrt(style.girth);
    const float headSize = 0.13f * h * style.head;

    // The whole body tips about a point just above the feet, so a fall ends lying on the ground.
    const Quaternion tip = Quaternion::Euler(pose.tip, 0, 0);
    const Vector3 pivot{0, 0.06f * h, 0};
    // Code below places joints as if the body stood upright. The tip must be applied once, here
    // and in bone, to positions and to the side axis alike, or parts would come apart in a fall.
    const auto tipped = [&](Vector3 v) { return pivot + tip * (v - pivot); };
    const auto bone = [&](Engine::VisualShape shape, Vector3 a, Vector3 b, float width, float depth,
                          Vector3 right, Color color) {
        float local[16];
        Bone(tipped(a), tipped(b), width, depth, tip * right, local);
        emit(shape, local, Vector3::One(), color);
    };

    const Vector3 down{0, -1, 0};
    // The legs and the small gap add up to half the height, 0.245 + 0.245 + 0.01, so a figure 1.8
    // tall has its pelvis at 0.9. Drop and bob are fractions of the height too.
    const Vector3 pelvis{0, thigh + shin + 0.01f * h - pose.drop * h + pose.bob * h, 0};
    const Quaternion body = Quaternion::Euler(pose.lean, pose.twist, -pose.roll);
    const Vector3 right = body * Vector3::Right();
    const Vector3 neck = pelvis + body * Vector3{0, torsoLength, 0};
    // The torso starts a little below the pelvis so that it overlaps the hips and no gap opens
    // when the body leans.
    bone(Engine::VisualShape::Capsule, pelvis - body * Vector3{0, 0.04f * h, 0}, neck, shoulderWidth,
         shoulderWidth * 0.6f, right, style.shirt);
    // Hips in the trousers' colour, turned only a little with the chest.
    const Quaternion hips = Quaternion::Euler(0, pose.twist * 0.3f, 0);
    const Vector3 hipRight = hips * Vector3::Right();
    bone(Engine::VisualShape::Box, pelvis - Vector3{0, 0.06f * h, 0}, pelvis + Vector3{0, 0.05f * h, 0},
         hipWidth * 1.25f, hipWidth * 0.8f, hipRight, style.trousers);

    // The head's pitch comes on top of the chest's turn, so it follows the body's lean.
    const Quaternion headTurn = body * Quaternion::Euler(pose.headPitch, 0, 0);
    const Vector3 head = neck + headTurn * Vector3{0, 0.55f * headSize + 0.02f * h, 0.05f * headSize};
    {
        float local[16];
        Compose(tipped(head), tip * headTurn, Vector3{headSize, headSize * 1.12f, headSize}, local);
        emit(Engine::VisualShape::Sphere, local, Vector3::One(), style.skin);
    }
    if (style.cap) {
        float local[16];
        // Slightly wider than the head, so the skin does not show through the cap's side.
        Compose(tipped(head + headTurn * Vector3{0, 0.42f * headSize, 0.05f * headSize}), tip * headTurn,
                Vector3{headSize * 1.08f, headSize * 0.35f, headSize * 1.15f}, local);
        emit(Engine::VisualShape::Cylinder, local, Vector3::One(), style.capColor);
    }
    if (style.horns) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 root = head + headTurn * Vector3{side * 0.35f * headSize, 0.3f * headSize, 0};
            const Vector3 end =
                head + headTurn * Vector3{side * 0.75f * headSize, 0.85f * headSize, 0.1f * headSize};
            bone(Engine::VisualShape::Box, root, end, 0.12f * headSize, 0.12f * headSize, right,
                 Color::Hex(0xe8dcc0));
        }
    }

    // Legs from the hips, each swinging and bending at the knee.
    const LimbPose* legs[2] = {&pose.legLeft, &pose.legRight};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const LimbPose& leg = *legs[i];
        // Hips and knees hang from hipRight and not from the chest, so twisting the body to aim
        // does not swing the legs around.
        const Vector3 hip = pelvis + hipRight * (side * hipWidth * 0.45f) - Vector3{0, 0.03f * h, 0};
        const Vector3 knee =
            hip + hips * (Quaternion::Euler(-leg.swing, 0, side * leg.spread) * down) * thigh;
        // The knee folds the shin back: with a swing of 30 and a bend of 40 the shin points at -10
        // degrees, behind the knee. Arms add the bend instead, since elbows fold forward.
        const Vector3 foot =
            knee + hips * (Quaternion::Euler(-(leg.swing - leg.bend), 0, side * leg.spread) * down) * shin;
        bone(Engine::VisualShape::Box, hip, knee, legWidth, legWidth, hipRight, style.trousers);
        bone(Engine::VisualShape::Box, knee, foot, legWidth * 0.85f, legWidth * 0.85f, hipRight,
             style.trousers);
    }

    // Arms from the shoulders: posed by angle, or, for a figure holding a rifle, reaching for its grips.
    Vector3 grips[2]{};
    bool holds = false;
    // Collect skips a visual held by a figure, so the rifle is drawn here, where recoil and aim
    // can move it. An inactive one is not drawn, and the arms go back to the pose's angles.
    if (const Engine::Visual* held = look.Held(); held != nullptr && held->Owner().ActiveInHierarchy()) {
        const Engine::Transform& rifle = held->GetTransform();
        Quaternion rotation = rifle.Rotation();
        // The rig turns the rifle onto the aim as strongly as it is blended in.
        if (rig != nullptr && rig->Target() != nullptr && rig->Weight() > 0) {
            const Vector3 toTarget = rig->Target()->Position() - rifle.Position();
            if (toTarget.SqrMagnitude() > 1e-4f) {
                // The turn from the barrel's present direction to the target is blended from none
                // at all: 40 degrees off at weight 0.5 turns the rifle by 20. It multiplies from
                // the left because it is a turn in world space. A target within a centimetre gives
                // no usable direction and is skipped.
                const Quaternion aim = Quaternion::FromToRotation(rotation * Vector3::Forward(), toTarget);
                rotation = Quaternion::Slerp(Quaternion::Identity(), aim, rig->Weight()) * rotation;
            }
        }
        // The rifle's transform is in the world, while joints and emit work in the figure's frame.
        // Recoil then pulls it back along its own barrel.
        const Quaternion toLocal = t.Rotation().Inverse();
        const Quaternion localRotation = toLocal * rotation;
        const Vector3 localPosition =
            t.InverseTransformPoint(rifle.Position()) - localRotation * Vector3::Forward() * pose.recoil;
        float local[16];
        Compose(tipped(localPosition), tip * localRotation, Vector3::One(), local);
        emit(Engine::VisualShape::Box, local, held->Size(), held->GetColor());
        grips[0] = localPosition + localRotation * Vector3{0, -0.04f, 0.2f}; // the left hand under the barrel
        grips[1] = localPosition + localRotation * Vector3{0, -0.04f, -0.18f}; // the right at the trigger
        holds = true;
    }
    const LimbPose* arms[2] = {&pose.armLeft, &pose.armRight};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vector3 shoulder = neck + body * Vector3{side * shoulderWidth * 0.5f, -0.03f * h, 0};
        Vector3 elbow;
        Vector3 hand;
        if (holds) {
            elbow = Elbow(shoulder, grips[i], upperArm, foreArm, body * Vector3{side * 0.6f, -1, -0.2f});
            // The forearm keeps its length, so when a grip is out of reach the hand stops short of
            // it and the arm does not stretch.
            hand = elbow + (grips[i] - elbow).Normalized() * foreArm;
        } else {
            const LimbPose& arm = *arms[i];
            elbow = shoulder + body * (Quaternion::Euler(-arm.swing, 0, side * arm.spread) * down) * upperArm;
            hand = elbow +
                   body * (Quaternion::Euler(-(arm.swing + arm.bend), 0, side * arm.spread) * down) * foreArm;
        }
        // The torn sleeve bares the left upper arm; forearms are drawn in skin colour for every
        // figure.
        const bool bareUpper = style.tornSleeve && i == 0;
        bone(Engine::VisualShape::Box, shoulder, elbow, armWidth, armWidth, right,
             bareUpper ? style.skin : style.shirt);
        bone(Engine::VisualShape::Box, elbow, hand, armWidth * 0.85f, armWidth * 0.85f, right, style.skin);
    }
}

// Compares the effect's play count with the one last seen, so a burst is spawned once per change,
// however many plays fell between two frames. The count is stored before the live check: a play
// made while the object was inactive is used up, not shown late.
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

// Keeps the recent positions of a moving object and redraws them as box segments each frame.
void SceneRenderer::CollectTrail(Engine::TrailRenderer& trail, double now) {
    TrailState& state = _trails[&trail];
    state.seen = true;
    // A clear or a switch-off forgets the points; otherwise a reused object would draw a streak
    // from its old place to its new one.
    if (state.clears != trail.ClearCount() || !trail.IsActiveAndEnabled()) {
        state.clears = trail.ClearCount();
        state.points.clear();
    }
    if (!trail.IsActiveAndEnabled()) {
        return;
    }
    const Vector3 position = trail.GetTransform().Position();
    // A point is added only after a move of more than a millimetre, so an object at rest does not
    // pile up points.
    if (state.points.empty() || (state.points.back().first - position).SqrMagnitude() > 1e-6f) {
        state.points.emplace_back(position, now);
    }
    size_t drop = 0;
    // Points are in time order, so the expired ones are at the front. The newest is kept whatever
    // its age, which leaves a start for the next segment.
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
        // Segments grow stronger toward the object: with four points the three fades are 0.25, 0.5
        // and 0.75, giving 0.45, 0.6 and 0.75 of the trail's alpha.
        const float fade = static_cast<float>(i + 1) / static_cast<float>(state.points.size());
        Add(static_cast<int>(Engine::VisualShape::Box), m, Vector3::One(),
            {base.r, base.g, base.b, base.a * (0.3f + 0.6f * fade)}, true, MeshDetail::Coarse);
    }
}

// The first cast that holds decides, so a class that fits two roles takes the earlier one. A new
// drawable kind needs a role here and a case in Collect.
SceneRenderer::Role SceneRenderer::RoleOf(const Engine::Component& component) {
    return _roles.Of(component, [](const Engine::Component& c) {
        // The casts are asked in the order the look is read.
        Role role = Role::Other;
        if (dynamic_cast<const Engine::Visual*>(&c) != nullptr) {
            role = Role::Visual;
        } else if (dynamic_cast<const Engine::FigureLook*>(&c) != nullptr) {
            role = Role::Look;
        } else if (dynamic_cast<const Engine::Animator*>(&c) != nullptr) {
            role = Role::Animator;
        } else if (dynamic_cast<const Engine::AimRig*>(&c) != nullptr) {
            role = Role::Rig;
        } else if (dynamic_cast<const Engine::StaticBatch*>(&c) != nullptr) {
            role = Role::Batch;
        } else if (dynamic_cast<const Engine::ParticleEffect*>(&c) != nullptr) {
            role = Role::Effect;
        } else if (dynamic_cast<const Engine::TrailRenderer*>(&c) != nullptr) {
            role = Role::Trail;
        } else if (dynamic_cast<const Engine::MeshOutline*>(&c) != nullptr) {
            role = Role::Outline;
        }
        return role;
    });
}

// Tests a sphere against the six planes. Their normals have unit length, so the sum is a distance
// in world units, and a sphere is rejected once it lies wholly behind one plane. Near a corner an
// unseen sphere may pass, which costs a little drawing but hides nothing. With no view set up all
// spheres pass.
bool SceneRenderer::InView(Vector3 centre, float radius) const {
    if (!_cull) {
        return true;
    }
    for (const auto& plane : _frustum) {
        if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius) {
            return false;
        }
    }
    return true;
}

// Makes one pass over the scene and files everything to be drawn. It also advances effects, trails
// and bursts, so it is meant to run once a frame.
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
        Engine::Visual* visual = nullptr;
        const Engine::FigureLook* look = nullptr;
        const Engine::Animator* animator = nullptr;
        const Engine::AimRig* rig = nullptr;
        const Engine::MeshOutline* outline = nullptr; // the first, as GetComponent finds it
        // The components are gathered before anything is drawn, because a figure needs its look,
        // animator and rig together and they may come in any order.
        for (const auto& component : object->Components()) {
            Engine::Component* c = component.get();
            // The role says which cast holds, so each static_cast below is exact.
            switch (RoleOf(*c)) {
            case Role::Visual:
                visual = static_cast<Engine::Visual*>(c);
                break;
            case Role::Look:
                look = static_cast<const Engine::FigureLook*>(c);
                break;
            case Role::Animator:
                animator = static_cast<const Engine::Animator*>(c);
                break;
            case Role::Rig:
                rig = static_cast<const Engine::AimRig*>(c);
                break;
            case Role::Batch:
                if (auto* batch = static_cast<Engine::StaticBatch*>(c); live && batch->IsCombined()) {
                    _liveBatches.push_back(batch);
                }
                break;
            case Role::Effect: {
                auto* effect = static_cast<Engine::ParticleEffect*>(c);
                // Effects on inactive objects are visited as well, with live false, so that their
                // stored play counts stay current.
                CollectEffect(*effect, live && effect->Enabled());
                break;
            }
            case Role::Trail:
                CollectTrail(*static_cast<Engine::TrailRenderer*>(c), now);
                break;
            case Role::Outline:
                outline = outline != nullptr ? outline : static_cast<const Engine::MeshOutline*>(c);
                break;
            case Role::Other:
                break;
            }
        }
        // Taken before the skips below, so an object gets its rim even when its own visual is
        // merged into the scenery.
        if (outline != nullptr && outline->IsActiveAndEnabled()) {
            _outlined.emplace_back(&object->GetTransform(), outline);
        }
        // Merged visuals are drawn from the static buffer and held ones by AddFigure; letting them
        // through would draw them twice. A figure also needs a visual on its object, since this
        // check comes before its look is used.
        if (visual == nullptr || !live || !visual->Enabled() || visual->Combined() ||
            visual->HeldByFigure()) {
            continue;
        }
        const Engine::Transform& t = object->GetTransform();
        const Vector3 scale = t.LossyScale();
        const Vector3 size = visual->Size();
        // The largest axis of the scale bounds the shape in every direction, however it is turned.
        const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        if (look != nullptr) {
            // A figure, fallen, reaching or holding its rifle out, stays well within 1.5 heights of its feet.
            if (!InView(t.Position(), 1.5f * look->Style().height * grow)) {
                continue;
            }
        } else {
            // The unit shapes fit a box of the visual's size (a capsule is never shorter than it is wide).
            const Vector3 extent{std::fabs(size.x), std::max(std::fabs(size.y), std::fabs(size.x)),
                                 std::fabs(size.z)};
            // Half the box's diagonal reaches its corners: 1 by 2 by 2 has a diagonal of 3 and a
            // radius of 1.5. The offset is added because the sphere is centred on the transform.
            if (!InView(t.Position(), (extent.Magnitude() * 0.5f + visual->Offset().Magnitude()) * grow)) {
                continue;
            }
        }
        // Height does not count: a pole 0.2 across and 6 high is still coarse, as its roundness
        // shows only in its width.
        const MeshDetail detail =
            std::max(std::fabs(size.x * scale.x), std::fabs(size.z * scale.z)) < CoarseBelow
                ? MeshDetail::Coarse
                : MeshDetail::Fine;
        if (look != nullptr) {
            // A figure a few dozen pixels tall reads as well with the tiniest round parts.
            const bool far =
                (t.Position() - _cameraPosition).SqrMagnitude() > _figureLodDistance * _figureLodDistance;
            AddFigure(*look, animator, rig, t, far ? MeshDetail::Tiny : MeshDetail::Coarse);
            continue;
        }
        float world[16];
        Compose(t.Position(), t.Rotation(), scale, world);
        const Vector3 o = visual->Offset();
        const int shape = static_cast<int>(visual->Shape());
        // Most of the work for an offset is a matrix product, so it is skipped when there is none.
        // The shift goes to the right of world, so the offset is turned and scaled with the
        // object.
        if (o == Vector3::Zero()) {
            Add(shape, world, size, visual->GetColor(), visual->Unlit(), detail);
        } else {
            float shift[16];
            Compose(o, Quaternion::Identity(), Vector3::One(), shift);
            float model[16];
            Multiply(world, shift, model);
            Add(shape, model, size, visual->GetColor(), visual->Unlit(), detail);
        }
    }
    // What was not met in this pass has left the scene. Dropping it bounds the maps and keeps a
    // later component at the same address from taking over old counts or points.
    std::erase_if(_effects, [](const auto& entry) { return !entry.second.seen; });
    std::erase_if(_trails, [](const auto& entry) { return !entry.second.seen; });

    // Runs after the effects are collected, so a burst spawned this frame is already moved one
    // step. With no time passed the particles stay where they are and are still drawn.
    _bursts.Update(scene.GetTime().DeltaTime());
    for (const ParticleBursts::Particle& p : _bursts.Particles()) {
        if (!InView(p.position, p.size)) {
            continue;
        }
        float m[16];
        Compose(p.position, Quaternion::Identity(), Vector3::One(), m);
        Add(static_cast<int>(p.shape), m, Vector3{p.size, p.size, p.size}, ParticleBursts::CurrentColor(p),
            p.unlit, MeshDetail::Tiny);
    }
}

// The key pairs each live batch with its combine id, so both a different set and a new merge of
// the same batch are noticed. Sorting makes the order in the scene irrelevant.
void SceneRenderer::UpdateStaticCaches() {
    _liveKey.clear();
    for (const Engine::StaticBatch* batch : _liveBatches) {
        _liveKey.emplace_back(batch, batch->CombineId());
    }
    std::sort(_liveKey.begin(), _liveKey.end());
    // Built again only when a batch is merged anew, comes or goes (a chapter's scenery and tower).
    if (_liveKey == _static.key) {
        return;
    }
    // Remembers the draws of the last frame before the first merge, for the single log line in
    // Render; a negative value means none has been recorded.
    if (_drawsBeforeMerge < 0 && !_liveKey.empty()) {
        _drawsBeforeMerge = _lastDrawCalls;
    }
    BuildStaticCache();
    _static.key = _liveKey;
}

// Bakes the parts of all live batches into one vertex and one index buffer. The material is the
// outer loop, so each material's indices form one unbroken range and take a single draw. With no
// batches the ranges all come out empty.
void SceneRenderer::BuildStaticCache() {
    StaticCache& cache = _static;
    constexpr int Floats = 11; // position, normal, colour, unlit
    _mergeVertices.clear();
    _mergeIndices.clear();
    for (int material = 0; material < Engine::StaticBatch::MaterialCount; ++material) {
        const auto first = static_cast<int>(_mergeIndices.size());
        for (const auto& [batch, combineId] : _liveKey) {
            for (const Engine::StaticBatch::Part& part : batch->Parts()) {
                if (static_cast<int>(Engine::StaticBatch::MaterialOf(part)) != material) {
                    continue;
                }
                // Cut as finely as the shape would be drawn on its own.
                const bool narrow = std::max(std::fabs(part.size.x * part.scale.x),
                                             std::fabs(part.size.z * part.scale.z)) < CoarseBelow;
                const MeshDetail detail = narrow ? MeshDetail::Coarse : MeshDetail::Fine;
                const ShapeMesh& mesh = _unitMeshes[static_cast<size_t>(
                    static_cast<int>(part.shape) * MeshDetailCount + static_cast<int>(detail))];
                // The number of vertices already written shifts the mesh's own indices: after 22
                // floats, at 11 a vertex, the next part starts at 2. The sums are 32-bit because
                // merged scenery can pass the 65535 that the unit meshes' indices allow.
                const auto base = static_cast<uint32_t>(_mergeVertices.size() / Floats);
                const Vector3 size{std::max(std::fabs(part.size.x), 1e-4f),
                                   std::max(std::fabs(part.size.y), 1e-4f),
                                   std::max(std::fabs(part.size.z), 1e-4f)};
                for (const MeshVertex& v : mesh.vertices) {
                    const Vector3 p{v.position[0], v.position[1], v.position[2]};
                    const Vector3 n{v.normal[0], v.normal[1], v.normal[2]};
                    Vector3 local;
                    Vector3 normal;
                    // As the instanced shader does: a capsule's caps keep their diameter.
                    if (std::fabs(v.side) > 0.5f) {
                        const Vector3 cap{size.x, size.x, size.z};
                        local = Vector3::Scale(p, cap) +
                                Vector3{0, v.side * std::max(size.y - size.x, 0.0f) * 0.5f, 0};
                        normal = {n.x / cap.x, n.y / cap.y, n.z / cap.z};
                    } else {
                        local = Vector3::Scale(p, part.size);
                        normal = {n.x / size.x, n.y / size.y, n.z / size.z};
                    }
                    // Offset, then scale, then rotation, then position: the same order as the
                    // matrices in Collect, so merging does not shift a part.
                    const Vector3 world =
                        part.position + part.rotation * Vector3::Scale(part.scale, local + part.offset);
                    // Normals are divided by the scale where positions are multiplied, or a
                    // stretched slope would be lit at the wrong angle. The floor keeps a flattened
                    // axis from dividing by zero.
                    const Vector3 scaled{normal.x / std::max(std::fabs(part.scale.x), 1e-4f),
                                         normal.y / std::max(std::fabs(part.scale.y), 1e-4f),
                                         normal.z / std::max(std::fabs(part.scale.z), 1e-4f)};
                    const Vector3 worldNormal = (part.rotation * scaled).Normalized();
                    const float values[Floats] = {world.x,
                                                  world.y,
                                                  world.z,
                                                  worldNormal.x,
                                                  worldNormal.y,
                                                  worldNormal.z,
                                                  part.color.r,
                                                  part.color.g,
                                                  part.color.b,
                                                  part.color.a,
                                                  part.unlit ? 1.0f : 0.0f};
                    _mergeVertices.insert(_mergeVertices.end(), values, values + Floats);
                }
                for (const uint16_t index : mesh.indices) {
                    _mergeIndices.push_back(base + index);
                }
            }
        }
        // Stored as first index and count, which DrawStatic turns into a byte offset.
        cache.ranges[static_cast<size_t>(material)] = {first, static_cast<int>(_mergeIndices.size()) - first};
    }
    // The GL objects are made at the first merge and refilled by later ones.
    if (cache.vao == 0) {
        glGenVertexArrays(1, &cache.vao);
        glGenBuffers(1, &cache.vbo);
        glGenBuffers(1, &cache.ibo);
    }
    glBindVertexArray(cache.vao);
    glBindBuffer(GL_ARRAY_BUFFER, cache.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mergeVertices.size() * sizeof(float)),
                 _mergeVertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cache.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mergeIndices.size() * sizeof(uint32_t)),
                 _mergeIndices.data(), GL_STATIC_DRAW);
    const GLsizei stride = Floats * sizeof(float);
    glEnableVertexAttribArray(0);
    // The offsets of 0, 3, 6 and 10 floats must match the order of `values` above and the
    // locations in the static vertex shader.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glBindVertexArray(0);
}

// Draws the opaque or the blended materials, one call for each range that is not empty. The caller
// must have the static program in use.
void SceneRenderer::DrawStatic(bool transparent) {
    {
        const StaticCache& cache = _static;
        for (int material = 0; material < Engine::StaticBatch::MaterialCount; ++material) {
            const auto m = static_cast<Engine::StaticBatch::Material>(material);
            const bool blended = m == Engine::StaticBatch::Material::LitBlended ||
                                 m == Engine::StaticBatch::Material::UnlitBlended;
            // The range counts indices while GL wants bytes: a range starting at index 300 begins
            // at byte 1200.
            const auto [first, count] = cache.ranges[static_cast<size_t>(material)];
            if (blended != transparent || count == 0) {
                continue;
            }
            glBindVertexArray(cache.vao);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
            ++_drawCalls;
        }
    }
}

// Uploads and draws each batch of the asked kind that has instances. Blending and depth state, and
// the instanced program, are the caller's to set.
void SceneRenderer::DrawBatches(bool transparent) {
    for (Batch& batch : _batches) {
        if (batch.transparent != transparent || batch.instances.empty()) {
            continue;
        }
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.instanceVbo);
        const auto bytes = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance));
        // When 100 instances overflow the buffer it is remade for 200, so small rises in later
        // frames do not allocate again.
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

// Clears the window and draws one frame of the scene. The passes share GL state and the batches'
// lists, so their order matters.
void SceneRenderer::Render(Engine::Scene& scene, int width, int height) {
    _drawCalls = 0;
    _instances = 0;
    const Engine::Camera* camera = FindCamera(scene);
    const Color background = camera != nullptr ? camera->Background() : Color::Hex(0x1A1F24);
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1);
    glClearDepth(1);
    // Clearing obeys the depth mask, so writes must be on or the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_ready) {
        return;
    }
    // Clearing the lists keeps their memory, so steady frames do not allocate.
    for (Batch& batch : _batches) {
        batch.instances.clear();
    }
    _liveBatches.clear();
    _outlined.clear();
    _cameraPosition = camera != nullptr ? camera->GetTransform().Position() : Vector3{};
    _figureLodDistance = 1e9f;
    if (camera != nullptr && height > 0) {
        const float focal = 1.0f / std::tan(camera->FieldOfView() * Engine::Mathf::Deg2Rad * 0.5f);
        // With a 60 degree view and 720 pixels of height, focal is 1.732 and the limit is 1.8 *
        // 1.732 * 360 / 60, about 18.7 metres. A wider view or a smaller window brings it nearer.
        _figureLodDistance = FigureLodMetres * focal * static_cast<float>(height) * 0.5f / FigureLodPixels;
    }
    float viewProj[16];
    // Also tells whether viewProj holds anything; the early return below depends on it.
    _cull = camera != nullptr && width > 0 && height > 0;
    if (_cull) {
        float view[16];
        float projection[16];
        camera->ViewMatrix(view);
        camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height), projection);
        Multiply(projection, view, viewProj);
        // The planes of the view from the rows of the matrix: clip space keeps -w <= x, y, z <= w.
        for (int axis = 0; axis < 3; ++axis) {
            for (int sign = 0; sign < 2; ++sign) {
                auto& plane = _frustum[static_cast<size_t>(axis * 2 + sign)];
                for (int c = 0; c < 4; ++c) {
                    const float row = viewProj[c * 4 + axis];
                    // The left plane, for one, is the w row plus the x row: x >= -w means w + x >=
                    // 0.
                    plane[static_cast<size_t>(c)] = viewProj[c * 4 + 3] + (sign == 0 ? row : -row);
                }
                // Dividing by the normal's length makes the plane give true distances, which
                // InView compares with radii.
                const float length =
                    std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
                if (length > 0) {
                    for (float& v : plane) {
                        v /= length;
                    }
                }
            }
        }
    }
    // Runs even when nothing can be drawn, so bursts, trails and play counts keep pace with the
    // scene. The scenery check follows it because it needs the batches collected here.
    Collect(scene);
    UpdateStaticCaches();
    if (!_cull) {
        return;
    }

    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjLocation, 1, GL_FALSE, viewProj);
    const Vector3 light = Vector3{0.35f, 0.85f, -0.4f}.Normalized();
    glUniform3f(_lightLocation, light.x, light.y, light.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // the view mirrors z (the scene is left-handed), which flips winding
    glDisable(GL_BLEND);
    // Solid shapes go first and write depth. The blended ones are then tested against them but
    // write none, so they do not cut holes in each other.
    DrawBatches(false);
    const bool anyStatic = !_static.key.empty();
    if (anyStatic) {
        glUseProgram(_staticProgram);
        glUniformMatrix4fv(_staticViewProjLocation, 1, GL_FALSE, viewProj);
        glUniform3f(_staticLightLocation, light.x, light.y, light.z);
        DrawStatic(false);
        // DrawBatches needs the instanced program again. Each program keeps its own uniforms, so
        // the second static pass below does not set them anew.
        glUseProgram(_program);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(true);
    if (anyStatic) {
        glUseProgram(_staticProgram);
        DrawStatic(true);
    }
    // Outlines are opaque and need depth writes, and so does the next frame's clear.
    glDepthMask(GL_TRUE);
    DrawOutlines();
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    glFlush();
    _lastDrawCalls = _drawCalls;
    // Reported once, in the first frame that has both numbers.
    if (_drawsBeforeMerge >= 0 && !_mergeReported) {
        _mergeReported = true;
        Engine::Log::Current().Infof("Renderer: the merged scenery takes a frame from {} draws to {}",
                                     _drawsBeforeMerge, _drawCalls);
    }
}

// Adds a larger, unlit copy of each enabled visual on the object. Its alpha of 1 puts it in the
// opaque batches, the only ones DrawOutlines draws.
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
            // The model's scale multiplies the size later, so the width is divided by it first.
            // Size 1 at scale 2 with width 0.03 gives 1.03, which is 2.06 in the world: 0.03 more
            // on each side. A scale near zero is left without a rim, avoiding the division.
            return std::fabs(s) > 1e-6f ? size + 2 * outline.Width() / std::fabs(s) : size;
        };
        const Vector3 size = visual->Size();
        Add(static_cast<int>(visual->Shape()), model,
            Vector3{grow(size.x, scale.x), grow(size.y, scale.y), grow(size.z, scale.z)}, color, true,
            MeshDetail::Coarse);
    }
}

void SceneRenderer::DrawOutlines() {
    if (_outlined.empty()) {
        return;
    }
    // The scene's instances are already drawn by now; left in, they would be drawn again with
    // their front faces culled.
    for (Batch& batch : _batches) {
        batch.instances.clear();
    }
    for (const auto& [node, outline] : _outlined) {
        AddOutlineOf(*node, *outline);
    }
    // Back faces of the grown shell lie behind the object everywhere but at its edge. The shells are
    // instanced shapes: their program, not the merged scenery's the pass before may have left on.
    glUseProgram(_program);
    glDisable(GL_BLEND);
    glCullFace(GL_FRONT);
    DrawBatches(false);
    // Render enables culling without naming a side, so the next frame depends on back faces being
    // restored here.
    glCullFace(GL_BACK);
}

} // namespace App
