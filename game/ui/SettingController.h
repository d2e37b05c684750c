#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace Game {

class AudioController;
class PrefsController;
class ToggleUI;

// The settings: six on/off switches stored at once in the profile and read where they act (music and
// sound in AudioController, vibration and hit numbers in the survivor, blood, hit and income numbers in
// the zombies), and the choice of language. Music, sound and vibration are drawn twice, in the settings
// pop-up and the pause menu, and both drawings always show the same state. The switches' taps call the
// Change operations; the click comes after the change, so switching sound off is silent.
class SettingController : public Engine::Component {
public:
    // The languages offered, in the order the arrows walk them; those without a file are skipped.
    static constexpr std::array<std::string_view, 9> Languages{
        "English", "Spanish", "German", "French", "Portuguese", "Italian", "Ukrainian", "Russian", "Turkish"};

    // Scene wiring: every drawing; a missing one throws Engine::WiringError.
    struct Toggles {
        ToggleUI* music1 = nullptr;
        ToggleUI* music2 = nullptr;
        ToggleUI* sound1 = nullptr;
        ToggleUI* sound2 = nullptr;
        ToggleUI* vibration1 = nullptr;
        ToggleUI* vibration2 = nullptr;
        ToggleUI* blood = nullptr;
        ToggleUI* income = nullptr;
        ToggleUI* hits = nullptr;
    };
    void SetToggles(const Toggles& toggles);

    // What the drawings show (music also mutes or unmutes at once).
    void SetMusic(bool isActive);
    void SetSound(bool isActive);
    void SetVibration(bool isActive);
    void SetBlood(bool isActive);
    void SetIncome(bool isActive);
    void SetHits(bool isActive);

    // The switches' taps: the stored flag inverted, shown, then the click.
    void ChangeMusic();
    void ChangeSound();
    void ChangeVibration();
    void ChangeBlood();
    void ChangeIncome();
    void ChangeHits();

    // The language arrows: the next (+1) or previous (-1) language offered, chosen and remembered by the
    // localization, which tells every text that follows the language.
    void ChangeLanguage(int step);
    // The languages that can be chosen, in the arrows' order.
    std::vector<std::string_view> OfferedLanguages() const;

protected:
    void Start() override;

private:
    Toggles _t;
    PrefsController* _prefsController = nullptr;
    AudioController* _audioController = nullptr;
};

} // namespace Game
