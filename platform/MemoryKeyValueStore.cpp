#include "platform/MemoryKeyValueStore.h"

namespace Engine {

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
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
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::string(value);
    } else {
        _values.emplace(std::string(key), std::string(value));
    }
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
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
