#include "game/ui/FPSDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void FPSDisplay::SetText(Engine::Text* text) {
    Engine::RequireLinks("FPSDisplay", {{"fpsText", text}});
    fpsText = text;
}

void FPSDisplay::Start() {
    Engine::RequireLinks("FPSDisplay", {{"fpsText", fpsText}});
}

void FPSDisplay::SetShown(bool shown) {
    fpsText->Owner().SetActive(shown);
}

bool FPSDisplay::IsShown() const {
    return fpsText->Owner().ActiveSelf();
}

void FPSDisplay::Update() {
    deltaTime += (GetTime().UnscaledDeltaTime() - deltaTime) * Smoothing;
    // Nothing measured yet (a first frame of no length): no rate to show.
    if (deltaTime <= 0 || !IsShown()) {
        return;
    }
    // Rounded half away from zero, as a whole-number format does.
    fpsText->SetText(fmt::format("FPS: {}", std::lround(1.0 / static_cast<double>(deltaTime))));
}

} // namespace Game
