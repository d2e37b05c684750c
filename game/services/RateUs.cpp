/*
 * Counts finished runs, raises a flag when the rating question is due, and applies the player's
 * choice. CheckCanRate raises the flag; Later and NeverAskAgain lower it, but only NeverAskAgain
 * also writes to the profile. SetParts has to come before Start, which already switches the three
 * views.
 */
#include "game/services/RateUs.h"

#include <utility>

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr int32_t kRunsBetweenOffers = 3;
}

void RateUs::SetParts(const Parts& parts) {
    Engine::RequireLinks(
        "RateUs",
        {{"mainPanel", parts.mainPanel}, {"thankYou", parts.thankYou}, {"openFailed", parts.openFailed}});
    _parts = parts;
}

void RateUs::SetStoreUrl(std::string url) {
    _storeUrl = std::move(url);
}

void RateUs::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _uiController = _gameController->UIController();
    ShowQuestion();
}

void RateUs::CheckCanRate() {
    // Stops at INT32_MAX instead of overflowing: the count is not reset while the profile forbids
    // asking, so it can go on growing.
    _rateUsLevelCompleteCounter += _rateUsLevelCompleteCounter < INT32_MAX ? 1 : 0;
    if (_rateUsLevelCompleteCounter >= kRunsBetweenOffers && _prefsController->CanRateUS()) {
        // Runs 1 and 2 only count; run 3 sets the flag and counting restarts from 0, even while
        // the offer is still unanswered.
        _rateUsLevelCompleteCounter = 0;
        _canRateUs = true;
    }
}

bool RateUs::Rate() {
    if (!GetPlatform().OpenUrl(_storeUrl)) {
        // The player meant to rate and could not: ask again another time rather than never.
        Engine::Log::Current().Errorf("Could not open the store page {}", _storeUrl);
        _parts.openFailed->SetActive(true);
        return false;
    }
    // Reached only once the page has opened, so a failed attempt leaves both the flag and the
    // profile as they were.
    NeverAskAgain();
    return true;
}

void RateUs::Rate_1_2_3_Stars() {
    NeverAskAgain();
    _parts.mainPanel->SetActive(false);
    _parts.thankYou->SetActive(true);
}

void RateUs::NoThanks() {
    NeverAskAgain();
}

void RateUs::Later() {
    _canRateUs = false;
    _parts.openFailed->SetActive(false);
}

void RateUs::ShowQuestion() {
    _parts.mainPanel->SetActive(true);
    _parts.thankYou->SetActive(false);
    _parts.openFailed->SetActive(false);
}

void RateUs::NeverAskAgain() {
    _prefsController->SetCanRateUS(false);
    _canRateUs = false;
    _parts.openFailed->SetActive(false);
}

} // namespace Game
