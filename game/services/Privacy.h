#pragma once

#include <string>

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

// Opens the privacy policy in the platform's browser; keeps no state beyond its address.
class Privacy : public Engine::Component {
public:
    // The policy's address and the line that says it could not be opened.
    void SetParts(std::string privacyUrl, Engine::GameObject* openFailed);
    // False when no browser could open the page: the line shows, one error is logged and the game goes on.
    bool OpenPrivacy();

private:
    std::string _privacyUrl;
    Engine::GameObject* _openFailed = nullptr;
};

} // namespace Game
