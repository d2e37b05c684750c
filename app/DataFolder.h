#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

// Finds the game's data folder for an installed game and for one run from its build tree alike. The
// places come from the process (its executable, $XDG_DATA_HOME, $XDG_DATA_DIRS, $HOME) and from the
// build (the source tree's data/ and the build tree's root); main asks once at start, unless --data
// names the folder.
struct DataFolderSearch {
    std::string executable;  // the running program's path, empty when unknown
    std::string xdgDataHome; // empty: $HOME/.local/share
    std::string home;
    std::string xdgDataDirs; // colon-separated; empty: /usr/local/share:/usr/share
    std::string sourceData;  // the source tree's data folder
    std::string buildRoot;   // the build tree the executable was built in

    // The process's own places and the ones this build was configured with.
    static DataFolderSearch Current();
};

// The folders to try, best first: beside the executable (<exe dir>/../share/holdout/data), then the
// XDG data folders, then the source tree's. A program still inside its build tree is a developer's: it
// reads the source tree's data first, so an installed copy elsewhere never shadows the files being edited.
std::vector<std::string> DataFolderCandidates(const DataFolderSearch& search);
// The first candidate that holds game data, or nullopt.
std::optional<std::string> FindDataFolder(const DataFolderSearch& search);
// Whether a folder looks like the game's data (it has the localization files the game starts with).
bool HoldsGameData(const std::string& folder);

} // namespace App
