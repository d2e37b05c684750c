#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ContactCells.h"
#include "platform/SpatialGrid.h"
#include "platform/Transform.h"

namespace Engine {

namespace {

// A collider's shape in world space, as queries and the contact search test it.
struct WorldShape {
    ColliderShape shape = ColliderShape::Sphere;
    Vector3 center;
    Vector3 axes[3]; // the object's right, up and forward in world space; up is the capsule's axis
    Vector3 half;    // box half extents
    float radius = 0;
    float halfSegment = 0; // capsule: half the length of the segment its end spheres sit on
    float bound = 0;       // radius of a sphere around center holding the whole shape
    float flat = 0;        // how far the shape reaches from center along the ground's x or z axis
};

// How many colliders the contact search's cells hold on average.
constexpr float CellShare = 1.0f;

float At(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The columns of the rotation's matrix: the object's right, up and forward.
void AxesOf(const Quaternion& q, Vector3 axes[3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    axes[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    axes[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    axes[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

// `position` receives the object's position, which the nearest search measures to.
WorldShape ComputeShape(const Collider& c, Vector3* position = nullptr) {
    const Transform& t = c.Owner().GetTransform();
    // Most colliders sit on root objects or in plain containers (the pools), where the world pose is the
    // local one.
    const bool root = t.WorldIsLocal();
    const Vector3 scale = Abs(root ? t.LocalScale() : t.LossyScale());
    WorldShape w;
    w.shape = c.Shape();
    const bool offset = c.Center() != Vector3::Zero();
    if (c.Shape() != ColliderShape::Sphere || offset) {
        AxesOf(root ? t.LocalRotation() : t.Rotation(), w.axes);
    }
    if (!offset || position != nullptr) {
        const Vector3 p = root ? t.LocalPosition() : t.Position();
        if (position != nullptr) {
            *position = p;
        }
        if (!offset) {
            w.center = p;
        }
    }
    if (offset && root) {
        const Vector3 local = Vector3::Scale(t.LocalScale(), c.Center());
        w.center = t.LocalPosition() + w.axes[0] * local.x + w.axes[1] * local.y + w.axes[2] * local.z;
    } else if (offset) {
        w.center = t.TransformPoint(c.Center());
    }
    switch (c.Shape()) {
    case ColliderShape::Sphere:
        w.radius = c.Radius() * std::max({scale.x, scale.y, scale.z});
        w.bound = w.radius;
        w.flat = w.radius;
        break;
    case ColliderShape::Capsule:
        w.radius = c.Radius() * std::max(scale.x, scale.z);
        w.halfSegment = std::max(0.0f, c.Height() * scale.y * 0.5f - w.radius);
        w.bound = w.halfSegment + w.radius;
        w.flat = w.halfSegment * std::max(std::fabs(w.axes[1].x), std::fabs(w.axes[1].z)) + w.radius;
        break;
    case ColliderShape::Box: {
        w.half = Vector3::Scale(Abs(c.Size()), scale) * 0.5f;
        w.bound = w.half.Magnitude();
        const Vector3 alongX{w.axes[0].x, w.axes[1].x, w.axes[2].x};
        const Vector3 alongZ{w.axes[0].z, w.axes[1].z, w.axes[2].z};
        w.flat = std::max(Vector3::Dot(w.half, Abs(alongX)), Vector3::Dot(w.half, Abs(alongZ)));
        break;
    }
    }
    return w;
}

// Whether two shapes fill the same space; axes that do not shape them (a sphere's, a capsule's but its
// own) may differ. Exact comparisons: only an unchanged solid counts.
bool SameSolid(const WorldShape& a, const WorldShape& b) {
    if (a.shape != b.shape || a.center != b.center || a.radius != b.radius || a.bound != b.bound ||
        a.flat != b.flat) {
        return false;
    }
    switch (a.shape) {
    case ColliderShape::Sphere:
        return true;
    case ColliderShape::Capsule:
        return a.halfSegment == b.halfSegment && a.axes[1] == b.axes[1];
    case ColliderShape::Box:
        return a.half == b.half && a.axes[0] == b.axes[0] && a.axes[1] == b.axes[1] && a.axes[2] == b.axes[2];
    }
    return false;
}

Vector3 SegmentStart(const WorldShape& s) {
    return s.center - s.axes[1] * s.halfSegment;
}

Vector3 SegmentEnd(const WorldShape& s) {
    return s.center + s.axes[1] * s.halfSegment;
}

Vector3 ToLocal(const WorldShape& s, Vector3 world) {
    const Vector3 d = world - s.center;
    return {Vector3::Dot(d, s.axes[0]), Vector3::Dot(d, s.axes[1]), Vector3::Dot(d, s.axes[2])};
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 0) {
        return a;
    }
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float tiny = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= tiny && e <= tiny) {
        return r.SqrMagnitude();
    }
    if (a <= tiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= tiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > tiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Squared distance from a point in a box's local frame to the box.
float SqrDistanceLocalBox(Vector3 local, Vector3 half) {
    const float dx = std::max(std::fabs(local.x) - half.x, 0.0f);
    const float dy = std::max(std::fabs(local.y) - half.y, 0.0f);
    const float dz = std::max(std::fabs(local.z) - half.z, 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

// Distance from a world point to the shape's surface, 0 inside.
float DistanceToShape(const WorldShape& s, Vector3 p) {
    switch (s.shape) {
    case ColliderShape::Sphere:
        return std::max(0.0f, Vector3::Distance(p, s.center) - s.radius);
    case ColliderShape::Capsule:
        return std::max(0.0f,
                        Vector3::Distance(p, ClosestOnSegment(p, SegmentStart(s), SegmentEnd(s))) - s.radius);
    case ColliderShape::Box:
        return std::sqrt(SqrDistanceLocalBox(ToLocal(s, p), s.half));
    }
    return 0;
}

// Clips the line o + t d (box-local) to an axis-aligned box of the given half extents: narrows
// [tMin, tMax] to the part inside, false when no part is.
bool ClipToBox(Vector3 o, Vector3 d, Vector3 half, float& tMin, float& tMax) {
    for (int i = 0; i < 3; ++i) {
        const float oi = At(o, i);
        const float di = At(d, i);
        const float hi = At(half, i);
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > hi) {
                return false;
            }
            continue;
        }
        float t1 = (-hi - oi) / di;
        float t2 = (hi - oi) / di;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    return true;
}

// Whether a segment (box-local) crosses an axis-aligned box of the given half extents.
bool SegmentCrossesBox(Vector3 a, Vector3 ab, Vector3 half) {
    float tMin = 0;
    float tMax = 1;
    return ClipToBox(a, ab, half, tMin, tMax);
}

// Whether a capsule's core segment comes within `radius` of a box. Most cases are settled by the
// segment crossing the box itself or missing the box grown by the radius on every side; near the box's
// rounded edges the distance, a convex function along the segment, is minimized by golden-section search.
bool SegmentTouchesBox(const WorldShape& box, Vector3 worldA, Vector3 worldB, float radius) {
    const Vector3 a = ToLocal(box, worldA);
    const Vector3 ab = ToLocal(box, worldB) - a;
    if (!SegmentCrossesBox(a, ab, box.half + Vector3{radius, radius, radius})) {
        return false;
    }
    if (SegmentCrossesBox(a, ab, box.half)) {
        return true;
    }
    const float r2 = radius * radius;
    auto f = [&](float t) { return SqrDistanceLocalBox(a + ab * t, box.half); };
    if (f(0) <= r2 || f(1) <= r2) {
        return true;
    }
    constexpr float ratio = 0.6180339887f;
    float lo = 0;
    float hi = 1;
    float x1 = hi - ratio * (hi - lo);
    float x2 = lo + ratio * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 30 && std::min(f1, f2) > r2; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = f(x2);
        }
    }
    return std::min(f1, f2) <= r2;
}

// Separating-axis test of two oriented boxes (touching counts as overlapping).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    constexpr float slack = 1e-6f; // keeps near-parallel edge axes from producing false separations
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + slack;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + hb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool Touch(const WorldShape& a, const WorldShape& b) {
    if (static_cast<int>(a.shape) > static_cast<int>(b.shape)) {
        return Touch(b, a);
    }
    switch (a.shape) {
    case ColliderShape::Sphere:
        return DistanceToShape(b, a.center) <= a.radius;
    case ColliderShape::Capsule:
        if (b.shape == ColliderShape::Capsule) {
            const float reach = a.radius + b.radius;
            return SqrDistanceSegmentSegment(SegmentStart(a), SegmentEnd(a), SegmentStart(b),
                                             SegmentEnd(b)) <= reach * reach;
        }
        return SegmentTouchesBox(b, SegmentStart(a), SegmentEnd(a), a.radius);
    case ColliderShape::Box:
        return BoxesOverlap(a, b);
    }
    return false;
}

// Ray tests take a unit direction and give the distance along it; a ray starting inside hits at 0.
bool RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float& t) {
    const Vector3 m = origin - center;
    const float c = m.SqrMagnitude() - radius * radius;
    if (c <= 0) {
        t = 0;
        return true;
    }
    const float b = Vector3::Dot(m, dir);
    if (b > 0) {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0) {
        return false;
    }
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool RayCapsule(Vector3 origin, Vector3 dir, const WorldShape& s, float& t) {
    const Vector3 a = SegmentStart(s);
    const Vector3 b = SegmentEnd(s);
    if ((origin - ClosestOnSegment(origin, a, b)).SqrMagnitude() <= s.radius * s.radius) {
        t = 0;
        return true;
    }
    bool hit = false;
    float best = std::numeric_limits<float>::max();
    float tc = 0;
    if (RaySphere(origin, dir, a, s.radius, tc) && tc < best) {
        best = tc;
        hit = true;
    }
    if (RaySphere(origin, dir, b, s.radius, tc) && tc < best) {
        best = tc;
        hit = true;
    }
    if (s.halfSegment > 0) {
        // The side: an infinite cylinder around the axis, kept where it lies between the end spheres.
        const Vector3 u = s.axes[1];
        const Vector3 m = origin - a;
        const Vector3 dPerp = dir - u * Vector3::Dot(dir, u);
        const Vector3 mPerp = m - u * Vector3::Dot(m, u);
        const float qa = dPerp.SqrMagnitude();
        if (qa > 1e-12f) {
            const float qb = 2 * Vector3::Dot(mPerp, dPerp);
            const float qc = mPerp.SqrMagnitude() - s.radius * s.radius;
            const float disc = qb * qb - 4 * qa * qc;
            if (disc >= 0) {
                const float tCyl = (-qb - std::sqrt(disc)) / (2 * qa);
                const float along = Vector3::Dot(m + dir * tCyl, u);
                if (tCyl >= 0 && along >= 0 && along <= 2 * s.halfSegment && tCyl < best) {
                    best = tCyl;
                    hit = true;
                }
            }
        }
    }
    if (hit) {
        t = best;
    }
    return hit;
}

bool RayBox(Vector3 origin, Vector3 dir, const WorldShape& s, float& t) {
    const Vector3 o = ToLocal(s, origin);
    const Vector3 d{Vector3::Dot(dir, s.axes[0]), Vector3::Dot(dir, s.axes[1]), Vector3::Dot(dir, s.axes[2])};
    float tMin = 0;
    float tMax = std::numeric_limits<float>::max();
    if (!ClipToBox(o, d, s.half, tMin, tMax)) {
        return false;
    }
    t = tMin;
    return true;
}

bool RayShape(Vector3 origin, Vector3 dir, const WorldShape& s, float& t) {
    switch (s.shape) {
    case ColliderShape::Sphere:
        return RaySphere(origin, dir, s.center, s.radius, t);
    case ColliderShape::Capsule:
        return RayCapsule(origin, dir, s, t);
    case ColliderShape::Box:
        return RayBox(origin, dir, s, t);
    }
    return false;
}

} // namespace

// Live colliders sit in slots that stay put while they are registered (freed slots are reused), with
// their world shapes cached and their bounding spheres kept apart, one array per coordinate, for scans
// the compiler can vectorize. The cache is refreshed whenever any transform has changed since the last
// refresh, so queries always see current poses and repeated queries in a still frame cost a scan only.
struct Physics::Impl {
    struct Slot {
        Collider* collider = nullptr;
        uint64_t serial = 0; // registration number: a collider that leaves and comes back pairs anew
        bool trigger = false;
        uint8_t layer = 0;  // row of the contact matrix, read again every step
        bool silent = true; // empty, or its layer makes contacts with no layer present this step
    };
    // Two touching colliders, keyed by their registration numbers (a < b).
    struct Pair {
        uint64_t a = 0, b = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        int firstSlot = -1, secondSlot = -1;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };

    std::vector<Slot> slots;
    std::vector<float> bx, by, bz, br; // bounding spheres by slot
    std::vector<float> bf;             // reach on the ground plane by slot (WorldShape::flat)
    std::vector<uint8_t> marks;        // scratch of the scans, one per slot
    std::vector<WorldShape> shapes;
    std::vector<uint64_t> refreshedAt;   // by slot: Transform::ChangeCount() when its shape was computed
    std::vector<uint64_t> refreshNumber; // by slot: the count of refreshes when its shape was last computed
    std::vector<uint8_t> rules;          // by slot: its layer, trigger and silence at the previous search
    std::vector<uint8_t> still;          // by slot: unchanged in shape, pose and rules since then
    uint64_t refreshes = 0;              // counts every refresh of any shape
    uint64_t searchedAt = 0;             // `refreshes` at the previous contact search
    uint64_t rulesChanges = 1;           // counts changes of the contact matrix
    uint64_t searchedRules = 0;          // `rulesChanges` at the previous contact search
    std::vector<int> freeSlots;
    std::vector<int> liveSlots; // the slots holding a collider, in increasing order
    uint64_t listedAt = std::numeric_limits<uint64_t>::max(); // `joins` when liveSlots was listed
    // The contact search files solids apart from triggers: a crowd that stands still keeps its cells
    // from one step to the next while the bullets among it move.
    ContactCells solidCells;           // filed solids
    std::vector<int> solidList;        // the solids that make contacts this step
    std::vector<uint64_t> solidSerial; // by slot: the registration number it was filed in solidCells with
    std::vector<uint64_t> solidBuild;  // by slot: the filing of solidCells it was filed in
    uint64_t solidBuilds = 0;          // counts the filings of solidCells
    uint64_t solidsFiledAt = 0;        // `refreshes` when solidCells was filed
    ContactCells triggerCells;         // filed triggers whose layer makes contacts with another's
    std::vector<int> pairedTriggers;   // the slots in triggerCells, in increasing order
    std::vector<int> triggers;         // filed triggers, whose reach the contact search asks the cells
    std::vector<int> oversize;         // slots too large for the cells
    std::vector<Pair> found, entering;
    std::vector<Pair> previous; // the previous step's `found`
    size_t carried = 0;         // how many pairs at the start of `found` went on touching with both still
    std::vector<int> moving;    // slots that make contacts and are not still
    // A pair's registration numbers; 0 marks a free place of the hash set.
    struct Key {
        uint64_t a, b;
    };
    std::vector<Key> touching;      // the previous step's pairs as a hash set, see CollectEntering
    std::vector<size_t> usedPlaces; // the places of `touching` that hold a pair
    std::vector<Rigidbody*> bodies;

    // The index of the queries: a grid over the bounding spheres' centres, rebuilt by the first query
    // after anything moved, so a frame's steps and moves pay nothing for it and its queries share one.
    SpatialGrid grid;
    std::vector<float> px, py, pz; // the objects' positions by slot, which the nearest search measures to
    std::vector<const GameObject*> owners; // by slot: the collider's object, whose layer queries read live
    std::vector<uint64_t> ids;             // by slot: the collider's Id, for the creation order
    std::vector<uint64_t> placed;          // by slot: the Id it held when put in `order`, 0 when not there
    std::vector<uint8_t> gridded;          // by slot: filed in the grid
    std::vector<int> indexList;            // the slots filed in the grid, in increasing order
    std::vector<int> wide;                 // live slots too wide for the grid, tested by every query
    float gridReach = 0;                   // the most a gridded shape reaches along x or z from its centre
    float gridOffset = 0;       // the most a gridded object's position lies from its centre along the ground
    float coordinateScale = 0;  // the largest coordinate of a live centre, for the rounding margins
    std::vector<int> order;     // live slots in creation order of their colliders
    std::vector<int> rankOf;    // by slot: its place in `order`
    std::vector<uint64_t> hits; // scratch of the overlap query: bits by place in `order`
    uint64_t moves = 0;         // counts refreshes and removals; the grid is current when it equals indexedAt
    uint64_t indexedAt = std::numeric_limits<uint64_t>::max();
    uint64_t joins = 0; // counts additions and removals; `order` is current when it equals orderedAt
    uint64_t orderedAt = std::numeric_limits<uint64_t>::max();
    uint64_t nextId = 1;
    uint64_t nextSerial = 1;
    uint64_t syncedAt = std::numeric_limits<uint64_t>::max();
    // 1 where two layers make entries; the last row and column stand for every layer past the matrix.
    uint8_t contacts[MaxContactLayers + 1][MaxContactLayers + 1];
    uint64_t contactMasks[MaxContactLayers + 1]; // the rows of `contacts` as bits

    Impl() {
        std::memset(contacts, 1, sizeof contacts);
        std::fill(std::begin(contactMasks), std::end(contactMasks),
                  (uint64_t{1} << (MaxContactLayers + 1)) - 1);
    }

    static uint8_t ContactLayer(int layer) {
        return static_cast<uint8_t>(layer >= 0 && layer < MaxContactLayers ? layer : MaxContactLayers);
    }

    int NewSlot() {
        if (!freeSlots.empty()) {
            const int slot = freeSlots.back();
            freeSlots.pop_back();
            return slot;
        }
        slots.emplace_back();
        shapes.emplace_back();
        for (auto* v : {&bx, &by, &bz}) {
            v->push_back(FarAway);
        }
        br.push_back(0);
        bf.push_back(0);
        solidSerial.push_back(0);
        solidBuild.push_back(0);
        refreshedAt.push_back(0);
        refreshNumber.push_back(std::numeric_limits<uint64_t>::max());
        rules.push_back(0);
        still.push_back(0);
        for (auto* v : {&px, &py, &pz}) {
            v->push_back(0);
        }
        gridded.push_back(0);
        owners.push_back(nullptr);
        ids.push_back(0);
        placed.push_back(0);
        rankOf.push_back(-1);
        return static_cast<int>(slots.size() - 1);
    }

    void Clear(size_t slot) {
        slots[slot].collider = nullptr;
        slots[slot].serial = 0;
        slots[slot].silent = true;
        refreshNumber[slot] = std::numeric_limits<uint64_t>::max();
        bx[slot] = by[slot] = bz[slot] = FarAway;
        br[slot] = 0;
        bf[slot] = 0;
        ++moves;
        ++joins;
    }

    void Refresh(int slot) {
        const auto i = static_cast<size_t>(slot);
        Vector3 pivot;
        const WorldShape fresh = ComputeShape(*slots[i].collider, &pivot);
        refreshedAt[i] = Transform::ChangeCount();
        // An upright capsule that only turns (the survivor aiming from the tower) keeps its solid: the
        // contact search may then keep its previous answers.
        if (refreshNumber[i] != std::numeric_limits<uint64_t>::max() && SameSolid(fresh, shapes[i]) &&
            pivot == Vector3{px[i], py[i], pz[i]}) {
            shapes[i] = fresh;
            return;
        }
        const WorldShape& w = shapes[i] = fresh;
        bx[i] = w.center.x;
        by[i] = w.center.y;
        bz[i] = w.center.z;
        br[i] = w.bound;
        bf[i] = w.flat;
        px[i] = pivot.x;
        py[i] = pivot.y;
        pz[i] = pivot.z;
        refreshNumber[i] = ++refreshes;
        ++moves;
    }

    // Brings the query index up to date with the colliders' current shapes.
    void Index() {
        if (joins != orderedAt) {
            // The previous order stays sorted: keep its slots still held by the collider placed there, then
            // insert the newcomers, few from one query to the next, by insertion.
            size_t kept = 0;
            for (int slot : order) {
                const auto i = static_cast<size_t>(slot);
                if (slots[i].collider != nullptr && placed[i] == ids[i]) {
                    order[kept++] = slot;
                } else {
                    placed[i] = 0;
                }
            }
            order.resize(kept);
            for (size_t i = 0; i < slots.size(); ++i) {
                rankOf[i] = -1;
                if (slots[i].collider != nullptr && placed[i] != ids[i]) {
                    placed[i] = ids[i];
                    order.push_back(static_cast<int>(i));
                }
            }
            for (size_t n = kept; n < order.size(); ++n) {
                const int slot = order[n];
                size_t j = n;
                for (; j > 0 && ids[static_cast<size_t>(order[j - 1])] > ids[static_cast<size_t>(slot)];
                     --j) {
                    order[j] = order[j - 1];
                }
                order[j] = slot;
            }
            for (size_t r = 0; r < order.size(); ++r) {
                rankOf[static_cast<size_t>(order[r])] = static_cast<int>(r);
            }
            hits.resize((order.size() + 63) / 64);
            orderedAt = joins;
        }
        if (moves == indexedAt) {
            return;
        }
        float flatSum = 0;
        for (int slot : order) {
            flatSum += bf[static_cast<size_t>(slot)];
        }
        // A shape far wider than the rest (the tower among zombies) would widen every query's reach.
        const float limit =
            std::max(0.5f, 4 * flatSum / static_cast<float>(std::max<size_t>(order.size(), 1)));
        wide.clear();
        gridReach = 0;
        gridOffset = 0;
        coordinateScale = 0;
        float minX = FarAway, maxX = -FarAway, minZ = FarAway, maxZ = -FarAway;
        size_t filed = 0;
        indexList.clear();
        for (size_t i = 0; i < slots.size(); ++i) {
            gridded[i] = 0;
            if (slots[i].collider == nullptr) {
                continue;
            }
            coordinateScale =
                std::max({coordinateScale, std::fabs(bx[i]), std::fabs(by[i]), std::fabs(bz[i])});
            if (!(bf[i] <= limit)) {
                wide.push_back(static_cast<int>(i));
                continue;
            }
            gridded[i] = 1;
            indexList.push_back(static_cast<int>(i));
            ++filed;
            gridReach = std::max(gridReach, bf[i]);
            const float ox = bx[i] - px[i];
            const float oz = bz[i] - pz[i];
            gridOffset = std::max(gridOffset, std::sqrt(ox * ox + oz * oz));
            if (!std::isfinite(bx[i]) || !std::isfinite(bz[i])) {
                continue;
            }
            minX = std::min(minX, bx[i]);
            maxX = std::max(maxX, bx[i]);
            minZ = std::min(minZ, bz[i]);
            maxZ = std::max(maxZ, bz[i]);
        }
        // Cells of a few colliders each on average, and never narrower than a collider's reach.
        float cell = 1;
        if (filed > 0 && maxX >= minX && maxZ >= minZ) {
            const float area = std::max(maxX - minX, 1.0f) * std::max(maxZ - minZ, 1.0f);
            cell = std::sqrt(area / static_cast<float>(filed)) * 1.5f;
        }
        cell = std::max({cell, gridReach, MinCellSize});
        grid.Build(bx.data(), bz.data(), indexList, minX, maxX, minZ, maxZ, cell);
        indexedAt = moves;
    }

    // How far a query's quick answers keep from its exact edge: far more than the rounding of the exact
    // tests at these magnitudes, so the quick answers never differ from the exact ones.
    float Margin(Vector3 center, float radius) const {
        const float scale =
            std::max({coordinateScale, std::fabs(center.x), std::fabs(center.y), std::fabs(center.z)});
        return 1e-4f * (1 + radius + scale) + 1e-4f * gridReach;
    }

    // Whether slot i's collider, on the layer (-1: any), touches the sphere; `margin` from Margin().
    bool Touches(size_t i, const Vector3& center, float radius, int layer, float margin) const {
        const float dx = bx[i] - center.x;
        const float dy = by[i] - center.y;
        const float dz = bz[i] - center.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        const float reach = br[i] + radius;
        if (!(d2 <= reach * reach)) {
            return false;
        }
        if (layer >= 0 && owners[i]->Layer() != layer) {
            return false;
        }
        // A bounding sphere well inside the query sphere needs no exact test.
        const float inner = radius - br[i] - margin - 1e-4f * br[i];
        if (inner > 0 && d2 <= inner * inner) {
            return true;
        }
        // Nor does a sphere or a capsule clearly in or out by its squared distance; only those within the
        // margin of the edge are measured exactly.
        const WorldShape& w = shapes[i];
        if (w.shape != ColliderShape::Box) {
            float s2 = d2;
            if (w.shape == ColliderShape::Capsule) {
                const Vector3 a = w.center - w.axes[1] * w.halfSegment;
                const Vector3 ab = w.axes[1] * (2 * w.halfSegment);
                const float len2 = ab.SqrMagnitude();
                const Vector3 ap = center - a;
                const Vector3 q = len2 > 0 ? a + ab * Mathf::Clamp01(Vector3::Dot(ap, ab) / len2) : a;
                s2 = (center - q).SqrMagnitude();
            }
            const float slack = margin + 1e-4f * w.radius;
            const float in = radius + w.radius - slack;
            const float out = radius + w.radius + slack;
            if (in > 0 && s2 <= in * in) {
                return true;
            }
            if (s2 > out * out) {
                return false;
            }
        }
        return DistanceToShape(w, center) <= radius;
    }

    // Calls visit(slot) for every gridded slot in the cells from column c0 to c1 and row r0 to r1.
    template <typename Visit> void VisitCells(int c0, int c1, int r0, int r1, Visit&& visit) const {
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (int slot : grid.Cell(c, r)) {
                    visit(static_cast<size_t>(slot));
                }
            }
        }
    }

    // Refreshes the shapes of the colliders whose world pose changed since their last refresh: a crowd
    // standing at the tower costs a comparison each.
    void Sync() {
        const uint64_t now = Transform::ChangeCount();
        if (now == syncedAt) {
            return;
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].collider != nullptr &&
                slots[i].collider->Owner().GetTransform().PoseChangedAt() > refreshedAt[i]) {
                Refresh(static_cast<int>(i));
            }
        }
        syncedAt = now;
    }

    // Marks every slot whose bounding sphere meets the given sphere; branch-free so it vectorizes.
    void MarkNear(Vector3 c, float radius) {
        const size_t n = slots.size();
        const float* x = bx.data();
        const float* y = by.data();
        const float* z = bz.data();
        const float* r = br.data();
        uint8_t* m = marks.data();
        for (size_t i = 0; i < n; ++i) {
            const float dx = x[i] - c.x;
            const float dy = y[i] - c.y;
            const float dz = z[i] - c.z;
            const float reach = r[i] + radius;
            m[i] = static_cast<uint8_t>(dx * dx + dy * dy + dz * dz <= reach * reach);
        }
    }

    bool StillLive(const Collider& c, uint64_t serial) const {
        return c._slot >= 0 && slots[static_cast<size_t>(c._slot)].serial == serial && !c.Owner().Destroyed();
    }

    void TestPair(int si, int sj) {
        const auto i = static_cast<size_t>(si);
        const auto j = static_cast<size_t>(sj);
        const float dx = bx[j] - bx[i];
        const float dy = by[j] - by[i];
        const float dz = bz[j] - bz[i];
        const float reach = br[i] + br[j];
        if (dx * dx + dy * dy + dz * dz <= reach * reach) {
            TestShapes(i, j);
        }
    }

    void TestShapes(size_t i, size_t j) {
        const Slot& a = slots[i];
        const Slot& b = slots[j];
        // Two colliders that both stood still since the previous search, under the same contact rules,
        // touch now exactly when they touched then (a crowd pressed against the tower): such pairs were
        // carried over from the previous step's.
        if (still[i] != 0 && still[j] != 0) {
            return;
        }
        if (Touch(shapes[i], shapes[j])) {
            const int si = static_cast<int>(i), sj = static_cast<int>(j);
            found.push_back(a.serial < b.serial ? Pair{a.serial, b.serial, a.collider, b.collider, si, sj}
                                                : Pair{b.serial, a.serial, b.collider, a.collider, sj, si});
        }
    }

    void Consider(int i, int j) {
        const Slot& p = slots[static_cast<size_t>(i)];
        const Slot& q = slots[static_cast<size_t>(j)];
        if ((p.trigger || q.trigger) && contacts[p.layer][q.layer] != 0) {
            TestPair(i, j);
        }
    }

    void ListLive() {
        if (listedAt == joins) {
            return;
        }
        liveSlots.clear();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].collider != nullptr) {
                liveSlots.push_back(static_cast<int>(i));
            }
        }
        listedAt = joins;
    }

    // Files the slots listed in `cells`.
    void FileCells(ContactCells& cells, std::span<const int> list) {
        float minX = FarAway, maxX = -FarAway, minZ = FarAway, maxZ = -FarAway;
        for (int s : list) {
            const auto i = static_cast<size_t>(s);
            if (std::isfinite(bx[i]) && std::isfinite(bz[i])) {
                minX = std::min(minX, bx[i]);
                maxX = std::max(maxX, bx[i]);
                minZ = std::min(minZ, bz[i]);
                maxZ = std::max(maxZ, bz[i]);
            }
        }
        cells.File(list, bx.data(), by.data(), bz.data(), br.data(), bf.data(), minX, maxX, minZ, maxZ,
                   CellShare);
    }

    // The contact search. Only pairs where a trigger takes part can make entries, and triggers are few
    // (bullets, the tower) against many solids (a crowd of zombies), so the search files the colliders
    // that can make contacts in ground grids by their centres and asks, for each trigger, the cells its
    // reach covers: as far as its own reach plus the widest reach filed. Solids and triggers are filed
    // apart, the solids again only when one of them moved or the set changed. Found pairs are sorted at
    // the end, so the order they are met in does not matter. The few colliders much wider than the rest
    // stay out of the grids and are tested against everything.
    void FindTouchingPairs() {
        std::swap(found, previous);
        found.clear();
        moving.clear();
        oversize.clear();
        triggers.clear();
        ListLive();
        uint64_t present = 0;
        for (int s : liveSlots) {
            Slot& slot = slots[static_cast<size_t>(s)];
            slot.layer = ContactLayer(owners[static_cast<size_t>(s)]->Layer());
            present |= uint64_t{1} << slot.layer;
        }
        // Colliders that can make no contact at all this step (grenades in a battle) stay out of the search.
        // What stood still since the previous search, rules included, needs no exact test against
        // another such collider: the previous step's answer holds.
        const bool sameRules = rulesChanges == searchedRules;
        float flatSum = 0;
        size_t live = 0;
        for (int s : liveSlots) {
            const auto i = static_cast<size_t>(s);
            Slot& slot = slots[i];
            slot.silent = (contactMasks[slot.layer] & present) == 0;
            if (!slot.silent) {
                flatSum += bf[i];
                ++live;
            }
            const auto now =
                static_cast<uint8_t>(slot.layer | (slot.trigger ? 0x40 : 0) | (slot.silent ? 0x80 : 0));
            still[i] = static_cast<uint8_t>(sameRules && rules[i] == now && refreshNumber[i] <= searchedAt);
            rules[i] = now;
            if (!slot.silent && still[i] == 0) {
                moving.push_back(s);
            }
        }
        searchedAt = refreshes;
        searchedRules = rulesChanges;
        for (const Pair& pair : previous) {
            const auto i = static_cast<size_t>(pair.firstSlot);
            const auto j = static_cast<size_t>(pair.secondSlot);
            if (slots[i].serial == pair.a && slots[j].serial == pair.b && still[i] != 0 && still[j] != 0) {
                found.push_back(pair);
            }
        }
        carried = found.size();
        if (live == 0) {
            return;
        }
        const float typical = 3 * flatSum / static_cast<float>(live);
        uint64_t triggerLayers = 0;
        uint64_t solidLayers = 0;
        solidList.clear();
        bool solidsMoved = false; // since the previous search
        bool solidsKept = true;   // solidCells holds exactly these solids where they stood when filed
        for (int s : liveSlots) {
            const auto i = static_cast<size_t>(s);
            const Slot& slot = slots[i];
            if (slot.silent) {
                continue;
            }
            if (!(bf[i] <= typical)) {
                oversize.push_back(s);
            } else if (slot.trigger) {
                triggers.push_back(s);
                triggerLayers |= uint64_t{1} << slot.layer;
            } else {
                solidLayers |= uint64_t{1} << slot.layer;
                solidList.push_back(s);
                solidsMoved = solidsMoved || still[i] == 0;
                solidsKept = solidsKept && solidBuild[i] == solidBuilds && solidSerial[i] == slot.serial &&
                             refreshNumber[i] <= solidsFiledAt;
            }
        }
        solidsKept = solidsKept && solidList.size() == solidCells.count;
        if (!triggers.empty()) {
            // Triggers look for one another only on layers that make contacts among triggers present
            // (bullets ignore bullets).
            pairedTriggers.clear();
            for (int t : triggers) {
                if ((contactMasks[slots[static_cast<size_t>(t)].layer] & triggerLayers) != 0) {
                    pairedTriggers.push_back(t);
                }
            }
            if (solidsMoved && !pairedTriggers.empty()) {
                // A crowd on the move is filed again next step anyway: one filing of solids and triggers
                // together, and one query for each trigger, cost less.
                solidList.insert(solidList.end(), pairedTriggers.begin(), pairedTriggers.end());
                ++solidBuilds; // what it holds is no filing of the solids alone
                FileCells(solidCells, solidList);
                solidsFiledAt = refreshes;
                for (int t : triggers) {
                    const auto ti = static_cast<size_t>(t);
                    const uint8_t* row = contacts[slots[ti].layer];
                    solidCells.Query(bx[ti], by[ti], bz[ti], br[ti], bf[ti], [&](int other) {
                        const Slot& q = slots[static_cast<size_t>(other)];
                        // Two triggers meet in both queries: the pair is kept by the lower slot's.
                        if ((!q.trigger || other > t) && row[q.layer] != 0) {
                            TestShapes(ti, static_cast<size_t>(other));
                        }
                    });
                }
            } else {
                if (!solidsKept) {
                    ++solidBuilds;
                    for (int s : solidList) {
                        solidBuild[static_cast<size_t>(s)] = solidBuilds;
                        solidSerial[static_cast<size_t>(s)] = slots[static_cast<size_t>(s)].serial;
                    }
                    FileCells(solidCells, solidList);
                    solidsFiledAt = refreshes;
                }
                if (!pairedTriggers.empty()) {
                    FileCells(triggerCells, pairedTriggers);
                }
                for (int t : triggers) {
                    const auto ti = static_cast<size_t>(t);
                    const uint64_t mask = contactMasks[slots[ti].layer];
                    const uint8_t* row = contacts[slots[ti].layer];
                    if ((mask & solidLayers) != 0) {
                        solidCells.Query(bx[ti], by[ti], bz[ti], br[ti], bf[ti], [&](int other) {
                            if (row[slots[static_cast<size_t>(other)].layer] != 0) {
                                TestShapes(ti, static_cast<size_t>(other));
                            }
                        });
                    }
                    if (!pairedTriggers.empty() && (mask & triggerLayers) != 0) {
                        triggerCells.Query(bx[ti], by[ti], bz[ti], br[ti], bf[ti], [&](int other) {
                            if (other > t && row[slots[static_cast<size_t>(other)].layer] != 0) {
                                TestShapes(ti, static_cast<size_t>(other));
                            }
                        });
                    }
                }
            }
        }

        if (!oversize.empty()) {
            marks.resize(slots.size() + 8);
            std::fill(marks.begin() + static_cast<std::ptrdiff_t>(slots.size()), marks.end(), uint8_t{0});
        }
        for (int o : oversize) {
            const auto oi = static_cast<size_t>(o);
            if (still[oi] != 0 && 4 * moving.size() < slots.size()) {
                // Its pairs with still colliders were carried over: only the few moving ones are left.
                for (int other : moving) {
                    if (other != o && !(bf[static_cast<size_t>(other)] > typical && other < o)) {
                        Consider(o, other);
                    }
                }
                continue;
            }
            MarkNear({bx[oi], by[oi], bz[oi]}, br[oi]);
            // Few bounding spheres meet it: eight marks at a time skip the rest.
            for (size_t k = 0; k < slots.size(); k += 8) {
                uint64_t eight = 0;
                std::memcpy(&eight, marks.data() + k, sizeof eight);
                if (eight == 0) {
                    continue;
                }
                for (size_t j = k; j < k + 8; ++j) {
                    const int other = static_cast<int>(j);
                    if (marks[j] == 0 || slots[j].silent || other == o || (bf[j] > typical && other < o)) {
                        continue;
                    }
                    Consider(o, other);
                }
            }
        }
    }

    static size_t PlaceOf(const Pair& pair, size_t mask) {
        uint64_t h = pair.a * 0x9E3779B97F4A7C15ull ^ pair.b * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<size_t>(h) & mask;
    }

    bool TouchedBefore(const Pair& pair) const {
        if (touching.empty()) {
            return false;
        }
        const size_t mask = touching.size() - 1;
        for (size_t k = PlaceOf(pair, mask);; k = (k + 1) & mask) {
            if (touching[k].a == 0) {
                return false;
            }
            if (touching[k].a == pair.a && touching[k].b == pair.b) {
                return true;
            }
        }
    }

    // Pairs touching now that did not touch in the previous step, in the order of their registration
    // numbers. The pairs of the previous step are kept as a hash set (open addressing over a table at
    // most half full; registration numbers start at 1, so 0 marks a free place): most pairs go on
    // touching from one step to the next, and only the few new ones need sorting.
    void CollectEntering() {
        entering.clear();
        for (size_t k = carried; k < found.size(); ++k) {
            if (!TouchedBefore(found[k])) {
                entering.push_back(found[k]);
            }
        }
        std::sort(entering.begin(), entering.end());
        size_t size = 16;
        while (size < 2 * found.size()) {
            size *= 2;
        }
        // Of a table the same size, only the places filled last time need clearing.
        if (touching.size() == size) {
            for (size_t k : usedPlaces) {
                touching[k] = {0, 0};
            }
        } else {
            touching.assign(size, {0, 0});
        }
        usedPlaces.clear();
        for (const Pair& pair : found) {
            size_t k = PlaceOf(pair, size - 1);
            while (touching[k].a != 0) {
                k = (k + 1) & (size - 1);
            }
            touching[k] = {pair.a, pair.b};
            usedPlaces.push_back(k);
        }
    }

    // Hooks may deactivate, destroy or move anything, so liveness is checked again before every call.
    void Raise(const Pair& pair, bool firstSide) {
        Collider& self = firstSide ? *pair.first : *pair.second;
        Collider& other = firstSide ? *pair.second : *pair.first;
        const uint64_t selfSerial = firstSide ? pair.a : pair.b;
        const uint64_t otherSerial = firstSide ? pair.b : pair.a;
        const GameObject& object = self.Owner();
        for (size_t i = 0; i < object.Components().size(); ++i) {
            if (!StillLive(self, selfSerial) || !StillLive(other, otherSerial)) {
                return;
            }
            Component& c = *object.Components()[i];
            if (c._live) {
                c.OnTriggerEnter(other);
            }
        }
    }
};

// Collider ------------------------------------------------------------------------------------------

void Collider::SetSphere(float radius, Vector3 center) {
    _shape = ColliderShape::Sphere;
    _radius = std::max(0.0f, radius);
    _center = center;
    if (_slot >= 0) {
        GetScene().GetPhysics()._impl->Refresh(_slot);
    }
}

void Collider::SetCapsule(float radius, float height, Vector3 center) {
    _shape = ColliderShape::Capsule;
    _radius = std::max(0.0f, radius);
    _height = std::max(0.0f, height);
    _center = center;
    if (_slot >= 0) {
        GetScene().GetPhysics()._impl->Refresh(_slot);
    }
}

void Collider::SetBox(Vector3 size, Vector3 center) {
    _shape = ColliderShape::Box;
    _size = Abs(size);
    _center = center;
    if (_slot >= 0) {
        GetScene().GetPhysics()._impl->Refresh(_slot);
    }
}

void Collider::SetTrigger(bool trigger) {
    _trigger = trigger;
    if (_slot >= 0) {
        GetScene().GetPhysics()._impl->slots[static_cast<size_t>(_slot)].trigger = trigger;
    }
}

int Collider::Layer() const {
    return Owner().Layer();
}

const std::string& Collider::Tag() const {
    return Owner().Tag();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return Owner().GetComponent<Rigidbody>();
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

float Collider::BoundingRadius() const {
    return ComputeShape(*this).bound;
}

float Collider::DistanceTo(Vector3 worldPoint) const {
    // A registered collider that has not moved since the physics refreshed it has its shape cached.
    if (_slot >= 0) {
        const Physics::Impl& m = *GetScene().GetPhysics()._impl;
        const auto slot = static_cast<size_t>(_slot);
        if (GetTransform().PoseChangedAt() <= m.refreshedAt[slot]) {
            return DistanceToShape(m.shapes[slot], worldPoint);
        }
    }
    return DistanceToShape(ComputeShape(*this), worldPoint);
}

void Collider::Created() {
    _id = GetScene().GetPhysics()._impl->nextId++;
}

void Collider::OnEnable() {
    GetScene().GetPhysics().Add(*this);
}

void Collider::OnDisable() {
    GetScene().GetPhysics().Remove(*this);
}

void Collider::OnDestroy() {
    GetScene().GetPhysics().Remove(*this);
}

// Rigidbody -----------------------------------------------------------------------------------------

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic && !kinematic) {
        _velocity = {};
    }
    _kinematic = kinematic;
}

void Rigidbody::AddImpulse(Vector3 impulse) {
    _velocity += impulse / _mass;
}

void Rigidbody::Created() {
    GetScene().GetPhysics().AddBody(*this);
}

void Rigidbody::OnDisable() {
    _velocity = {};
}

void Rigidbody::OnDestroy() {
    GetScene().GetPhysics().RemoveBody(*this);
}

// Physics -------------------------------------------------------------------------------------------

Physics::Physics(Scene& scene) : _scene(scene), _impl(std::make_unique<Impl>()) {}

Physics::~Physics() = default;

void Physics::Add(Collider& collider) {
    if (collider._slot >= 0) {
        return;
    }
    Impl& m = *_impl;
    const int slot = m.NewSlot();
    Impl::Slot& s = m.slots[static_cast<size_t>(slot)];
    s.collider = &collider;
    s.serial = m.nextSerial++;
    s.trigger = collider._trigger;
    collider._slot = slot;
    m.owners[static_cast<size_t>(slot)] = &collider.Owner();
    m.ids[static_cast<size_t>(slot)] = collider.Id();
    ++m.joins;
    m.Refresh(slot);
}

void Physics::Remove(Collider& collider) {
    if (collider._slot < 0) {
        return;
    }
    Impl& m = *_impl;
    const auto slot = static_cast<size_t>(collider._slot);
    m.Clear(slot);
    m.freeSlots.push_back(collider._slot);
    collider._slot = -1;
}

void Physics::AddBody(Rigidbody& body) {
    _impl->bodies.push_back(&body);
}

void Physics::RemoveBody(Rigidbody& body) {
    auto& bodies = _impl->bodies;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &body), bodies.end());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= MaxContactLayers || layerB < 0 || layerB >= MaxContactLayers) {
        return;
    }
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    Impl& m = *_impl;
    m.contacts[a][b] = m.contacts[b][a] = ignore ? 0 : 1;
    ++m.rulesChanges;
    for (size_t row : {a, b}) {
        m.contactMasks[row] = 0;
        for (size_t column = 0; column <= MaxContactLayers; ++column) {
            m.contactMasks[row] |= uint64_t{m.contacts[row][column]} << column;
        }
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return _impl->contacts[Impl::ContactLayer(layerA)][Impl::ContactLayer(layerB)] == 0;
}

void Physics::OverlapSphere(Vector3 center, float radius, int layer, std::vector<Collider*>& out) const {
    out.clear();
    Impl& m = *_impl;
    m.Sync();
    m.Index();
    radius = std::max(0.0f, radius);
    const float margin = m.Margin(center, radius);
    std::fill(m.hits.begin(), m.hits.end(), 0);
    auto note = [&](size_t i) {
        if (m.Touches(i, center, radius, layer, margin)) {
            const auto rank = static_cast<size_t>(m.rankOf[i]);
            m.hits[rank / 64] |= uint64_t{1} << (rank % 64);
        }
    };
    for (int slot : m.wide) {
        note(static_cast<size_t>(slot));
    }
    const float reach = radius + m.gridReach;
    m.VisitCells(m.grid.ColumnOf(center.x - reach), m.grid.ColumnOf(center.x + reach),
                 m.grid.RowOf(center.z - reach), m.grid.RowOf(center.z + reach), note);
    // The hits come out in creation order with no sort: their bits are kept by place in that order.
    for (size_t word = 0; word < m.hits.size(); ++word) {
        for (uint64_t bits = m.hits[word]; bits != 0; bits &= bits - 1) {
            const size_t rank = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
            out.push_back(m.slots[static_cast<size_t>(m.order[rank])].collider);
        }
    }
}

Collider* Physics::NearestInSphere(Vector3 center, float radius, int layer) const {
    Impl& m = *_impl;
    m.Sync();
    m.Index();
    radius = std::max(0.0f, radius);
    const float margin = m.Margin(center, radius);
    Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](size_t i) {
        const float d = Vector3::Distance(center, {m.px[i], m.py[i], m.pz[i]});
        if (!(d < bestDistance ||
              (d == bestDistance && best != nullptr && m.slots[i].collider->Id() < best->Id()))) {
            return;
        }
        if (m.Touches(i, center, radius, layer, margin)) {
            best = m.slots[i].collider;
            bestDistance = d;
        }
    };
    for (int slot : m.wide) {
        consider(static_cast<size_t>(slot));
    }
    // Rings of cells around the centre's, nearest first, until no cell further out can hold a collider
    // that touches the sphere or stands nearer than the best so far.
    const SpatialGrid& g = m.grid;
    const int qc = g.ColumnOf(center.x);
    const int qr = g.RowOf(center.z);
    const float inset = g.Inset(center.x, center.z);
    const int rings = std::max({qc, g.Columns() - 1 - qc, qr, g.Rows() - 1 - qr});
    for (int k = 0; k <= rings; ++k) {
        const float low = k == 0 ? 0 : static_cast<float>(k - 1) * g.CellSize() + inset;
        if (low > radius + m.gridReach + margin || low - m.gridOffset > bestDistance + margin) {
            break;
        }
        const int c0 = std::max(qc - k, 0);
        const int c1 = std::min(qc + k, g.Columns() - 1);
        if (qr - k >= 0) {
            m.VisitCells(c0, c1, qr - k, qr - k, consider);
        }
        if (k > 0 && qr + k < g.Rows()) {
            m.VisitCells(c0, c1, qr + k, qr + k, consider);
        }
        const int r0 = std::max(qr - k + 1, 0);
        const int r1 = std::min(qr + k - 1, g.Rows() - 1);
        if (k > 0 && qc - k >= 0) {
            m.VisitCells(qc - k, qc - k, r0, r1, consider);
        }
        if (k > 0 && qc + k < g.Columns()) {
            m.VisitCells(qc + k, qc + k, r0, r1, consider);
        }
    }
    return best;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layer) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, layer, out);
    return out;
}

Collider* Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layer,
                           float* hitDistance) const {
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance >= 0)) {
        return nullptr;
    }
    Impl& m = *_impl;
    m.Sync();
    Collider* hit = nullptr;
    float best = maxDistance;
    for (size_t i = 0; i < m.slots.size(); ++i) {
        Collider* c = m.slots[i].collider;
        if (c == nullptr) {
            continue;
        }
        float t = 0;
        if (!RaySphere(origin, dir, {m.bx[i], m.by[i], m.bz[i]}, m.br[i], t) || t > best) {
            continue;
        }
        if (layer >= 0 && c->Owner().Layer() != layer) {
            continue;
        }
        if (!RayShape(origin, dir, m.shapes[i], t) || t > best) {
            continue;
        }
        if (hit == nullptr || t < best || c->Id() < hit->Id()) {
            hit = c;
            best = t;
        }
    }
    if (hit != nullptr && hitDistance != nullptr) {
        *hitDistance = best;
    }
    return hit;
}

Collider* Physics::Tap(const Camera& camera, Vector2 screenPoint, Vector2 screenSize) {
    Vector3 origin;
    Vector3 direction;
    camera.ScreenPointToRay(screenPoint, screenSize, origin, direction);
    Collider* hit = Raycast(origin, direction, camera.FarClip());
    if (hit == nullptr) {
        return nullptr;
    }
    const GameObject& object = hit->Owner();
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (c._live) {
            c.OnTap();
        }
    }
    return hit;
}

void Physics::Step(float deltaTime) {
    Impl& m = *_impl;
    if (deltaTime > 0) {
        for (Rigidbody* body : m.bodies) {
            if (!body->_live || body->_kinematic) {
                continue;
            }
            Vector3 v = body->_velocity;
            if (body->_useGravity) {
                v += _gravity * deltaTime;
            }
            if (body->_drag > 0) {
                v *= std::max(0.0f, 1 - body->_drag * deltaTime);
            }
            body->_velocity = v;
            if (v.SqrMagnitude() > 0) {
                body->Owner().GetTransform().Translate(v * deltaTime);
            }
        }
    }
    m.Sync();
    m.FindTouchingPairs();
    m.CollectEntering();
    // Entries are collected before any hook runs: a hook may add colliders or change what touches.
    for (size_t i = 0; i < m.entering.size(); ++i) {
        const Impl::Pair pair = m.entering[i];
        m.Raise(pair, true);
        m.Raise(pair, false);
    }
}

} // namespace Engine
