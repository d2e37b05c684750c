#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {
class PrefsController;
}

namespace Game {

// The twelve achievements' progress, kept in the profile.
class AchievementsController : public Engine::Component {
public:
    // Adds value, or with needToEqualize raises the progress to value when lower (never adds).
    void SetAchievementValue(AchievementType achievementType, int value, bool needToEqualize);
    int32_t Progress(AchievementType achievementType) const;

protected:
    void Start() override;

private:
    std::vector<int32_t> _progress;
    PrefsController* _prefsController = nullptr;
};

} // namespace Game
