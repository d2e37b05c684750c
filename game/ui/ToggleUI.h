#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class Image;
class LocalizedText;
class RectTransform;
} // namespace Engine

namespace Game {

// One drawing of an on/off switch: a knob that sits right and lit when on, left and dim when off, and
// the word that says which. SettingController keeps the drawings of one switch in step.
class ToggleUI : public Engine::Component {
public:
    // How far the knob sits from the middle of its track, right when on and left when off.
    static constexpr float KnobOffset = 24;

    // Scene wiring: the knob, the on/off word under it and the knob's two colours; a missing knob or word
    // throws Engine::WiringError.
    void SetParts(Engine::Image* toggleImage, Engine::LocalizedText* stateWord, Engine::Color on,
                  Engine::Color off);

    void SetToggle(bool isOn);
    bool IsOn() const { return _isOn; }
    Engine::Image* ToggleImage() const { return _toggleImage; }

private:
    Engine::Image* _toggleImage = nullptr;
    Engine::RectTransform* _knobRect = nullptr;
    Engine::LocalizedText* _stateWord = nullptr;
    Engine::Color _on{};
    Engine::Color _off{};
    bool _isOn = false;
};

} // namespace Game
