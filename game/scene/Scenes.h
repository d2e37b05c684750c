#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Platform;
}

namespace Game {

inline constexpr std::string_view LoadingSceneName = "Loading";
inline constexpr std::string_view MainSceneName = "Main";
// The profile key under which the localization facility remembers the player's language.
inline constexpr std::string_view LanguageKey = "Language";

// The folder of the shipped data (set by the build); hosts take --data to point elsewhere.
std::string DefaultDataDir();

// Loads and validates every data file under dataDir, then registers the loading scene and "Main"
// with the platform. Throws DataError (game/scene/DataReader.h) naming file, record and field when a
// file is missing or wrong; nothing is registered then.
void RegisterScenes(Engine::Platform& platform, const std::string& dataDir);

} // namespace Game
