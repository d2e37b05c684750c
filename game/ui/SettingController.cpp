/*
 * Keeps three things in step for each switch: the flag in the profile, its drawings and, for music
 * and sound, the audio controller. At start the stored flags flow out through the Set methods,
 * which write nothing back. A tap goes through a Change method, which stores the inverted flag and
 * then reuses the same Set method. Languages take a separate path, through the platform's
 * localization and not the profile.
 */
#include "game/ui/SettingController.h"

#include <algorithm>

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/AudioController.h"
#include "game/ui/ToggleUI.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Wiring.h"

namespace Game {

void SettingController::SetToggles(const Toggles& toggles) {
    Engine::RequireLinks("SettingController", {{"toggleMusic1", toggles.music1},
                                               {"toggleMusic2", toggles.music2},
                                               {"toggleSound1", toggles.sound1},
                                               {"toggleSound2", toggles.sound2},
                                               {"toggleVibration1", toggles.vibration1},
                                               {"toggleVibration2", toggles.vibration2},
                                               {"toggleBlood", toggles.blood},
                                               {"toggleIncome", toggles.income},
                                               {"toggleHits", toggles.hits}});
    _t = toggles;
}

void SettingController::Start() {
    GameController& game = GameController::Require();
    _prefsController = game.PrefsController();
    _audioController = game.AudioController();
    // SetToggles stores nothing unless every drawing is present, so one pointer is enough to tell
    // whether it ran.
    if (_t.music1 == nullptr) {
        throw Engine::WiringError("SettingController: no switches were set");
    }
    // The audio controller must be fetched before this point, because SetMusic and SetSound pass
    // the flag on to it as well as to the drawings.
    SetMusic(_prefsController->IsMusicOn());
    SetSound(_prefsController->IsSoundOn());
    SetVibration(_prefsController->IsVibrationOn());
    SetBlood(_prefsController->IsBloodOn());
    SetIncome(_prefsController->IsIncomeOn());
    SetHits(_prefsController->IsHitsOn());
}

void SettingController::SetMusic(bool isActive) {
    _t.music1->SetToggle(isActive);
    _t.music2->SetToggle(isActive);
    _audioController->PlayMusic(isActive);
}

void SettingController::SetSound(bool isActive) {
    _t.sound1->SetToggle(isActive);
    _t.sound2->SetToggle(isActive);
    _audioController->SetSoundOn(isActive);
}

// Only the drawings change here, as with blood, income and hits; no other object is told.
void SettingController::SetVibration(bool isActive) {
    _t.vibration1->SetToggle(isActive);
    _t.vibration2->SetToggle(isActive);
}

void SettingController::SetBlood(bool isActive) {
    _t.blood->SetToggle(isActive);
}

void SettingController::SetIncome(bool isActive) {
    _t.income->SetToggle(isActive);
}

void SettingController::SetHits(bool isActive) {
    _t.hits->SetToggle(isActive);
}

void SettingController::ChangeMusic() {
    // The new state comes from the stored flag, not from a drawing, so either of the two music
    // switches gives the same result.
    const bool on = !_prefsController->IsMusicOn();
    _prefsController->SetIsMusicOn(on);
    SetMusic(on);
    _audioController->UIClick();
}

void SettingController::ChangeSound() {
    const bool on = !_prefsController->IsSoundOn();
    _prefsController->SetIsSoundOn(on);
    SetSound(on);
    _audioController->UIClick();
}

void SettingController::ChangeVibration() {
    const bool on = !_prefsController->IsVibrationOn();
    _prefsController->SetIsVibrationOn(on);
    SetVibration(on);
    _audioController->UIClick();
}

void SettingController::ChangeBlood() {
    const bool on = !_prefsController->IsBloodOn();
    _prefsController->SetIsBloodOn(on);
    SetBlood(on);
    _audioController->UIClick();
}

void SettingController::ChangeIncome() {
    const bool on = !_prefsController->IsIncomeOn();
    _prefsController->SetIsIncomeOn(on);
    SetIncome(on);
    _audioController->UIClick();
}

void SettingController::ChangeHits() {
    const bool on = !_prefsController->IsHitsOn();
    _prefsController->SetIsHitsOn(on);
    SetHits(on);
    _audioController->UIClick();
}

// Built anew on each call by filtering the fixed list, so the order stays that of Languages. The
// views point at string literals and stay valid after the vector is gone.
std::vector<std::string_view> SettingController::OfferedLanguages() const {
    std::vector<std::string_view> offered;
    const Engine::Localization& localization = GetPlatform().GetLocalization();
    for (std::string_view language : Languages) {
        if (localization.HasLanguage(language)) {
            offered.push_back(language);
        }
    }
    return offered;
}

void SettingController::ChangeLanguage(int step) {
    Engine::Localization& localization = GetPlatform().GetLocalization();
    const std::vector<std::string_view> offered = OfferedLanguages();
    // With no language to offer there is nothing to choose, and the remainder below would divide
    // by zero.
    if (offered.empty()) {
        return;
    }
    const auto count = static_cast<int>(offered.size());
    const auto current = std::find(offered.begin(), offered.end(), localization.CurrentLanguage());
    // A current language outside the list (a file added without an entry here) walks from the first.
    const int index = current == offered.end() ? 0 : static_cast<int>(current - offered.begin());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. With 9 languages, stepping -1 from index 0 gives -1, then 8, the last; stepping +1 from
    // index 8 gives 9, then 0, the first.
    const int next = ((index + step) % count + count) % count;
    localization.SetLanguage(offered[static_cast<size_t>(next)]);
    _audioController->UIClick();
}

} // namespace Game
