/*
 * Merges static scenery batches once a timer set in Start runs out, then tallies what the merge
 * took in. CombineMeshes walks the stored batches and the current environment's scenery through
 * Combine, which adds to a shared shape count and material table that CombineMeshes clears first.
 * The flag it raises makes SceneryBuilt merge later scenery on arrival.
 */
#include "game/battle/MeshCombineController.h"

#include <algorithm>

#include "game/battle/EnvironmentManager.h"
#include "game/flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

void MeshCombineController::SetMeshCombiners(std::vector<Engine::StaticBatch*> meshCombiners) {
    for (Engine::StaticBatch* batch : meshCombiners) {
        // Null batches are rejected here, before the list is stored, because CombineMeshes
        // dereferences the pointers unchecked.
        Engine::RequireLinks("MeshCombineController", {{"meshCombiner", batch}});
    }
    _meshCombiners = std::move(meshCombiners);
}

void MeshCombineController::Start() {
    _environmentManager = GameController::Require().EnvironmentManager();
    _combineCall = GetScene().GetTweens().DelayedCall(
        CombineDelaySeconds, [this] { CombineMeshes(); }, true);
}

// Materials are flagged rather than counted, so one shared between batches costs one draw: batches
// of 3 and 2 parts in the same material give 5 shapes and 1 draw.
void MeshCombineController::Combine(Engine::StaticBatch& batch) {
    batch.Combine();
    _combinedShapes += static_cast<int32_t>(batch.Parts().size());
    for (const Engine::StaticBatch::Part& part : batch.Parts()) {
        _materialsUsed[static_cast<size_t>(Engine::StaticBatch::MaterialOf(part))] = true;
    }
}

void MeshCombineController::CombineMeshes() {
    _combined = true;
    _combinedShapes = 0;
    _materialsUsed = {};
    for (Engine::StaticBatch* batch : _meshCombiners) {
        Combine(*batch);
    }
    // The shown chapter's scenery is built from a resource after the scene was put together.
    if (Engine::GameObject* env = _environmentManager->Env()) {
        if (Engine::StaticBatch* scenery = env->GetComponent<Engine::StaticBatch>()) {
            Combine(*scenery);
        }
    }
    _combinedDraws = static_cast<int32_t>(std::count(_materialsUsed.begin(), _materialsUsed.end(), true));
    Engine::Log::Current().Infof(
        "Scenery merged: {} static shapes of {} batches, drawn with one call per material ({} in all)",
        _combinedShapes, _meshCombiners.size() + 1, _combinedDraws);
}

void MeshCombineController::SceneryBuilt(Engine::StaticBatch& scenery) {
    // Before the timer fires nothing is done, as CombineMeshes will fetch the scenery itself.
    if (_combined) {
        scenery.Combine();
    }
}

} // namespace Game
