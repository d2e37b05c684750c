#include "game/scene/Scenes.h"

#include <memory>

#include "game/scene/GameData.h"
#include "game/scene/MainScene.h"
#include "platform/Platform.h"

namespace Game {

std::string DefaultDataDir() {
    return HOLDOUT_DATA_DIR;
}

void RegisterScenes(Engine::Platform& platform, const std::string& dataDir) {
    // Loaded once and shared by every build of "Main", so a restart of the scene reads no files.
    auto data = std::make_shared<const GameData>(LoadGameData(dataDir));
    platform.RegisterScene(std::string(LoadingSceneName),
                           [](Engine::Scene& scene) { BuildLoadingScene(scene); });
    platform.RegisterScene(std::string(MainSceneName),
                           [data](Engine::Scene& scene) { BuildMainScene(scene, *data); });
}

} // namespace Game
