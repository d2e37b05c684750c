/*
 * Checks the order in which folders are tried for game data, and which of them is chosen. The
 * first test compares the list built by DataFolderCandidates as plain strings, so its paths need
 * not exist. The second builds real folders under the temporary directory and removes them step by
 * step, so that FindDataFolder has to fall back along the same order until nothing is left. Its
 * expectations depend on the steps before them and can't be reordered.
 */
#include "app/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using App::DataFolderSearch;

TEST(DataFolderTest, CandidatesComeBesideTheProgramThenXdgThenTheSourceTree) {
    const struct {
        const char* what;
        // The six strings are the program's path, the user's XDG folder, the home folder, the
        // colon-separated system XDG folders, the source data folder and the build folder. An
        // empty one adds no candidate of its own but may bring in a default.
        DataFolderSearch search;
        std::vector<std::string> expected;
    } cases[] = {
        {"installed program, XDG set",
         {"/opt/game/bin/holdout", "/home/u/.data", "/home/u", "/usr/share:/srv/share", "/src/data",
          "/src/build"},
         {"/opt/game/share/holdout/data", "/home/u/.data/holdout/data", "/usr/share/holdout/data",
          "/srv/share/holdout/data", "/src/data"}},
        {"XDG unset: the standard defaults",
         {"/usr/bin/holdout", "", "/home/u", "", "/src/data", "/src/build"},
         {"/usr/share/holdout/data", "/home/u/.local/share/holdout/data", "/usr/local/share/holdout/data",
          "/src/data"}},
        {"relative XDG entries are ignored",
         {"/usr/bin/holdout", "rel", "/home/u", "rel/share::/x", "/src/data", "/src/build"},
         {"/usr/share/holdout/data", "/home/u/.local/share/holdout/data", "/x/holdout/data", "/src/data"}},
        {"a program in its build tree reads the source tree first",
         {"/src/build/app/holdout", "", "/home/u", "/usr/share", "/src/data", "/src/build"},
         {"/src/data", "/src/build/share/holdout/data", "/home/u/.local/share/holdout/data",
          "/usr/share/holdout/data"}},
        {"a build tree's name as a prefix of another folder is not inside it",
         {"/src/build2/holdout", "", "", "/usr/share", "/src/data", "/src/build"},
         {"/src/share/holdout/data", "/usr/share/holdout/data", "/src/data"}},
        {"no executable known",
         {"", "", "", "/usr/share", "/src/data", "/src/build"},
         {"/usr/share/holdout/data", "/src/data"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(App::DataFolderCandidates(c.search), c.expected) << c.what;
    }
}

TEST(DataFolderTest, TheFirstCandidateHoldingGameDataWins) {
    const fs::path root = fs::temp_directory_path() / "holdout-data-folder-test";
    fs::remove_all(root);
    const fs::path installed = root / "share" / "holdout" / "data";
    const fs::path xdg = root / "xdg" / "holdout" / "data";
    const fs::path source = root / "src" / "data";
    for (const fs::path& p : {installed, xdg, source}) {
        fs::create_directories(p / "localization");
    }
    // Beside the program only an empty folder: not game data.
    std::ofstream(xdg / "localization" / "English.json") << "{}";
    // The stream is a temporary, closed at the end of the statement, so the file exists before the
    // search runs.
    std::ofstream(source / "localization" / "English.json") << "{}";
    DataFolderSearch search{(root / "bin" / "holdout").string(),
                            (root / "xdg").string(),
                            "",
                            "/nowhere",
                            source.string(),
                            (root / "build").string()};
    // The folder beside the program comes first in order but lacks English.json, so its existence
    // alone is not enough.
    EXPECT_EQ(App::FindDataFolder(search), xdg.string());

    std::ofstream(installed / "localization" / "English.json") << "{}";
    EXPECT_EQ(App::FindDataFolder(search), installed.string());

    fs::remove_all(root / "xdg");
    fs::remove_all(installed);
    EXPECT_EQ(App::FindDataFolder(search), source.string()) << "the source tree is the last resort";
    fs::remove_all(source);
    // With every candidate gone the result is an empty optional, not an empty path.
    EXPECT_EQ(App::FindDataFolder(search), std::nullopt);
    fs::remove_all(root);
}

} // namespace
