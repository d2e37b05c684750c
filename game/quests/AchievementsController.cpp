#include "game/quests/AchievementsController.h"

#include <algorithm>

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "platform/SaturatingMath.h"

namespace Game {

namespace {
constexpr size_t kAchievementCount = 12;
}

void AchievementsController::Start() {
    _prefsController = GameController::Require().PrefsController();
    _progress = _prefsController->ReadIntList(PrefsKeys::AchivesProgressCountString);
    _progress.resize(kAchievementCount, 0);
}

void AchievementsController::SetAchievementValue(AchievementType achievementType, int value,
                                                 bool needToEqualize) {
    _progress.resize(kAchievementCount, 0);
    int32_t& progress = _progress[static_cast<size_t>(achievementType)];
    if (needToEqualize) {
        progress = std::max(progress, value);
    } else {
        progress = Engine::SaturatingAdd(progress, value);
    }
    _prefsController->WriteIntList(PrefsKeys::AchivesProgressCountString, _progress);
}

int32_t AchievementsController::Progress(AchievementType achievementType) const {
    const auto index = static_cast<size_t>(achievementType);
    return index < _progress.size() ? _progress[index] : 0;
}

} // namespace Game
