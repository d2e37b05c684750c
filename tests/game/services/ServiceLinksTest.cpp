/*
 * Checks the loading of the two page addresses from both sides. The shipped data must give https
 * addresses and a small inline text must come back unchanged, while each broken fixture file must
 * be refused with a DataError. The error's text is checked piece by piece, since it has to lead a
 * person to the file, the field and the problem.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"
#include "game/services/ServiceLinks.h"

namespace Game {
namespace {

TEST(ServiceLinks, TheShippedPagesArePlainHttpsAddresses) {
    const ServiceLinks links = LoadGameData(DefaultDataDir()).links;
    EXPECT_TRUE(links.storeUrl.starts_with("https://play.google.com/store/apps/details?id="))
        << links.storeUrl;
    EXPECT_TRUE(links.privacyUrl.starts_with("https://")) << links.privacyUrl;
    // The query holds =, & and %20, so decoding or re-encoding on the way in would show in the
    // exact comparison below.
    const ServiceLinks same = LoadServiceLinks(DataReader::FromText(
        R"({"storeUrl":"https://a.example/x?id=1&b=%20","privacyUrl":"https://b.example"})", "links.json"));
    EXPECT_EQ(same.storeUrl, "https://a.example/x?id=1&b=%20");
    EXPECT_EQ(same.privacyUrl, "https://b.example");
}

TEST(ServiceLinks, BrokenFilesNameTheirFieldAndProblem) {
    const struct {
        const char* file;
        const char* field;
        const char* problem;
    } cases[] = {
        {"links_not_https.json", "storeUrl", "https://"},
        {"links_space.json", "privacyUrl", "space"},
        {"links_control.json", "storeUrl", "control character"},
        {"links_not_ascii.json", "privacyUrl", "ASCII"},
        {"links_no_host.json", "storeUrl", "no host"},
        {"links_option_host.json", "privacyUrl", "no host"},
        {"links_missing_privacy.json", "privacyUrl", "missing"},
        {"links_store_not_text.json", "storeUrl", "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            LoadServiceLinks(DataReader(HOLDOUT_TEST_FIXTURES, std::string("services/") + c.file));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // files are still tried.
            ADD_FAILURE() << "the file was accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find("record (root)"), std::string::npos) << message;
            // The quotes around the field keep a longer name that merely contains it from passing.
            EXPECT_NE(message.find("'" + std::string(c.field) + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    // An address far longer than any page's.
    EXPECT_THROW(
        LoadServiceLinks(DataReader::FromText(R"({"storeUrl":"https://a.example/)" + std::string(3000, 'x') +
                                                  R"(","privacyUrl":"https://b.example"})",
                                              "links.json")),
        DataError);
}

} // namespace
} // namespace Game
