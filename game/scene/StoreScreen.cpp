/*
 * Builds the shop tab's three shelves (boxes, coin packs, gasoline) and the two box pop-ups, from
 * the prices and amounts in the data. BuildStoreScreen adds the StoreUI to the shop's content
 * first, since some buttons capture it, then passes one widget list through the builders and hands
 * it over at the end. Purchases and box openings go to the StoreController, while the info pop-up
 * is opened and closed through the StoreUI. Prices on the shelves are also listed in the build,
 * for the wallet to colour.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/cards/CardsController.h"
#include "game/rewards/KeyAnimation.h"
#include "game/rewards/StoreController.h"
#include "game/rewards/StoreData.h"
#include "game/rewards/StoreUI.h"
#include "game/rewards/Timer.h"
#include "game/scene/Screens.h"
#include "game/ui/Sprites.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

// Taken from StoreUI, as are the box colours below, so what is built here and what StoreUI uses
// later cannot drift apart.
const Color kBulletColor = StoreUI::kBulletColor;
const Color kGasolineColor{0.9f, 0.3f, 0.2f, 1};
constexpr const auto& kBoxColors = StoreUI::kBoxColors;
// The keys are brighter than their boxes, so a key held stands out on its box.
const Color kKeyColors[StoreUI::kBoxes]{{0.92f, 0.94f, 0.97f, 1}, {1, 0.85f, 0.3f, 1}, {1, 0.55f, 0.85f, 1}};
const Color kVideoColor{0.3f, 0.55f, 0.95f, 1};
// Items on the shelves are 300 wide, which leaves 30 between neighbours.
constexpr float kShelfStep = 330;
// Room for the menu's top bar and the tab's title above the first shelf.
constexpr float kTitleMargin = 230;

// Places n items of a row side by side around the centre.
float RowX(size_t index, size_t count) {
    // Three items land at -330, 0 and 330, two at -165 and 165, and a single one at 0. The count
    // must be at least 1, because count - 1 is unsigned and would wrap; the callers meet this, as
    // an empty pack list never enters its loop and the gasoline row counts the video offer.
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * kShelfStep;
}

// A price in bullets: the bullet and the number beside it, turning red while it cannot be paid.
Engine::Text& BulletPrice(ScreenBuild& build, Engine::Transform* parent, const std::string& name,
                          Engine::Vector2 at, int32_t price) {
    // The pair straddles the given point, with the icon 45 to its left and the number 35 to its
    // right.
    build.ui.Image(name + "Icon", parent, kBottom, {at.x - 45, at.y}, {56, 56}, kBulletColor,
                   std::string(Sprites::Bullet));
    Engine::Text& text =
        build.ui.Label(name, parent, kBottom, {at.x + 35, at.y}, {120, 64}, std::to_string(price), 44);
    // A price gets its wallet colouring through this list, so a new bullet price on a shelf should
    // be made here rather than with a plain label.
    build.bulletPrices.push_back(&text);
    return text;
}

// The three boxes: picture, name, info control, and either the bullet price or the pulsing key held.
void BuildBoxes(ScreenBuild& build, Engine::Transform* shop, StoreUI::Widgets& sw, const StoreData& data) {
    UiFactory& ui = build.ui;
    StoreController* store = build.links.storeController;
    ui.Term("StoreBoxesTitle", shop, kTop, {0, -80}, {900, 80}, "Store Boxes", 56);
    for (size_t i = 0; i < StoreUI::kBoxes; ++i) {
        // The loop index doubles as the BoxType and as the index into the prices, colours and
        // widget arrays, so these must all keep the same order. The actions capture the int by
        // value, so each button keeps its own number.
        const int index = static_cast<int>(i);
        const auto box = static_cast<BoxType>(i);
        const std::string n = std::to_string(i);
        Engine::Button& button = ui.Button("StoreBox" + n, shop, kTop, {RowX(i, StoreUI::kBoxes), -300},
                                           {300, 320}, "", [store, index] { store->OpenBoxPopUp(index); });
        // The button's own image serves as the box picture, so the whole picture takes the tap.
        Engine::Image& picture = *button.Owner().GetComponent<Engine::Image>();
        picture.SetSprite(Sprites::BoxSprite(box));
        picture.SetColor(kBoxColors[i]);
        Engine::Transform* tr = UiFactory::Of(button.Owner());
        ui.Term("StoreBoxName" + n, tr, kTop, {0, -40}, {290, 60}, StoreUI::kBoxesNameLoc[i], 36);
        // Copies the StoreUI pointer as it is now, so BuildStoreScreen must have set it before
        // calling this function.
        ui.Button("StoreBoxInfo" + n, tr, kTopRight, {-40, -100}, {64, 64}, "Info Short",
                  [view = build.widgets.storeUI, index] { view->OpenBoxInfoPopUp(index); });
        // The price has a box of its own so that icon and number can be switched together. It
        // shares its height on the button with the key below, and the two are meant as
        // alternatives: the price starts on, the key off.
        Engine::GameObject& tag = ui.Box("StoreBoxPrice" + n, tr, kBottom, {0, 50}, {280, 80});
        BulletPrice(build, UiFactory::Of(tag), "StoreBoxPriceText" + n, {0, 40}, data.boxPrices[i]);
        sw.bullets[i] = &tag;
        Engine::Image& key = ui.Image("StoreBoxKey" + n, tr, kBottom, {-40, 50}, {80, 80}, kKeyColors[i],
                                      Sprites::KeySprite(box));
        // The count is a child of the key's image, so it is hidden and shown with the key. "x0" is
        // only its first text.
        sw.keysCountText[i] = &ui.Label("StoreBoxKeyCount" + n, UiFactory::Of(key.Owner()), kCenter, {90, 0},
                                        {100, 70}, "x0", 44);
        KeyAnimation& pulse = key.Owner().AddComponent<KeyAnimation>();
        // The animation gets its transform before the key is switched off, and StoreUI receives
        // the animation component rather than the image.
        pulse.SetKey(&key.Owner().GetTransform());
        key.Owner().SetActive(false);
        sw.keysAnims[i] = &pulse;
    }
}

// The coin packs: the coins, their amount at the player's level, and the bullet price.
void BuildCoinPacks(ScreenBuild& build, Engine::Transform* shop, StoreUI::Widgets& sw,
                    const StoreData& data) {
    UiFactory& ui = build.ui;
    StoreController* store = build.links.storeController;
    ui.Term("StoreCoinsTitle", shop, kTop, {0, -520}, {900, 80}, "Store Coins", 56);
    // The number of packs comes from the data, and RowX keeps the row centred whatever it is.
    const size_t count = data.coinPacks.size();
    for (size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        const std::string n = std::to_string(i);
        Engine::Button& pack = ui.Button("CoinPack" + n, shop, kTop, {RowX(i, count), -710}, {300, 300}, "",
                                         [store, index] { store->BuyCoins(index); });
        Engine::Transform* tr = UiFactory::Of(pack.Owner());
        ui.Image("CoinPackIcon" + n, tr, kTop, {0, -90}, {120, 120}, kHighlight, std::string(Sprites::Coin));
        // The amount written here is the plain figure from the data. The label is kept for
        // StoreUI, and is pushed in pack order, so its position in the list matches the index
        // passed to BuyCoins.
        sw.coinPacksText.push_back(&ui.Label("CoinPackAmount" + n, tr, kCenter, {0, -20}, {280, 70},
                                             std::to_string(data.coinPacks[i].amount), 48));
        BulletPrice(build, tr, "CoinPackPrice" + n, {0, 50}, data.coinPacks[i].price);
    }
}

// The gasoline shelf, hidden until gasoline is in play: the packs and the video offer with its limit.
void BuildGasoline(ScreenBuild& build, Engine::Transform* shop, StoreUI::Widgets& sw, const StoreData& data) {
    UiFactory& ui = build.ui;
    StoreController* store = build.links.storeController;
    // The shelf is one box holding its title, packs and video offer, so a single switch shows or
    // hides them all.
    Engine::GameObject& shelf = ui.Box("GasolineShelf", shop, kTop, {0, -1090}, {1080, 420});
    Engine::Transform* shelfTr = UiFactory::Of(shelf);
    ui.Term("StoreGasolineTitle", shelfTr, kTop, {0, -40}, {900, 80}, "Store Gasoline", 56);
    // With two packs the count is 3, so the packs stand at -330 and 0 and the video at 330. With
    // no packs the video stands alone in the centre.
    const size_t count = data.gasolinePacks.size() + 1; // the video offer closes the row
    for (size_t i = 0; i < data.gasolinePacks.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string n = std::to_string(i);
        Engine::Button& pack = ui.Button("GasolinePack" + n, shelfTr, kTop, {RowX(i, count), -230},
                                         {300, 300}, "", [store, index] { store->BuyGasoline(index); });
        Engine::Transform* tr = UiFactory::Of(pack.Owner());
        ui.Image("GasolinePackIcon" + n, tr, kTop, {-40, -90}, {110, 110}, kGasolineColor,
                 std::string(Sprites::Gasoline));
        // Unlike the coin amounts, these labels are not kept for StoreUI: the text set here stays
        // as the data gives it.
        ui.Label("GasolinePackAmount" + n, tr, kTop, {70, -90}, {110, 70},
                 "x" + std::to_string(data.gasolinePacks[i].amount), 48);
        BulletPrice(build, tr, "GasolinePackPrice" + n, {0, 50}, data.gasolinePacks[i].price);
    }
    Engine::Button& video = ui.Button("GasolineVideo", shelfTr, kTop, {RowX(count - 1, count), -230},
                                      {300, 300}, "", [store] { store->GasolineForVideo(); });
    Engine::Transform* videoTr = UiFactory::Of(video.Owner());
    ui.Term("GasolineVideoCaption", videoTr, kTop, {0, -30}, {290, 50}, "Store Free Gasoline", 32);
    ui.Image("GasolineVideoIcon", videoTr, kCenter, {-70, 55}, {80, 80}, kVideoColor,
             std::string(Sprites::Video));
    ui.Image("GasolineVideoGasIcon", videoTr, kCenter, {30, 55}, {64, 64}, kGasolineColor,
             std::string(Sprites::Gasoline));
    ui.Label("GasolineVideoAmount", videoTr, kCenter, {100, 55}, {80, 60}, "+1", 40);
    // "0/2" is a first text; the label goes to StoreUI, which can replace it.
    sw.gasolineVideoReward =
        &ui.Label("GasolineVideoCount", videoTr, kCenter, {0, -10}, {200, 56}, "0/2", 44);
    // The caption, clock and countdown share this box, and the Timer component sits on it too, so
    // switching the box switches them together.
    Engine::GameObject& limit = ui.Box("GasolineLimit", videoTr, kBottom, {0, 45}, {290, 80});
    Engine::Transform* limitTr = UiFactory::Of(limit);
    ui.Term("GasolineLimitCaption", limitTr, kTop, {0, 0}, {290, 36}, "Store Gasoline Limit", 26);
    ui.Image("GasolineLimitClock", limitTr, kCenter, {-110, -10}, {44, 44}, kHighlight,
             std::string(Sprites::Clock));
    Engine::Text& countdown = ui.Label("GasolineTimer", limitTr, kCenter, {30, -10}, {220, 50}, "", 36);
    Timer& timer = limit.AddComponent<Timer>();
    timer.SetText(&countdown);
    // The end of the countdown is reported to the controller, which also receives the timer and
    // the box below and so can manage the limit from start to end.
    timer.AddOnTimerEnd([store] { store->OnGasolineTimerEnd(); });
    // Switched off on its own as well as with the shelf, so showing the shelf does not bring up
    // the limit with it.
    limit.SetActive(false);
    shelf.SetActive(false);
    sw.gasolineInStore = &shelf;
    store->SetLimitViews(&timer, &limit);
}

// The box pop-up over its frame: the box, its name, the price (bullets or the key) and the open control.
void BuildBoxPopUp(ScreenBuild& build, StoreUI::Widgets& sw) {
    UiFactory& ui = build.ui;
    StoreController* store = build.links.storeController;
    UIController* panels = build.links.uiController;
    // The parts hang from the canvas's own object, not from its "Frame" child, so their positions
    // count from the centre of the whole layer.
    Engine::Transform* tr = UiFactory::Of(
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::BoxPopUp)]->Owner());
    // One pop-up serves all the boxes. It is built with the silver box's look, and its icon, name
    // and cost are passed to StoreUI so they can be changed for the box chosen.
    sw.boxIcon = &ui.Image("BoxPopUpIcon", tr, kCenter, {0, 250}, {320, 320}, kBoxColors[0],
                           Sprites::BoxSprite(BoxType::SilverBox));
    sw.boxNameTextLPM = ui.Term("BoxPopUpName", tr, kCenter, {0, 50}, {800, 80}, "Store Box Name", 52)
                            .Owner()
                            .GetComponent<Engine::LocalizedText>();
    sw.costImage = &ui.Image("BoxPopUpCostIcon", tr, kCenter, {-60, -70}, {70, 70}, kBulletColor,
                             std::string(Sprites::Bullet));
    // Made as a plain label, not through BulletPrice, since the same place can show a key instead
    // of bullets. It is therefore not in the list the wallet colours.
    sw.boxCostText = &ui.Label("BoxPopUpCost", tr, kCenter, {40, -70}, {140, 70}, "", 48);
    // OpenBox takes no index, unlike the shelf button's OpenBoxPopUp, so the choice of box has to
    // be made before this button is pressed.
    ui.Button("BoxPopUpOpen", tr, kCenter, {0, -220}, {420, 140}, "Store Open Box",
              [store] { store->OpenBox(); });
    UiFactory::Key(ui.Button("BoxPopUpClose", tr, kCenter, {0, -420}, {400, 130}, "Close",
                             [panels] { panels->ActiveBoxPopUp(false); }),
                   Engine::ShortcutKey::Back);
}

// "150-399": a box's draw from `first` up to, never reaching, `second`.
std::string RangeText(BoxRange range) {
    // The casts drop any fraction. The upper bound is lowered by one because the draw never
    // reaches it, and max keeps it from falling below the lower one: 150 to 400 gives "150-399",
    // and 5 to 5 gives "5-5", not "5-4".
    const int low = static_cast<int>(range.first);
    const int high = std::max(low, static_cast<int>(range.second) - 1);
    return std::to_string(low) + "-" + std::to_string(high);
}

// Rounds to the nearest whole percent, halves upward for a chance: 0.125 becomes "13%". A chance
// under half a percent therefore reads "0%".
std::string PercentText(float chance) {
    return std::to_string(static_cast<int>(std::lround(chance * 100))) + "%";
}

// The box info pop-up: what each box can hold, one panel per box: its coins and bullets with their
// ranges, and each card it may draw with its chance, read from the draws themselves.
void BuildBoxInfoPopUp(ScreenBuild& build, StoreUI::Widgets& sw, const CardsCatalogue& cards) {
    UiFactory& ui = build.ui;
    Engine::Transform* tr = UiFactory::Of(
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::BoxInfoPopUp)]->Owner());
    // This text belongs to the pop-up, not to a panel, so it stays while the panels below change.
    sw.boxInfoTextLPM = ui.Term("BoxInfoText", tr, kCenter, {0, 330}, {820, 100}, "Store Box Info Text", 44)
                            .Owner()
                            .GetComponent<Engine::LocalizedText>();
    // All the panels are built in advance at the same place and switched off, so opening the
    // pop-up only has to show the right one. The index picks the box type, its colour and its coin
    // range alike.
    for (size_t i = 0; i < StoreUI::kBoxes; ++i) {
        const std::string n = std::to_string(i);
        Engine::GameObject& panel = ui.Box("BoxInfoPanel" + n, tr, kCenter, {0, 20}, {820, 460});
        Engine::Transform* panelTr = UiFactory::Of(panel);
        ui.Image("BoxInfoBox" + n, panelTr, kTop, {0, -80}, {150, 150}, kBoxColors[i],
                 Sprites::BoxSprite(static_cast<BoxType>(i)));
        ui.Image("BoxInfoCoinIcon" + n, panelTr, kCenter, {-250, -40}, {70, 70}, kHighlight,
                 std::string(Sprites::Coin));
        ui.Term("BoxInfoCoins" + n, panelTr, kCenter, {-60, -40}, {260, 70}, "Store Box Info Coins", 40);
        ui.Label("BoxInfoCoinsRange" + n, panelTr, kCenter, {220, -40}, {260, 70},
                 RangeText(cards.coinsInBox[i]), 40);
        const auto box = static_cast<BoxType>(i);
        // The cards: a badge per rarity drawn, with its chance under it.
        ui.Term("BoxInfoCards" + n, panelTr, kCenter, {-250, -150}, {200, 70}, "Store Box Info Cards", 40);
        // The first badge stands at -90 and each further one 110 to the right: -90, 20, 130. The
        // object names join box number and rarity, so they are distinct as long as a box lists
        // each rarity once.
        float x = -90;
        for (const CardsController::BoxDraw& draw : CardsController::BoxDraws(box)) {
            const std::string r(ToString(draw.rarity));
            ui.Image("BoxInfoRarity" + n + r, panelTr, kCenter, {x, -130}, {64, 64}, Color::White(),
                     Sprites::RaritySprite(draw.rarity));
            ui.Label("BoxInfoChance" + n + r, panelTr, kCenter, {x, -190}, {110, 50},
                     PercentText(draw.chance), 30);
            x += 110;
        }
        // Left out when the box cannot give a new card. It follows the last badge, because x has
        // already moved on: after two badges x is 130, and the caption stands at 140.
        if (const float chance = CardsController::NewCardChance(box); chance > 0) {
            ui.Term("BoxInfoNewCard" + n, panelTr, kCenter, {x + 10, -130}, {130, 60}, "New Card", 34);
            ui.Label("BoxInfoNewCardChance" + n, panelTr, kCenter, {x + 10, -190}, {110, 50},
                     PercentText(chance), 30);
        }
        // Only the legendary box has a bullet range in the catalogue, so the other panels end with
        // the cards.
        if (box == BoxType::LegendaryBox) {
            ui.Image("BoxInfoBulletIcon" + n, panelTr, kCenter, {-250, -260}, {70, 70}, kBulletColor,
                     std::string(Sprites::Bullet));
            ui.Term("BoxInfoBullets" + n, panelTr, kCenter, {-60, -260}, {260, 70}, "Store Box Info Bullets",
                    40);
            ui.Label("BoxInfoBulletsRange" + n, panelTr, kCenter, {220, -260}, {260, 70},
                     RangeText(cards.bulletsInLegendaryBox), 40);
        }
        panel.SetActive(false);
        // Stored at the box's index, the same number the info button passes to OpenBoxInfoPopUp.
        sw.boxInfoPanels[i] = &panel;
    }
    // Closes through StoreUI rather than the UIController, matching the info button that opens it.
    // The Back key does the same as a tap.
    UiFactory::Key(ui.Button("BoxInfoClose", tr, kCenter, {0, -420}, {400, 130}, "Close",
                             [view = build.widgets.storeUI] { view->CloseBoxInfoPopUp(); }),
                   Engine::ShortcutKey::Back);
}

} // namespace

void BuildStoreScreen(ScreenBuild& build, const StoreData& data, const CardsCatalogue& cards) {
    build.links.storeController->SetStoreData(data);
    // The scroll spans the tab within the fixed layout's margins, and the shelves hang from the content's
    // top edge below the tab's title, so the scroll's start shows the boxes first.
    build.layout.shopPanel->SetAnchors({0, 0}, {1, 1});
    // With the pivot on the top edge, the content keeps its top in place and extends downward
    // whatever its height.
    build.widgets.scrollContent->SetPivot({0.5f, 1});
    Engine::GameObject& shelves = build.ui.Box("StoreShelves", UiFactory::Of(*build.shopContent), kTop,
                                               {0, -kTitleMargin}, {1080, 1600});
    // Its pivot is moved to the top edge too, so the offset of -230 places that edge and not the
    // middle. The builders below measure their shelves down from it.
    shelves.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 1});
    StoreUI& storeUI = build.shopContent->AddComponent<StoreUI>();
    // Must come before BuildBoxes and BuildBoxInfoPopUp: their buttons copy this pointer while
    // they are being built and would not see a later change.
    build.widgets.storeUI = &storeUI;
    StoreUI::Widgets sw;
    BuildBoxes(build, UiFactory::Of(shelves), sw, data);
    BuildCoinPacks(build, UiFactory::Of(shelves), sw, data);
    BuildGasoline(build, UiFactory::Of(shelves), sw, data);
    BuildBoxPopUp(build, sw);
    BuildBoxInfoPopUp(build, sw, cards);
    // Comes last because each builder above adds its part to the list. The list is moved from
    // here, so nothing may read it afterwards.
    storeUI.SetWidgets(std::move(sw));
}

} // namespace Game
