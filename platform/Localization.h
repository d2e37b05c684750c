#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class KeyValueStore;

// Terms per language, loaded from data/localization/<language>.json (an object of term -> text).
// Texts carry named parameters written {NAME} that callers fill; global parameter sources fill the rest.
// A missing term falls back to English, then to the term itself (logged once per term).
// The current language is remembered in the profile under the key given to Attach.
class Localization {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Loading: every <language>.json of a folder; false (with an error line naming file and term) on a bad
    // file, which then adds nothing. Loading a language again replaces its terms.
    bool LoadFolder(const std::string& folder);
    bool LoadLanguage(const std::string& language, std::string_view jsonText, const std::string& sourceName);
    std::vector<std::string> Languages() const;
    bool HasLanguage(std::string_view language) const;

    // Language selection, remembered in the store when one is attached; an unknown language is refused.
    void Attach(KeyValueStore* store, std::string key);
    const std::string& CurrentLanguage() const { return _current; }
    bool SetLanguage(std::string_view language);

    // Lookup.
    bool HasTerm(std::string_view term) const;
    std::string Get(std::string_view term) const;
    std::string Get(std::string_view term, const Parameters& parameters) const;
    // Fills {NAME} parameters of an already translated text: the given ones first, then the global sources;
    // any other is left as written. Filled values are not scanned again.
    std::string Fill(std::string_view text, const Parameters& parameters) const;
    void SetGlobalParameter(std::string name, std::function<std::string()> source);

    // Change notification after a switch of language; a listener may remove itself or others meanwhile.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);

private:
    const std::string* Find(std::string_view language, std::string_view term) const;
    void Notify();

    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _terms;
    std::string _current = "English";
    KeyValueStore* _store = nullptr;
    std::string _storeKey;
    std::map<std::string, std::function<std::string()>, std::less<>> _globals;
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextListener = 1;
    mutable std::set<std::string, std::less<>> _missingLogged;
};

} // namespace Engine
