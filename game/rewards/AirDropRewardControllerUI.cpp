/*
 * Fills the air drop panel with one reward: the amount goes to the label, and the reward type's
 * number picks the picture from the list given to SetParts, which must therefore run first.
 */
#include "game/rewards/AirDropRewardControllerUI.h"

#include <algorithm>
#include <utility>

#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// This is the number of types only while LegendaryBoxPinkKey is the last RewardType; one added
// after it would index past the icons.
constexpr size_t kRewardTypes = static_cast<size_t>(RewardType::LegendaryBoxPinkKey) + 1;

} // namespace

void AirDropRewardControllerUI::SetParts(Engine::Text* valueText, Engine::Image* icon,
                                         std::vector<std::string> icons) {
    const bool iconsComplete =
        icons.size() == kRewardTypes &&
        std::none_of(icons.begin(), icons.end(), [](const auto& s) { return s.empty(); });
    Engine::RequireLinks(
        "AirDropRewardControllerUI",
        {{"valueText", valueText}, {"icon", icon}, {"icons", iconsComplete ? &icons : nullptr}});
    _valueText = valueText;
    _icon = icon;
    _icons = std::move(icons);
}

void AirDropRewardControllerUI::SetAirDropPanel(RewardType rewardType, int value) {
    _valueText->SetText(std::to_string(value));
    _icon->SetSprite(_icons[static_cast<size_t>(rewardType)]);
}

} // namespace Game
