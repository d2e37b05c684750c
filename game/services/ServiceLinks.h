#pragma once

#include <string>

namespace Game {

class DataReader;

// The two web pages the game opens (services/links.json): the game's page in the store, where a player
// rates it, and the privacy policy. Both are https addresses without spaces or control characters.
struct ServiceLinks {
    std::string storeUrl;
    std::string privacyUrl;
};

// Validates as it reads and throws DataError naming file, record and field.
ServiceLinks LoadServiceLinks(const DataReader& file);

} // namespace Game
