/*
 * Fills the frames of the settings pop-up and the pause menu with their controls and wires each
 * one to its component. Both frames must exist already, as must the battle tab and the battle
 * screen's settings button. One SettingController sits on the settings frame and serves the rows
 * of both frames: a tap on a row calls it, and it holds the ToggleUI of each row. The language
 * arrows call the same controller, while the privacy button goes to a Privacy component on the
 * same frame.
 */
#include <functional>
#include <string>
#include <string_view>

#include "game/scene/Screens.h"
#include "game/services/Privacy.h"
#include "game/ui/SettingController.h"
#include "game/ui/Sprites.h"
#include "game/ui/ToggleUI.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

inline const Color kKnobOn{0.3f, 0.85f, 0.4f, 1};
inline const Color kKnobOff{0.5f, 0.5f, 0.55f, 1};
inline const Color kTrack{0.06f, 0.07f, 0.1f, 1};
inline const Color kFailed{1, 0.45f, 0.4f, 1};
// The settings pop-up holds six switches, the language and the privacy control: taller than the others.
constexpr Engine::Vector2 kSettingsFrame{900, 1400};
// Shared by the switches and the language row. At 105 high against a step of 120, neighbouring
// rows keep a gap of 15.
constexpr Engine::Vector2 kRowSize{820, 105};
constexpr float kFirstRowY = -220;
constexpr float kRowStep = 120;

// The panel's enum value is its index in interactiveCanvases, and the frame is found by the child
// name "Frame". The caller uses the result unchecked, so the pop-ups must be built first and keep
// that name.
Engine::Transform* FrameOf(ScreenBuild& build, InteractivePanels panel) {
    Engine::Canvas* canvas = build.widgets.interactiveCanvases[static_cast<size_t>(panel)];
    return canvas->Owner().GetTransform().Find("Frame");
}

// One switch as a row the player taps anywhere: its name on the left, then the on/off word and the knob
// in its track on the right.
ToggleUI& SwitchRow(UiFactory& ui, Engine::Transform* frame, const std::string& name, float y,
                    std::string_view term, std::function<void()> action) {
    // The caption is empty because the name is a separate label inside the row. Each part's name
    // is the prefix plus a suffix, so "Music" gives "MusicSwitch", "MusicLabel", "MusicState",
    // "MusicTrack" and "MusicKnob".
    Engine::Button& row = ui.Button(name + "Switch", frame, kTop, {0, y}, kRowSize, "", std::move(action));
    row.Owner().GetComponent<Engine::Image>()->SetColor(kBar);
    Engine::Transform* rowTr = UiFactory::Of(row.Owner());
    Engine::Text& label = ui.Term(name + "Label", rowTr, {0, 0.5f}, {255, 0}, {470, 90}, term, 44);
    label.SetAlign(Engine::TextAlign::Left);
    Engine::Text& word = ui.Term(name + "State", rowTr, {1, 0.5f}, {-245, 0}, {130, 80}, "Toggle On", 36);
    Engine::Image& track = ui.Image(name + "Track", rowTr, {1, 0.5f}, {-100, 0}, {140, 70}, kTrack);
    Engine::Image& knob =
        ui.Image(name + "Knob", UiFactory::Of(track.Owner()), kCenter, {0, 0}, {60, 60}, kKnobOn);
    // The row is built in its on look, with the word "Toggle On" and the knob in kKnobOn. The
    // toggle gets the word's LocalizedText rather than its Text, along with both knob colours, so
    // it has what it needs to show either state.
    ToggleUI& toggle = row.Owner().AddComponent<ToggleUI>();
    toggle.SetParts(&knob, word.Owner().GetComponent<Engine::LocalizedText>(), kKnobOn, kKnobOff);
    return toggle;
}

// Offsets run down from the frame's top, so they are negative: row 0 is at -220 and row 5 at -220
// - 5 * 120 = -820.
float RowY(int row) {
    return kFirstRowY - kRowStep * static_cast<float>(row);
}

} // namespace

// The settings pop-up's switches, language and privacy control, the pause menu's copies of the music,
// sound and vibration switches, and the menu's button that opens the settings.
void BuildSettings(ScreenBuild& build, const ServiceLinks& links) {
    UiFactory& ui = build.ui;
    UIController* panels = build.links.uiController;
    Engine::Transform* settings = FrameOf(build, InteractivePanels::Settings);
    Engine::Transform* pause = FrameOf(build, InteractivePanels::PauseMenu);
    // Only the settings frame is resized; the pause frame keeps the size the pop-ups gave it.
    settings->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta(kSettingsFrame);

    SettingController& setting = settings->Owner().AddComponent<SettingController>();
    // The controller is added before the rows because their actions need it. They capture this
    // pointer by value, as they run long after the function has returned.
    SettingController* s = &setting;
    SettingController::Toggles t;
    t.music1 = &SwitchRow(ui, settings, "Music", RowY(0), "Music", [s] { s->ChangeMusic(); });
    t.sound1 = &SwitchRow(ui, settings, "Sound", RowY(1), "Sound", [s] { s->ChangeSound(); });
    t.vibration1 = &SwitchRow(ui, settings, "Vibration", RowY(2), "Vibration", [s] { s->ChangeVibration(); });
    t.blood = &SwitchRow(ui, settings, "Blood", RowY(3), "Blood", [s] { s->ChangeBlood(); });
    t.hits = &SwitchRow(ui, settings, "Hits", RowY(4), "Hit Numbers", [s] { s->ChangeHits(); });
    t.income = &SwitchRow(ui, settings, "Income", RowY(5), "Income Numbers", [s] { s->ChangeIncome(); });
    // The pause rows call the same methods as their counterparts above, so there is one handler
    // per setting. The "Pause" prefix keeps their object names distinct.
    t.music2 = &SwitchRow(ui, pause, "PauseMusic", RowY(0), "Music", [s] { s->ChangeMusic(); });
    t.sound2 = &SwitchRow(ui, pause, "PauseSound", RowY(1), "Sound", [s] { s->ChangeSound(); });
    t.vibration2 =
        &SwitchRow(ui, pause, "PauseVibration", RowY(2), "Vibration", [s] { s->ChangeVibration(); });
    // Handed over only now, once all nine pointers are filled.
    setting.SetToggles(t);

    // The language: the current one in its own name between the arrows.
    Engine::GameObject& language = ui.Box("LanguageRow", settings, kTop, {0, RowY(6) - 20}, kRowSize);
    // The row takes the seventh place, 20 lower than the step alone would put it: -940 - 20 =
    // -960.
    Engine::Transform* languageTr = UiFactory::Of(language);
    ui.Term("LanguageLabel", languageTr, kCenter, {-255, 0}, {290, 90}, "Language", 44)
        .SetAlign(Engine::TextAlign::Left);
    ui.Button("LanguagePrevious", languageTr, kCenter, {-45, 0}, {90, 90}, "Arrow Left",
              [s] { s->ChangeLanguage(-1); });
    ui.Term("LanguageName", languageTr, kCenter, {150, 0}, {280, 90}, "Language Name", 40)
        .SetColor(kHighlight);
    ui.Button("LanguageNext", languageTr, kCenter, {345, 0}, {90, 90}, "Arrow Right",
              [s] { s->ChangeLanguage(1); });

    // Made before the button and switched off. Privacy receives the whole object, not just the
    // text, so it can switch the notice on.
    Engine::Text& privacyFailed = ui.Term("SettingsPrivacyOpenFailed", settings, kBottom, {0, 215}, {860, 40},
                                          "Page Could Not Open", 32);
    privacyFailed.SetColor(kFailed);
    privacyFailed.Owner().SetActive(false);
    Privacy& privacy = settings->Owner().AddComponent<Privacy>();
    privacy.SetParts(links.privacyUrl, &privacyFailed.Owner());
    // The capture refers to the component on the frame, not to a local, so it stays valid for as
    // long as that component does.
    ui.Button("SettingsPrivacy", settings, kBottom, {0, 300}, {780, 100}, "Privacy Policy",
              [&privacy] { privacy.OpenPrivacy(); });

    // Both settings buttons show a gear: no language's word fits so small a button.
    Engine::Button& menuButton =
        ui.Button("MenuSettingsButton", UiFactory::Of(*build.battleTab), kTopLeft, {90, -220}, {120, 100}, "",
                  [panels] { panels->ActiveSettingPanel(true); });
    Engine::GameObject* battleButton = build.gameWidgets.settings;
    // The battle screen made its button with a word, so the children that carry a LocalizedText
    // are switched off, not removed. The menu's button was made with an empty caption and needs no
    // such pass.
    for (Engine::Transform* child : battleButton->GetTransform().Children()) {
        if (child->Owner().GetComponent<Engine::LocalizedText>() != nullptr) {
            child->Owner().SetActive(false);
        }
    }
    // Runs after the words are hidden, and names each gear after its button, as in
    // "MenuSettingsButtonGear".
    for (Engine::GameObject* button : {&menuButton.Owner(), battleButton}) {
        ui.Image(button->Name() + "Gear", UiFactory::Of(*button), kCenter, {0, 0}, {84, 84}, Color::White(),
                 std::string(Sprites::Settings));
    }
}

} // namespace Game
