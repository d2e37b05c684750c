/*
 * Finds the text of a term in the current language and fills in its {NAME} parameters. LoadFolder
 * reads the files and hands each to LoadLanguage, which stores a language's table only once all
 * its terms have passed. Attach takes the language from the store and SetLanguage writes it there;
 * both call Notify after _current has changed, so listeners already read the new texts. Languages
 * must be loaded before either can select them.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace Engine {

namespace {

constexpr std::string_view FallbackLanguage = "English";

// ASCII only, whatever the locale, so a name with an accented letter is no placeholder and stays
// as written.
bool IsParameterChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool Localization::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms report a failure through ec instead of throwing, so the loop tests ec
    // itself, and the check after it tells a broken listing from a finished one.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() == ".json" && !path.stem().empty() && it->is_regular_file(ec)) {
            files.push_back(path);
        }
    }
    if (ec) {
        Log::Current().Errorf("Localization folder {} cannot be read: {}", folder, ec.message());
        return false;
    }
    if (files.empty()) {
        Log::Current().Errorf("Localization folder {} holds no <language>.json file", folder);
        return false;
    }
    // Sorted so that the languages load in the same order on every machine.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file sets the fail bit on text, not on in, so it passes here and LoadLanguage
        // then refuses it as invalid JSON.
        if (!in) {
            Log::Current().Errorf("Localization file {} cannot be read", path.string());
            ok = false;
            continue;
        }
        // LoadLanguage stands to the left of && so that it runs even after an earlier failure; the
        // other way round, one bad file would keep the later ones from loading.
        ok = LoadLanguage(path.stem().string(), text.str(), path.string()) && ok;
    }
    return ok;
}

bool Localization::LoadLanguage(const std::string& language, std::string_view jsonText,
                                const std::string& sourceName) {
    const nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        Log::Current().Errorf("Localization file {} is not valid JSON", sourceName);
        return false;
    }
    if (!root.is_object()) {
        Log::Current().Errorf("Localization file {} must hold an object of term -> text", sourceName);
        return false;
    }
    // The table is built aside and moved in at the end, so a bad term leaves an earlier load of
    // the same language as it was.
    std::map<std::string, std::string, std::less<>> terms;
    for (const auto& [term, text] : root.items()) {
        if (!text.is_string()) {
            Log::Current().Errorf("Localization file {}: term \"{}\" is not a text", sourceName, term);
            return false;
        }
        terms.emplace(term, text.get<std::string>());
    }
    _terms[language] = std::move(terms);
    return true;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> out;
    out.reserve(_terms.size());
    for (const auto& entry : _terms) {
        out.push_back(entry.first);
    }
    return out;
}

bool Localization::HasLanguage(std::string_view language) const {
    return _terms.find(language) != _terms.end();
}

// The store is kept as a bare pointer that later SetLanguage calls write through, so it must stay
// alive until Attach is called with another store or with nullptr.
void Localization::Attach(KeyValueStore* store, std::string key) {
    _store = store;
    _storeKey = std::move(key);
    if (_store == nullptr) {
        return;
    }
    const std::string remembered = _store->GetString(_storeKey, "");
    if (remembered.empty() || remembered == _current) {
        return;
    }
    // A language that is no longer shipped (or a damaged profile) leaves the current one in place.
    if (!HasLanguage(remembered)) {
        Log::Current().Errorf("Profile key {}: unknown language \"{}\", {} is used", _storeKey, remembered,
                              _current);
        return;
    }
    // Assigned directly, since going through SetLanguage would write the value just read back to
    // the store.
    _current = remembered;
    Notify();
}

bool Localization::SetLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        Log::Current().Warning(fmt::format("Unknown language: {}", language));
        return false;
    }
    // Compared before _current is overwritten. Listeners run only on a real change, but the store
    // is written either way, so choosing the language already in use still records it.
    const bool changed = _current != language;
    _current = std::string(language);
    if (_store != nullptr) {
        _store->SetString(_storeKey, _current);
    }
    if (changed) {
        Notify();
    }
    return true;
}

// The pointer leads into _terms and goes stale when LoadLanguage replaces that language, so it is
// for immediate use; Get copies the text.
const std::string* Localization::Find(std::string_view language, std::string_view term) const {
    const auto lang = _terms.find(language);
    if (lang == _terms.end()) {
        return nullptr;
    }
    const auto it = lang->second.find(term);
    return it == lang->second.end() ? nullptr : &it->second;
}

bool Localization::HasTerm(std::string_view term) const {
    return Find(_current, term) != nullptr || Find(FallbackLanguage, term) != nullptr;
}

std::string Localization::Get(std::string_view term) const {
    if (const std::string* text = Find(_current, term)) {
        return *text;
    }
    if (const std::string* text = Find(FallbackLanguage, term)) {
        return *text;
    }
    // Labels are refreshed often; one line per missing term is enough to find it.
    if (_missingLogged.find(term) == _missingLogged.end()) {
        _missingLogged.emplace(term);
        Log::Current().Errorf("Localization term not found: {}", term);
    }
    return std::string(term);
}

std::string Localization::Get(std::string_view term, const Parameters& parameters) const {
    // A missing term comes back as its own name and is filled like any text, so placeholders
    // written in the term still work.
    return Fill(Get(term), parameters);
}

std::string Localization::Fill(std::string_view text, const Parameters& parameters) const {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        // For "a {HP} b" open is 2, end stops at 5 on the closing brace, the name is the two
        // characters between, and i moves on to 6.
        size_t end = open + 1;
        while (end < text.size() && IsParameterChar(text[end])) {
            ++end;
        }
        // This covers "{}", a brace that is never closed and a name broken by another character.
        // In "{{HP}" the first brace is kept and {HP} is still filled.
        if (end == open + 1 || end >= text.size() || text[end] != '}') {
            // Not a placeholder: keep the brace and look again just after it.
            out.push_back('{');
            i = open + 1;
            continue;
        }
        const std::string_view name = text.substr(open + 1, end - open - 1);
        const auto given = std::find_if(parameters.begin(), parameters.end(),
                                        [&](const auto& p) { return p.first == name; });
        if (given != parameters.end()) {
            out.append(given->second);
        } else if (const auto global = _globals.find(name); global != _globals.end()) {
            // The source is called at each use, so the text shows the value of that moment.
            out.append(global->second());
        } else {
            out.append(text.substr(open, end + 1 - open));
        }
        i = end + 1;
    }
    return out;
}

// An empty source removes the entry, so Fill can call what it finds in _globals without testing
// it.
void Localization::SetGlobalParameter(std::string name, std::function<std::string()> source) {
    if (source) {
        _globals[std::move(name)] = std::move(source);
    } else {
        _globals.erase(name);
    }
}

// Ids count up and are not handed out again on removal, so an old id cannot match a later
// listener; RemoveListener and the check in Notify rely on that.
int Localization::AddListener(std::function<void()> listener) {
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveListener(int id) {
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     _listeners.end());
}

void Localization::Notify() {
    // Listeners may add or remove listeners (themselves included) while they run: call copies, and skip
    // any that was removed by an earlier one. Listeners added meanwhile hear the next change.
    const auto snapshot = _listeners;
    // A listener that switches the language starts a nested Notify, after which this loop goes on,
    // so the listeners behind it may be called twice for the latest language.
    for (const auto& [id, listener] : snapshot) {
        const bool stillThere = std::any_of(_listeners.begin(), _listeners.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere && listener) {
            listener();
        }
    }
}

} // namespace Engine
