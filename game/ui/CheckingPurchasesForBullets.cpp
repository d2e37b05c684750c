#include "game/ui/CheckingPurchasesForBullets.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void CheckingPurchasesForBullets::SetTexts(std::vector<Engine::Text*> texts) {
    const bool complete = std::find(texts.begin(), texts.end(), nullptr) == texts.end();
    Engine::RequireLinks("CheckingPurchasesForBullets", {{"texts", complete ? &texts : nullptr}});
    _texts = std::move(texts);
}

void CheckingPurchasesForBullets::Start() {
    _values.clear();
    _colors.clear();
    for (const Engine::Text* text : _texts) {
        const std::string& s = text->Value();
        int32_t value = 0;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (error != std::errc() || end != s.data() + s.size()) {
            // A price that cannot be read is never shown as unaffordable: better a price the player can
            // try than a red one that lies.
            Engine::Log::Current().Errorf("The bullet price \"{}\" of {} is not a whole number", s,
                                          text->Owner().Name());
            value = std::numeric_limits<int32_t>::min();
        }
        _values.push_back(value);
        _colors.push_back(text->GetColor());
    }
}

void CheckingPurchasesForBullets::Check(int bullets) {
    // Before the prices are read there is nothing to colour; the wallet's next change colours them.
    const size_t count = std::min(_texts.size(), _values.size());
    for (size_t i = 0; i < count; ++i) {
        _texts[i]->SetColor(bullets < _values[i] ? _redColor : _colors[i]);
    }
}

} // namespace Game
