/*
 * Builds an ordered list of places where the game's data may lie and picks the first that really
 * holds it. The search inputs are gathered from the process and the build in one step, and the
 * listing works from those inputs alone, so a caller can fill them in by hand and get a
 * predictable list. Listing checks only whether the executable sits in the build tree; whether a
 * candidate holds data is tested afterwards, in list order.
 */
#include "app/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/scene/Scenes.h"

namespace App {

namespace fs = std::filesystem;

namespace {

constexpr const char* InstalledData = "holdout/data"; // under a share/ folder
constexpr const char* DefaultDataDirs = "/usr/local/share:/usr/share";

// An unset variable and an empty one both come back as an empty string, so the callers need only
// one test.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

bool Inside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) {
        return false;
    }
    // The error_code overloads report failure through ec instead of throwing; a path that cannot
    // be resolved counts as outside.
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(path, ec);
    const fs::path b = fs::weakly_canonical(folder, ec);
    if (ec) {
        return false;
    }
    // Compares whole path components, not characters: /src/build/bin/game is inside /src/build,
    // but /src/build2/game is not, because build2 differs from build. The folder contains the path
    // when all of the folder's components were matched.
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

} // namespace

DataFolderSearch DataFolderSearch::Current() {
    DataFolderSearch s;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        s.executable = exe.string();
    }
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.home = Env("HOME");
    s.xdgDataDirs = Env("XDG_DATA_DIRS");
    s.sourceData = Game::DefaultDataDir();
#ifdef HOLDOUT_BUILD_ROOT
    s.buildRoot = HOLDOUT_BUILD_ROOT;
#endif
    return s;
}

std::vector<std::string> DataFolderCandidates(const DataFolderSearch& search) {
    std::vector<std::string> found;
    auto add = [&found](const fs::path& p) {
        if (p.empty()) {
            return;
        }
        // Normalizing first lets two spellings of one folder compare equal, such as
        // /opt/bin/../share/x and /opt/share/x. A repeat is dropped, so a folder keeps its
        // earliest and best place.
        const std::string s = p.lexically_normal().string();
        if (std::find(found.begin(), found.end(), s) == found.end()) {
            found.push_back(s);
        }
    };
    const bool developer = !search.executable.empty() && Inside(search.executable, search.buildRoot);
    if (developer) {
        add(search.sourceData);
    }
    if (!search.executable.empty()) {
        add(fs::path(search.executable).parent_path() / ".." / "share" / InstalledData);
    }
    // The XDG base directory rules: a relative entry is invalid and skipped.
    if (fs::path(search.xdgDataHome).is_absolute()) {
        add(fs::path(search.xdgDataHome) / InstalledData);
    } else if (fs::path(search.home).is_absolute()) {
        add(fs::path(search.home) / ".local" / "share" / InstalledData);
    }
    const std::string dirs = search.xdgDataDirs.empty() ? DefaultDataDirs : search.xdgDataDirs;
    // Walks the colon-separated list. For "/a:/b" the first pass takes "/a" and moves start to 3,
    // the second takes "/b" and moves start to 6, past the size of 5, which ends the loop. Empty
    // entries are not absolute and fall out below.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path dir = dirs.substr(start, end - start);
        if (dir.is_absolute()) {
            add(dir / InstalledData);
        }
        start = end + 1;
    }
    // For a developer this folder is already at the front, and add leaves it there.
    add(search.sourceData);
    return found;
}

bool HoldsGameData(const std::string& folder) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / "localization" / "English.json", ec);
}

std::optional<std::string> FindDataFolder(const DataFolderSearch& search) {
    for (const std::string& folder : DataFolderCandidates(search)) {
        if (HoldsGameData(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

} // namespace App
