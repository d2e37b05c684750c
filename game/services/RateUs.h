#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {

class GameController;
class PrefsController;
class UIController;

// The rate-us prompt: after every third finished run of a launch it is due at the next entry into the
// menu, while the profile still allows asking. Rating or declining ends the asking for good; "Later"
// waits for three more runs.
class RateUs : public Engine::Component {
public:
    // The question with its choices, the thank-you view of a low rating, and the line that says the store
    // page could not be opened.
    struct Parts {
        Engine::GameObject* mainPanel = nullptr;
        Engine::GameObject* thankYou = nullptr;
        Engine::GameObject* openFailed = nullptr;
    };
    void SetParts(const Parts& parts);
    // The game's page in the store.
    void SetStoreUrl(std::string url);

    // A run was finished (won or lost).
    void CheckCanRate();
    bool CanRateUs() const { return _canRateUs; }

    // The choices. Rate opens the store page and is false when no browser could open it: then nothing is
    // remembered, the pop-up says so and stays.
    bool Rate();
    void Rate_1_2_3_Stars();
    void NoThanks();
    void Later();
    // The question again, as the pop-up opens.
    void ShowQuestion();

protected:
    // The question belongs to the menu: a run that starts under it closes it (the game controller's
    // start does), and it comes back at the next entry into the menu while no choice was made.
    void Start() override;

private:
    void NeverAskAgain();

    Parts _parts;
    std::string _storeUrl;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    UIController* _uiController = nullptr;
    int32_t _rateUsLevelCompleteCounter = 0;
    bool _canRateUs = false;
};

} // namespace Game
