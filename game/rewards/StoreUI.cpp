/*
 * Draws the store from what it is told: it fills the box pop-up, switches the info panels and
 * updates the shelf's keys, amounts and video counter. SetWidgets has to come before the drawing
 * calls, which use the widgets without null tests; the bullet price and the info pop-up also need
 * the controllers that Start caches. Names, colours and per-box widgets share the BoxType index,
 * so one number picks everything for a box.
 */
#include "game/rewards/StoreUI.h"

#include "game/economy/Abbreviate.h"
#include "game/flow/GameController.h"
#include "game/rewards/KeyAnimation.h"
#include "game/rewards/StoreController.h"
#include "game/ui/AudioController.h"
#include "game/ui/Sprites.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
bool IsBox(int boxType) {
    return boxType >= 0 && boxType < static_cast<int>(StoreUI::kBoxes);
}
} // namespace

void StoreUI::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("StoreUI", {{"boxIcon", widgets.boxIcon},
                                     {"boxNameTextLPM", widgets.boxNameTextLPM},
                                     {"costImage", widgets.costImage},
                                     {"boxCostText", widgets.boxCostText},
                                     {"boxInfoTextLPM", widgets.boxInfoTextLPM},
                                     {"gasolineInStore", widgets.gasolineInStore},
                                     {"gasolineVideoReward", widgets.gasolineVideoReward}});
    // A missing link is reported by the name of its array, without saying which box it belongs to.
    for (size_t box = 0; box < kBoxes; ++box) {
        Engine::RequireLinks("StoreUI", {{"boxInfoPanels", widgets.boxInfoPanels[box]},
                                         {"keysAnims", widgets.keysAnims[box]},
                                         {"keysCountText", widgets.keysCountText[box]},
                                         {"bullets", widgets.bullets[box]}});
    }
    // An empty list passes; SetCoinsItems then refuses every index.
    for (Engine::Text* text : widgets.coinPacksText) {
        Engine::RequireLinks("StoreUI", {{"coinPacksText", text}});
    }
    // Moved last, since the checks above still need the pack labels that the move takes away.
    _w = std::move(widgets);
}

// StoreController::Start may call SetGasolineVideoReward before this has run, which works because
// that method touches only the widgets.
void StoreUI::Start() {
    GameController& game = GameController::Require();
    _storeController = game.StoreController();
    _uIController = game.UIController();
    _audioController = game.AudioController();
}

// Indexes the tables without a range check: StoreController::OpenBoxPopUp has already refused
// anything outside 0 to 2.
void StoreUI::SetBoxPopUp(int boxType, bool hasKey, bool canBuy) {
    const auto box = static_cast<BoxType>(boxType);
    _w.boxIcon->SetColor(kBoxColors[static_cast<size_t>(boxType)]);
    SetPopUp(Sprites::BoxSprite(box),
             GetPlatform().GetLocalization().Get(kBoxesNameLoc[static_cast<size_t>(boxType)]));
    SetCost(hasKey, boxType, canBuy);
}

void StoreUI::SetPopUp(const std::string& image, const std::string& name) {
    _w.boxIcon->SetSprite(image);
    _w.boxNameTextLPM->SetParameter("VALUE", name);
}

void StoreUI::SetCost(bool hasKey, int boxType, bool canBuy) {
    const auto index = static_cast<size_t>(boxType);
    // With a key the price is one key, so canBuy plays no part.
    if (hasKey) {
        _w.boxCostText->SetText("x1");
        _w.costImage->SetSprite(Sprites::KeySprite(static_cast<BoxType>(boxType)));
        _w.costImage->SetColor(kKeysColorText[index]);
        _w.boxCostText->SetColor(kKeysColorText[index]);
        return;
    }
    // Both branches set picture, text and both colours, because the same widgets serve every box
    // and would otherwise keep the look of the last one.
    _w.costImage->SetSprite(std::string(Sprites::Bullet));
    _w.costImage->SetColor(kBulletColor);
    // Only the colour warns that bullets are short; the refusal itself comes from
    // StoreController::OpenBox.
    _w.boxCostText->SetColor(canBuy ? kDefaultColor : kCantBuy);
    _w.boxCostText->SetText(std::to_string(_storeController->BoxPrices()[index]));
}

void StoreUI::OpenBoxInfoPopUp(int boxIdex) {
    if (!IsBox(boxIdex)) {
        Engine::Log::Current().Errorf("No box {} to tell about", boxIdex);
        return;
    }
    // Kept for CloseBoxInfoPopUp, which gets no index and must hide this same panel, or it would
    // still be on when another box's info is opened.
    _boxInfoIndex = boxIdex;
    _w.boxInfoTextLPM->SetParameter(
        "VALUE", GetPlatform().GetLocalization().Get(kBoxesNameLoc[static_cast<size_t>(boxIdex)]));
    _w.boxInfoPanels[static_cast<size_t>(boxIdex)]->SetActive(true);
    _uIController->SetActiveInteractivePanel(InteractivePanels::BoxInfoPopUp, true, false);
    _audioController->UIClick();
}

void StoreUI::CloseBoxInfoPopUp() {
    // Before a first opening the index is 0, so the silver box's panel is the one switched off.
    _w.boxInfoPanels[static_cast<size_t>(_boxInfoIndex)]->SetActive(false);
    _uIController->SetActiveInteractivePanel(InteractivePanels::BoxInfoPopUp, false, false);
}

// The bullet price is shown exactly when the key is not. The count does not decide this: the
// caller passes needActiveKey to match it.
void StoreUI::SetBoxInStore(BoxType boxType, bool needActiveKey, int keyCount) {
    const auto index = static_cast<size_t>(boxType);
    // At 0 the label goes with the key it sits on, keeping its last text.
    if (needActiveKey) {
        _w.keysCountText[index]->SetText("x" + std::to_string(keyCount));
    }
    _w.keysAnims[index]->ActiveKey(needActiveKey);
    _w.bullets[index]->SetActive(!needActiveKey);
}

void StoreUI::SetGasolineInStore() {
    if (!_w.gasolineInStore->ActiveSelf()) {
        _w.gasolineInStore->SetActive(true);
    }
}

void StoreUI::SetGasolineVideoReward(int coint) {
    // The 2 is written out here and has to stay equal to StoreController::kVideosPerWindow.
    _w.gasolineVideoReward->SetText(std::to_string(coint) + "/2");
}

void StoreUI::SetCoinsItems(int index, int coins) {
    // Packs come from the data and labels from the scene, so their numbers can differ; a pack
    // without a label is logged and skipped.
    if (index < 0 || static_cast<size_t>(index) >= _w.coinPacksText.size()) {
        Engine::Log::Current().Errorf("No coin pack {} on the shelf", index);
        return;
    }
    _w.coinPacksText[static_cast<size_t>(index)]->SetText(Abbreviate::AbbreviateNumber(coins, false));
}

} // namespace Game
