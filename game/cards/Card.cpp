/*
 * Writes a card's data into the wired texts and images, for every kind of card view.
 * SetCardWidgets has to succeed before the Show methods run, as they use the pointers unchecked.
 * ShowFace covers everything but the stars, which depend on the player's progress and are drawn by
 * ShowStars.
 */
#include "game/cards/Card.h"

#include "game/cards/CardsData.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// The background of each rarity, commonest first, so a card's rarity reads at a glance.
Engine::Color RarityColor(Rarity rarity) {
    switch (rarity) {
    case Rarity::C:
        return {0.45f, 0.5f, 0.55f, 1};
    case Rarity::B:
        return {0.2f, 0.45f, 0.8f, 1};
    case Rarity::A:
        return {0.55f, 0.3f, 0.75f, 1};
    case Rarity::S:
        return {0.85f, 0.6f, 0.15f, 1};
    }
    // A value outside the enum gets the same grey as the commonest rarity.
    return {0.45f, 0.5f, 0.55f, 1};
}

const Engine::Color kLitStar{1, 0.8f, 0.2f, 1};
const Engine::Color kUnlitStar{0.3f, 0.3f, 0.35f, 1};

} // namespace

void Card::SetCardWidgets(Widgets widgets, std::string_view owner) {
    bool stars = widgets.stars.size() == StarsCount;
    // ShowStars indexes the list up to StarsCount, so a short list or a null star must be stopped
    // here.
    for (const Engine::Image* star : widgets.stars) {
        stars = stars && star != nullptr;
    }
    Engine::RequireLinks(owner, {{"card", widgets.card},
                                 {"cardName", widgets.cardName},
                                 {"cardRareText", widgets.cardRareText},
                                 {"cardIcon", widgets.cardIcon},
                                 {"baground", widgets.baground},
                                 {"rareImage", widgets.rareImage},
                                 {"stars", stars ? this : nullptr}});
    _w = std::move(widgets);
}

void Card::ShowFace(const CardsData& data) {
    ShowName(data);
    _w.cardRareText->SetText(data.CardRareText());
    _w.cardIcon->SetSprite(data.CardIcon());
    // In the card's own colour, so that each card reads apart while its picture is a plain panel.
    _w.cardIcon->SetColor(data.ColorOfFill());
    _w.baground->SetSprite(data.Baground());
    _w.baground->SetColor(RarityColor(data.CardRarity()));
    _w.rareImage->SetSprite(data.RareIcon());
}

void Card::ShowName(const CardsData& data) {
    _w.cardName->SetText(Translate(data.CardNameLoc()));
}

// With `lit` at 3, stars 0 to 2 are lit and 3 to 5 follow `dimOthers`. Zero or less lights none,
// and anything above six lights all six.
void Card::ShowStars(int lit, bool dimOthers) {
    for (int i = 0; i < StarsCount; ++i) {
        Engine::Image* star = _w.stars[static_cast<size_t>(i)];
        if (i < lit) {
            star->SetSprite(std::string(Sprites::StarOn));
            star->SetColor(kLitStar);
        } else if (dimOthers) {
            star->SetSprite(std::string(Sprites::StarOff));
            star->SetColor(kUnlitStar);
        }
    }
}

std::string Card::Translate(std::string_view term) const {
    // Without localization the term itself is shown, so the text is not left blank.
    return GetPlatform().HasLocalization() ? GetPlatform().GetLocalization().Get(term) : std::string(term);
}

} // namespace Game
