#pragma once

#include "platform/KeyValueStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// A profile held in memory only, for tests and the headless world; it also lists its keys so a test can
// see exactly what the game wrote.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    // Every key held, in ascending order.
    std::vector<std::string> Keys() const;

    // Public, so that a store keeping a session in memory can pass its groups on.
    void BeginGroup() override;
    void EndGroup(bool keep) override;

private:
    using Value = std::variant<int32_t, std::string>;
    // Before a write inside a group changes a key, what it held (nothing: absent), to put back if the
    // group is dropped.
    void Remember(std::string_view key);

    std::map<std::string, Value, std::less<>> _values;
    std::vector<std::pair<std::string, std::optional<Value>>> _undo;
    std::vector<size_t> _groupStarts; // where each open group's entries in _undo begin
};

} // namespace Engine
