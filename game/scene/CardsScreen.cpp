#include <string>
#include <vector>

#include "game/cards/ActiveCard.h"
#include "game/cards/ActiveCardsController.h"
#include "game/cards/CardInCollection.h"
#include "game/cards/CardsController.h"
#include "game/cards/CardsUIController.h"
#include "game/cards/InfoCard.h"
#include "game/scene/Screens.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

const Color kDark{0.08f, 0.09f, 0.12f, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kBulletColor{0.8f, 0.8f, 0.85f, 1};

// The slots and the grid, at the reference layout, measured from the top of the card panel.
constexpr Engine::Vector2 kSlotSize{196, 310};
constexpr float kSlotsY = -395;
constexpr float kSlotStep = 216;
constexpr Engine::Vector2 kEntrySize{240, 320};
constexpr float kGridTop = -780;
constexpr float kGridRowStep = 330;
constexpr float kGridColumnStep = 270;
constexpr int kGridColumns = 4;

// A bar with its fill and the count written over it.
struct ProgressBar {
    Engine::Text* text;
    Engine::Image* fill;
};
ProgressBar BuildProgress(UiFactory& ui, Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                          float fontSize) {
    Engine::Image& back = ui.Image("ProgressBack", parent, kCenter, at, size, kDark);
    Engine::Image& fill = ui.Image("ProgressFill", UiFactory::Of(back.Owner()), kCenter, {0, 0}, size, kFill);
    fill.SetFilled(true);
    fill.SetFill(0);
    Engine::Text& text =
        ui.Label("ProgressText", UiFactory::Of(back.Owner()), kCenter, {0, 0}, size, "0/3", fontSize);
    return {&text, &fill};
}

ActiveCard& BuildSlot(UiFactory& ui, Engine::Transform* panel, int index) {
    Engine::GameObject& slot =
        ui.Box("ActiveCard" + std::to_string(index), panel, kTop,
               {-2 * kSlotStep + kSlotStep * static_cast<float>(index), kSlotsY}, kSlotSize);
    Engine::Transform* slotTr = UiFactory::Of(slot);
    ActiveCard::Parts parts;
    // The empty face.
    Engine::Image& empty = ui.Image("EmptyPlace", slotTr, kCenter, {0, 0}, kSlotSize, kBar);
    ui.Term("EmptyText", UiFactory::Of(empty.Owner()), kCenter, {0, 0}, {180, 120}, "Empty Slot", 30);
    parts.emptyPlace = &empty.Owner();
    // The card face, with the control that takes the card out.
    parts.face = BuildCardFace(ui, slotTr, kSlotSize);
    parts.face.card->SetActive(false);
    // The buy face: the price in bullets beside the bullet, opaque over the empty face it is shown on.
    Engine::Image& buy = ui.Image("NewPlaceForCard", slotTr, kCenter, {0, 0}, kSlotSize,
                                  Color{kPanel.r, kPanel.g, kPanel.b, 1});
    Engine::Transform* buyTr = UiFactory::Of(buy.Owner());
    ui.Image("Lock", buyTr, kCenter, {0, 70}, {80, 80}, kGrey, std::string(Sprites::Lock));
    ui.Image("PriceIcon", buyTr, kCenter, {-45, -10}, {50, 50}, kBulletColor, std::string(Sprites::Bullet));
    parts.cellPriceText =
        &ui.Label("CellPrice", buyTr, kCenter, {25, -10}, {100, 60},
                  std::to_string(ActiveCardsController::CellPriceForUnlock[static_cast<size_t>(index)]), 40);
    parts.newPlaceForCard = &buy.Owner();
    buy.Owner().SetActive(false);
    ActiveCard& view = slot.AddComponent<ActiveCard>();
    view.SetParts(std::move(parts));
    return view;
}

} // namespace

Card::Widgets BuildCardFace(UiFactory& ui, Engine::Transform* parent, Engine::Vector2 size) {
    Card::Widgets w;
    Engine::GameObject& face = ui.Box("Face", parent, kCenter, {0, 0}, size);
    Engine::Transform* f = UiFactory::Of(face);
    w.card = &face;
    w.baground = &ui.Image("Background", f, kCenter, {0, 0}, size, kBar);
    const float icon = size.x * 0.6f;
    w.cardIcon = &ui.Image("Icon", f, kCenter, {0, size.y * 0.15f}, {icon, icon}, Color::White());
    w.rareImage = &ui.Image("RarityBadge", f, kTopLeft, {30, -30}, {52, 52}, kDark);
    w.cardRareText =
        &ui.Label("RarityText", UiFactory::Of(w.rareImage->Owner()), kCenter, {0, 0}, {52, 52}, "", 34);
    w.cardName = &ui.Label("Name", f, kCenter, {0, -size.y * 0.15f}, {size.x - 10, 46}, "", 28);
    const float star = size.x / 8;
    for (int i = 0; i < Card::StarsCount; ++i) {
        const float x = (static_cast<float>(i) - 2.5f) * star * 1.1f;
        w.stars.push_back(&ui.Image("Star" + std::to_string(i), f, kCenter, {x, -size.y * 0.28f},
                                    {star, star}, kGrey, std::string(Sprites::StarOff)));
    }
    return w;
}

// The cards tab: the five active slots and their counter on top, the collection grid of the twelve cards
// below, and the info pop-up's content.
void BuildCardsScreen(ScreenBuild& build, const CardsCatalogue& data) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    CardsController* cards = build.links.cardsController;

    // The panel fills the tab between the top bar and the bottom bar, as the fixed layout places it.
    Engine::RectTransform* panelRect = build.layout.cardPanel;
    panelRect->SetAnchors({0, 0}, {1, 1});
    panelRect->SetOffsets({0, 94.5f}, {0, -82});
    Engine::GameObject& panelObject = panelRect->Owner();
    Engine::Transform* panel = UiFactory::Of(panelObject);
    ActiveCardsController& slots = panelObject.AddComponent<ActiveCardsController>();
    CardsUIController& cardsUI = panelObject.AddComponent<CardsUIController>();

    // The slots with the count of those in use.
    ui.Term("ActiveCardsTitle", panel, kTop, {-120, -205}, {600, 50}, "Active Cards", 40);
    Engine::Text& counter = ui.Label("CardsCount", panel, kTop, {300, -205}, {160, 50}, "0/5", 40);
    std::vector<ActiveCard*> slotViews;
    for (int i = 0; i < static_cast<int>(ActiveCardsController::SlotsCount); ++i) {
        ActiveCard& slot = BuildSlot(ui, panel, i);
        build.bulletPrices.push_back(slot.GetParts().cellPriceText);
        Engine::Transform* faceTr = UiFactory::Of(*slot.CardWidgets().card);
        ui.Button("RemoveCard", faceTr, kBottom, {0, 26}, {150, 44}, "Remove",
                  [&slots, i] { slots.RemoveCard(i); });
        ui.Button("UnlockCell", UiFactory::Of(*slot.GetParts().newPlaceForCard), kBottom, {0, 40}, {160, 60},
                  "Buy", [&slots, i] { slots.UnlockCell(i); });
        slotViews.push_back(&slot);
    }

    // The collection, in card order.
    ui.Term("CollectionTitle", panel, kTop, {0, -590}, {600, 50}, "Collection", 40);
    std::vector<CardInCollection*> entries;
    for (size_t k = 0; k < CardsCount; ++k) {
        const int row = static_cast<int>(k) / kGridColumns;
        const int column = static_cast<int>(k) % kGridColumns;
        const Engine::Vector2 at{(static_cast<float>(column) - 1.5f) * kGridColumnStep,
                                 kGridTop - kGridRowStep * static_cast<float>(row)};
        const CardsType type = static_cast<CardsType>(k);
        Engine::GameObject& entry = ui.Box("Card" + std::string(ToString(type)), panel, kTop, at, kEntrySize);
        Engine::Transform* entryTr = UiFactory::Of(entry);
        // A tap anywhere on the entry, locked or not, opens its info.
        CardsUIController* info = &cardsUI;
        const int cardType = static_cast<int>(k);
        Engine::Button& tap = ui.Button("Info", entryTr, kCenter, {0, 0}, kEntrySize, "",
                                        [info, cardType] { info->CardInfo(cardType); });
        // The frame, the face and the lock lie inside the tap's button, so a click on any of them is the
        // button's (a control of their own, like the slot's, takes its clicks first).
        Engine::Transform* tapTr = UiFactory::Of(tap.Owner());
        ui.Image("Frame", tapTr, kCenter, {0, 0}, kEntrySize, kDark);
        CardInCollection::Parts parts;
        parts.face = BuildCardFace(ui, tapTr, kEntrySize);
        parts.face.card->SetActive(false);
        const ProgressBar bar = BuildProgress(ui, UiFactory::Of(*parts.face.card), {0, -kEntrySize.y * 0.38f},
                                              {kEntrySize.x - 30, 30}, 26);
        parts.cardsCollectionText = bar.text;
        parts.fill = bar.fill;
        // Puts the card into the first empty slot; only an unlocked card shows it.
        ui.Button("AddToSlot", UiFactory::Of(*parts.face.card), kTopRight, {-50, -30}, {90, 50}, "Use Card",
                  [cards, cardType] { cards->AddCardToActiveCard(cardType); });
        Engine::Image& lock =
            ui.Image("Lock", tapTr, kCenter, {0, 0}, {110, 110}, kGrey, std::string(Sprites::Lock));
        parts.lock = &lock.Owner();
        CardInCollection& view = entry.AddComponent<CardInCollection>();
        view.SetParts(std::move(parts), data.cards[k]);
        entries.push_back(&view);
    }

    // The info pop-up: the big card, its description and the value of each level.
    Engine::GameObject& popUp =
        w.interactiveCanvases[static_cast<size_t>(InteractivePanels::CardInfoPopUp)]->Owner();
    Engine::Transform* frame = popUp.GetTransform().Find("Frame");
    constexpr Engine::Vector2 kInfoCardSize{260, 360};
    Engine::GameObject& infoBox = ui.Box("InfoCard", frame, kCenter, {-230, 170}, kInfoCardSize);
    InfoCard::Parts infoParts;
    infoParts.face = BuildCardFace(ui, UiFactory::Of(infoBox), kInfoCardSize);
    const ProgressBar infoBar = BuildProgress(ui, UiFactory::Of(*infoParts.face.card),
                                              {0, -kInfoCardSize.y * 0.39f}, {kInfoCardSize.x - 30, 30}, 26);
    infoParts.cardsCount = infoBar.text;
    infoParts.fill = infoBar.fill;
    InfoCard& infoCard = infoBox.AddComponent<InfoCard>();
    infoCard.SetParts(std::move(infoParts));
    CardsUIController::Parts uiParts;
    uiParts.cardsCount = &counter;
    uiParts.cardInfoText = &ui.Label("Describe", frame, kCenter, {170, 170}, {460, 340}, "", 34);
    for (size_t i = 0; i < CardsData::LevelCount; ++i) {
        Engine::Text& line = ui.Label("Level" + std::to_string(i + 1), frame, kCenter,
                                      {0, -60 - 52 * static_cast<float>(i)}, {700, 50}, "", 38);
        line.SetColor(kGrey);
        uiParts.cardLevelMultypliers.push_back(&line);
    }
    uiParts.infoCard = &infoCard;
    cardsUI.SetParts(std::move(uiParts));
    UiFactory::Key(ui.Button("Close", frame, kBottom, {0, 90}, {400, 120}, "Close",
                             [info = &cardsUI] { info->CloseCardInfo(); }),
                   Engine::ShortcutKey::Back);

    slots.SetLinks(&cardsUI, std::move(slotViews));
    cards->SetLinks(std::move(entries), &slots);
}

} // namespace Game
