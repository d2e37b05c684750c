#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The chapter map screen.
class ChapterUIController : public Engine::Component {
public:
    void Refresh();
};

} // namespace Game
