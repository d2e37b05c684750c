/*
 * Takes a snapshot of the enabled visuals under an object as world-space parts, and tells which
 * draw material each part needs. Combine walks the tree through Gather, copies each visual into a
 * part and flags it; members and parts are rebuilt together, and a fresh id marks the result.
 * MaterialsUsed reads only the parts.
 */
#include "platform/Visual.h"

#include <array>
#include <atomic>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Engine {

namespace {

// Starts at 1 because an id of 0 means the batch was never combined.
std::atomic<uint64_t> s_nextCombineId{1};

// Visuals of objects switched off below the root stay out; the root's own state decides whether the
// whole batch is drawn.
void Gather(GameObject& object, bool isRoot, std::vector<Visual*>& out) {
    if (!isRoot && !object.ActiveSelf()) {
        return;
    }
    for (Visual* visual : object.GetComponents<Visual>()) {
        if (visual->Enabled()) {
            out.push_back(visual);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        Gather(child->Owner(), false, out);
    }
}

} // namespace

StaticBatch::Material StaticBatch::MaterialOf(const Part& part) {
    const bool blended = part.color.a < 0.999f;
    if (part.unlit) {
        return blended ? Material::UnlitBlended : Material::Unlit;
    }
    return blended ? Material::LitBlended : Material::Lit;
}

void StaticBatch::Combine() {
    // Flags come off before the list is cleared; a visual that drops out of the new gather would
    // otherwise stay marked as combined.
    for (Visual* visual : _members) {
        visual->_combined = false;
    }
    _members.clear();
    _parts.clear();
    Gather(Owner(), true, _members);
    _parts.reserve(_members.size());
    for (Visual* visual : _members) {
        const Transform& t = visual->GetTransform();
        _parts.push_back({visual->Shape(), t.Position(), t.Rotation(), t.LossyScale(), visual->Size(),
                          visual->Offset(), visual->GetColor(), visual->Unlit()});
        visual->_combined = true;
    }
    _combineId = s_nextCombineId.fetch_add(1);
}

int StaticBatch::MaterialsUsed() const {
    // Indexed by the enum's value, so a new Material needs MaterialCount raised with it.
    std::array<bool, MaterialCount> used{};
    for (const Part& part : _parts) {
        used[static_cast<size_t>(MaterialOf(part))] = true;
    }
    int count = 0;
    for (const bool u : used) {
        count += u ? 1 : 0;
    }
    return count;
}

void StaticBatch::OnDestroy() {
    // The members go with the batch's object; nothing to hand back.
    _members.clear();
}

} // namespace Engine
