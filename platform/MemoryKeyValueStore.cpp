/*
 * Keeps integers and strings in one ordered map and can roll back groups of writes. Each setter
 * and DeleteKey calls Remember before touching the map, so the undo list holds the earlier state.
 * BeginGroup marks a position in that list, and EndGroup either replays the entries after it
 * backwards or leaves them for an enclosing group.
 */
#include "platform/MemoryKeyValueStore.h"

namespace Engine {

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    // A key holding a string yields the default, with no conversion, although HasKey reports it as
    // present.
    const auto* value = std::get_if<int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) {
    Changed();
    // This must come before the write, or the new value would be recorded as the old one.
    Remember(key);
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Changed();
    Remember(key);
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::string(value);
    } else {
        _values.emplace(std::string(key), std::string(value));
    }
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    Changed();
    Remember(key);
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
}

void MemoryKeyValueStore::Remember(std::string_view key) {
    // With no group open nothing can be rolled back, so nothing is recorded.
    if (_groupStarts.empty()) {
        return;
    }
    const auto found = _values.find(key);
    _undo.emplace_back(std::string(key),
                       found != _values.end() ? std::optional<Value>(found->second) : std::nullopt);
}

void MemoryKeyValueStore::BeginGroup() {
    _groupStarts.push_back(_undo.size());
}

// Needs a matching BeginGroup, since the last start is read unchecked. Groups nest: if a key goes
// from 1 to 2 in the outer group and to 3 in a kept inner one, dropping the outer restores 2, then
// 1.
void MemoryKeyValueStore::EndGroup(bool keep) {
    Changed();
    const size_t start = _groupStarts.back();
    _groupStarts.pop_back();
    if (!keep) {
        // Newest first, so a key written twice ends with what it held before the group.
        for (size_t i = _undo.size(); i > start; --i) {
            auto& [key, before] = _undo[i - 1];
            if (before) {
                _values.insert_or_assign(std::move(key), std::move(*before));
            } else {
                _values.erase(key);
            }
        }
        _undo.resize(start);
    }
    // Entries of a kept inner group must survive until the outermost group ends, as that one may
    // still be dropped.
    if (_groupStarts.empty()) {
        _undo.clear();
    }
}

std::vector<std::string> MemoryKeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace Engine
