/*
 * Builds picture names from enum values: a fixed prefix joined to a word for the box, card or
 * rarity. Boxes and keys share one word table, so a key always matches its box, and key rewards go
 * through KeySprite to keep that match.
 */
#include "game/ui/Sprites.h"

namespace Game::Sprites {

namespace {
std::string_view BoxWord(BoxType box) {
    switch (box) {
    case BoxType::SilverBox:
        return "silver";
    case BoxType::GoldenBox:
        return "golden";
    case BoxType::LegendaryBox:
        return "legendary";
    }
    // Reached only by a value outside the listed boxes, such as a cast integer; it still yields a
    // usable name.
    return "silver";
}
} // namespace

std::string BoxSprite(BoxType box) {
    return "box_" + std::string(BoxWord(box));
}

std::string KeySprite(BoxType box) {
    return "key_" + std::string(BoxWord(box));
}

std::string RewardSprite(RewardType reward) {
    switch (reward) {
    case RewardType::Coins:
        return std::string(Coin);
    case RewardType::Bullets:
        return std::string(Bullet);
    case RewardType::Gasoline:
        return std::string(Gasoline);
    case RewardType::SimpleBoxSilverKey:
        return KeySprite(BoxType::SilverBox);
    case RewardType::GoldenBoxGoldKey:
        return KeySprite(BoxType::GoldenBox);
    case RewardType::LegendaryBoxPinkKey:
        return KeySprite(BoxType::LegendaryBox);
    }
    // A reward outside the listed ones falls back to the coin.
    return std::string(Coin);
}

std::string CardIconSprite(CardsType card) {
    return "card_" + std::string(ToString(card));
}

std::string CardBackSprite(Rarity rarity) {
    return "card_back_" + std::string(ToString(rarity));
}

std::string RaritySprite(Rarity rarity) {
    return "rarity_" + std::string(ToString(rarity));
}

} // namespace Game::Sprites
