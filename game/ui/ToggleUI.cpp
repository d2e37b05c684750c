/*
 * Draws one switch state in three ways at once: knob position, knob colour and a translated word.
 * SetParts must run before SetToggle, which uses the parts unchecked.
 */
#include "game/ui/ToggleUI.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The word beside the knob, so the state reads without knowing which side means on.
constexpr const char* kOnTerm = "Toggle On";
constexpr const char* kOffTerm = "Toggle Off";
} // namespace

void ToggleUI::SetParts(Engine::Image* toggleImage, Engine::LocalizedText* stateWord, Engine::Color on,
                        Engine::Color off) {
    // A null image leaves the rect null too, so the check below catches both a missing image and
    // an image without a rect.
    Engine::RectTransform* knobRect =
        toggleImage != nullptr ? toggleImage->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    Engine::RequireLinks("ToggleUI", {{"toggleImage", knobRect}, {"stateWord", stateWord}});
    _toggleImage = toggleImage;
    _knobRect = knobRect;
    _stateWord = stateWord;
    _on = on;
    _off = off;
    // Draws the current state at once, which is off until SetToggle says otherwise.
    SetToggle(_isOn);
}

void ToggleUI::SetToggle(bool isOn) {
    _isOn = isOn;
    _knobRect->SetAnchoredPosition({isOn ? KnobOffset : -KnobOffset, 0});
    _toggleImage->SetColor(isOn ? _on : _off);
    _stateWord->SetTerm(isOn ? kOnTerm : kOffTerm);
}

} // namespace Game
