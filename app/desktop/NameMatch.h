#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace App {

// Whether `name` holds `word` in any letter case; `word` is written in lower case. The front-end picks
// looks and keys by the game's object, sprite and effect names, several times a frame, so this
// compares in place instead of lowering a copy.
inline bool NameHas(std::string_view name, std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(name.begin(), name.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == b; }) != name.end();
}

} // namespace App
