#include "game/services/ServiceLinks.h"

#include <string_view>

#include "game/scene/DataReader.h"

namespace Game {

namespace {

// Longer than any real page address; a longer one is a broken file, not a link.
constexpr size_t kLongestAddress = 2048;

// The address is handed to the platform's opener as it is: only a plain https address with a host, in
// printable ASCII, so that it can never read as an option, a command or another scheme.
std::string WebAddress(const DataReader::Record& record, std::string_view field) {
    const std::string url = record.String(field);
    constexpr std::string_view kScheme = "https://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) {
        record.Fail(field, "must start with https://");
    }
    if (url.size() > kLongestAddress) {
        record.Fail(field, "is longer than " + std::to_string(kLongestAddress) + " characters");
    }
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) {
            record.Fail(field, "holds a space, a control character or a character outside ASCII");
        }
    }
    const std::string_view rest = std::string_view(url).substr(kScheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '.' || rest.front() == '-') {
        record.Fail(field, "has no host");
    }
    return url;
}

} // namespace

ServiceLinks LoadServiceLinks(const DataReader& file) {
    const DataReader::Record root = file.Root();
    ServiceLinks links;
    links.storeUrl = WebAddress(root, "storeUrl");
    links.privacyUrl = WebAddress(root, "privacyUrl");
    return links;
}

} // namespace Game
