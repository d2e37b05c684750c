#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Game {

// The air drop's panel: the reward's icon and amount, filled when the box is tapped.
class AirDropRewardControllerUI : public Engine::Component {
public:
    // The amount's label, the icon and one picture per RewardType; each required.
    void SetParts(Engine::Text* valueText, Engine::Image* icon, std::vector<std::string> icons);

    void SetAirDropPanel(RewardType rewardType, int value);

private:
    Engine::Text* _valueText = nullptr;
    Engine::Image* _icon = nullptr;
    std::vector<std::string> _icons;
};

} // namespace Game
