/*
 * Builds the rate-us pop-up once, inside the "Frame" of a canvas that already exists, and wires
 * its buttons to the RateUs and Privacy components. The question and the thank-you view are two
 * boxes of equal size at the same place, both handed to RateUs, while the buttons' handlers call
 * RateUs first and then close the panel through the UI controller. The failure texts and the
 * privacy button hang on the frame itself, so they belong to neither view.
 */
#include <string>

#include "game/scene/Screens.h"
#include "game/services/Privacy.h"
#include "game/services/RateUs.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

inline const Color kFailed{1, 0.45f, 0.4f, 1};

} // namespace

// The rate-us pop-up: the question with its four choices, the thank-you view of a low rating, and the
// privacy policy's control below both. Each choice closes the pop-up except a low rating, whose thanks
// close it, and a store page that could not be opened, which the pop-up reports and stays.
void BuildRateUsScreen(ScreenBuild& build, const ServiceLinks& links) {
    UiFactory& ui = build.ui;
    UIController* panels = build.links.uiController;
    RateUs* rateUs = build.links.rateUs;
    Engine::Canvas* canvas =
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::RateUs)];
    // The canvas must already have a child named "Frame", since everything below is parented to
    // it.
    Engine::Transform* frame = canvas->Owner().GetTransform().Find("Frame");
    // Captures the pointer by value, because the handlers that copy this lambda run long after
    // this function has returned.
    auto close = [panels] { panels->ActiveRateUs(false); };

    Engine::GameObject& main = ui.Box("RateUsQuestion", frame, kCenter, {0, 0}, {900, 1100});
    Engine::Transform* mainTr = UiFactory::Of(main);
    ui.Term("RateUsAsk", mainTr, kCenter, {0, 330}, {820, 120}, "Rate Us Question", 44);
    for (int star = 0; star < 5; ++star) {
        // Centres the row: x runs from -240 for star 0 to 240 for star 4, and a step of 120 leaves
        // 20 between images 100 wide.
        ui.Image("RateUsStar" + std::to_string(star), mainTr, kCenter, {-240.0f + 120.0f * star, 220},
                 {100, 100}, kHighlight, std::string(Sprites::StarOn));
    }
    ui.Button("RateUsRate", mainTr, kCenter, {0, 100}, {560, 110}, "Rate Five Stars", [rateUs, close] {
        // A false result keeps the panel open, so that the failure text on the frame can be seen.
        if (rateUs->Rate()) {
            close();
        }
    });
    ui.Button("RateUsLowRating", mainTr, kCenter, {0, -35}, {560, 110}, "Rate Fewer Stars",
              [rateUs] { rateUs->Rate_1_2_3_Stars(); });
    ui.Button("RateUsNoThanks", mainTr, kCenter, {0, -170}, {560, 110}, "Never Ask Again", [rateUs, close] {
        rateUs->NoThanks();
        close();
    });
    // Escape takes the choice that loses nothing.
    UiFactory::Key(ui.Button("RateUsLater", mainTr, kCenter, {0, -305}, {560, 110}, "Later",
                             [rateUs, close] {
                                 rateUs->Later();
                                 close();
                             }),
                   Engine::ShortcutKey::Back);

    Engine::GameObject& thanks = ui.Box("RateUsThankYou", frame, kCenter, {0, 0}, {900, 1100});
    Engine::Transform* thanksTr = UiFactory::Of(thanks);
    ui.Term("RateUsThanks", thanksTr, kCenter, {0, 150}, {820, 200}, "Thank You For Rating", 48);
    UiFactory::Key(ui.Button("RateUsThanksClose", thanksTr, kCenter, {0, -170}, {400, 120}, "Close",
                             [rateUs, close] {
                                 // Goes back to the question before closing, so the thanks are not
                                 // what the next opening starts with.
                                 rateUs->ShowQuestion();
                                 close();
                             }),
                   Engine::ShortcutKey::Back);

    Engine::Text& storeFailed =
        ui.Term("RateUsOpenFailed", frame, kBottom, {0, 150}, {860, 60}, "Page Could Not Open", 34);
    storeFailed.SetColor(kFailed);
    // Comes after both boxes and the failure text are built, as it passes their addresses.
    rateUs->SetParts({.mainPanel = &main, .thankYou = &thanks, .openFailed = &storeFailed.Owner()});
    rateUs->SetStoreUrl(links.storeUrl);

    Engine::Text& privacyFailed =
        ui.Term("PrivacyOpenFailed", frame, kBottom, {0, 150}, {860, 60}, "Page Could Not Open", 34);
    privacyFailed.SetColor(kFailed);
    privacyFailed.Owner().SetActive(false);
    Privacy& privacy = frame->Owner().AddComponent<Privacy>();
    privacy.SetParts(links.privacyUrl, &privacyFailed.Owner());
    // The captured reference names the component on the frame's object, not a local, so it stays
    // valid as long as that component lives.
    ui.Button("RateUsPrivacy", frame, kBottom, {0, 60}, {440, 90}, "Privacy Policy",
              [&privacy] { privacy.OpenPrivacy(); });
}

} // namespace Game
