#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Tweens.h"
#include "platform/Visual.h"

namespace Game {

class EnvironmentManager;

// Merges the scenery's static shapes once, 10 s of real time after the scene starts, so the renderer
// draws them as one piece per material: the towers' batches handed over by the scene builder and the
// shown chapter's scenery. A scenery built after the merge (a new chapter) is merged as it is built.
class MeshCombineController : public Engine::Component {
public:
    static constexpr float CombineDelaySeconds = 10;

    void SetMeshCombiners(std::vector<Engine::StaticBatch*> meshCombiners);
    // The scenery builder reports each scenery it builds; merged at once when the merge is past.
    void SceneryBuilt(Engine::StaticBatch& scenery);
    bool IsCombined() const { return _combined; }
    // What the last merge took in, as logged: shapes, and the draws they now cost (one per material
    // the merged shapes use, as the renderer draws every live merged batch from one buffer).
    int32_t CombinedShapes() const { return _combinedShapes; }
    int32_t CombinedDraws() const { return _combinedDraws; }

protected:
    void Start() override;

private:
    void CombineMeshes();
    void Combine(Engine::StaticBatch& batch);

    std::vector<Engine::StaticBatch*> _meshCombiners;
    EnvironmentManager* _environmentManager = nullptr;
    Engine::OwnedTween _combineCall;
    bool _combined = false;
    int32_t _combinedShapes = 0;
    int32_t _combinedDraws = 0;
    std::array<bool, Engine::StaticBatch::MaterialCount> _materialsUsed{};
};

} // namespace Game
