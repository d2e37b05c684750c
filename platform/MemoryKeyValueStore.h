#pragma once

#include "platform/KeyValueStore.h"

#include <functional>
#include <map>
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

private:
    std::map<std::string, std::variant<int32_t, std::string>, std::less<>> _values;
};

} // namespace Engine
