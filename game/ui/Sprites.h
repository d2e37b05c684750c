#pragma once

#include <string>
#include <string_view>

#include "game/flow/enums/Enums.h"

namespace Game {

// The names of the pictures the game asks for. The game ships no images: the desktop front-end draws
// each name itself (a coin, a key, a box, a card face...), and an image whose name it does not know is
// a plain panel of the image's colour. Builders and components set only these names.
namespace Sprites {
// Currencies and counters.
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Bullet = "bullet";
inline constexpr std::string_view Gasoline = "gasoline";
inline constexpr std::string_view Caps = "caps";
inline constexpr std::string_view Attack = "attack";
inline constexpr std::string_view Health = "health";
// Marks.
inline constexpr std::string_view Lock = "lock";
inline constexpr std::string_view Tick = "tick";
inline constexpr std::string_view StarOn = "star_on";
inline constexpr std::string_view StarOff = "star_off";
inline constexpr std::string_view Clock = "clock";
inline constexpr std::string_view Video = "video"; // the picture on a reward button
inline constexpr std::string_view Plane = "plane";
inline constexpr std::string_view AirDropBox = "airdrop_box";
inline constexpr std::string_view MenuBackground = "menu_bg";
// The tutorial's pointers: a hand pointing up with its fingertip at the top, an arrow pointing down.
inline constexpr std::string_view Hand = "hand";
inline constexpr std::string_view Arrow = "arrow";
inline constexpr std::string_view Settings = "settings"; // a gear, on the buttons that open the settings

// "box_silver", "box_golden", "box_legendary".
std::string BoxSprite(BoxType box);
// "key_silver", "key_golden", "key_legendary".
std::string KeySprite(BoxType box);
// The key that a reward type pays, or the currency: "coin", "bullet", "gasoline", "key_...".
std::string RewardSprite(RewardType reward);
// A card's icon: "card_" and the card's name ("card_InstantKill"); shown on its faces and over the
// zombie or the survivor when it acts.
std::string CardIconSprite(CardsType card);
// A card's background by rarity: "card_back_C" to "card_back_S"; the rarity badge: "rarity_C" to
// "rarity_S".
std::string CardBackSprite(Rarity rarity);
std::string RaritySprite(Rarity rarity);
} // namespace Sprites

} // namespace Game
