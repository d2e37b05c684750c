/*
 * Opens the stored address through the platform and matches the failure line to the outcome, so
 * SetParts must have run first.
 */
#include "game/services/Privacy.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Wiring.h"

namespace Game {

void Privacy::SetParts(std::string privacyUrl, Engine::GameObject* openFailed) {
    Engine::RequireLinks("Privacy", {{"openFailed", openFailed}});
    _privacyUrl = std::move(privacyUrl);
    _openFailed = openFailed;
}

bool Privacy::OpenPrivacy() {
    const bool opened = GetPlatform().OpenUrl(_privacyUrl);
    if (!opened) {
        Engine::Log::Current().Errorf("Could not open the privacy page {}", _privacyUrl);
    }
    // Set on both outcomes, so a successful try also hides the line left by an earlier failure.
    _openFailed->SetActive(!opened);
    return opened;
}

} // namespace Game
