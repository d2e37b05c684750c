#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Text;
}

namespace Game {

// Two info texts of the battle screen that say what the wave's zombie numbers are: shown on request
// (the info button), they fade in, stay a moment and fade out; a request while they show is ignored.
class WaveInfoInGame : public Engine::Component {
public:
    // Scene wiring: the two texts, which start fully transparent.
    void SetTexts(Engine::Text* text1, Engine::Text* text2);

    void ShowInfo();

    bool CanShow() const { return _canShow; }

private:
    Engine::Text* _text1 = nullptr;
    Engine::Text* _text2 = nullptr;
    bool _canShow = true;
    Engine::OwnedTween _fadeIn1, _fadeIn2, _hideCall, _fadeOut1, _fadeOut2;
};

} // namespace Game
