#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// JSON for the player's profile (integer lists, card maps keyed by name) and for the data loaders. Nothing
// here throws into the game: text that is not what the caller expects gives nullopt or an error message.
// Objects keep their members in the order they were written.

// A parsed text, or the reason it could not be read ("line 3, column 7: ...") and where, counted from 1.
struct JsonResult {
    std::optional<nlohmann::ordered_json> value;
    std::string error;
    size_t line = 0;
    size_t column = 0;
};
JsonResult ParseJson(std::string_view text);

// The line and column, counted from 1, of byte `offset` (from 0) of a text: a column per character, so
// a UTF-8 sequence counts once, as an editor shows it. An offset past the end names the end.
struct JsonTextPosition {
    size_t line = 1;
    size_t column = 1;
};
JsonTextPosition JsonPositionOf(std::string_view text, size_t offset);

// Integer lists: any whitespace is read; every member must be an integer within 32 bits. Written compact,
// "[0,1,2]" and "[]".
std::optional<std::vector<int32_t>> ParseIntArray(std::string_view text);
std::string WriteIntArray(const std::vector<int32_t>& values);

// Objects whose members are all integers within 32 bits, in member order; a repeated name is refused.
// Written compact in the given order, {"Attack":0,"Health":1}.
using JsonIntMembers = std::vector<std::pair<std::string, int32_t>>;
std::optional<JsonIntMembers> ParseIntObject(std::string_view text);
std::string WriteIntObject(const JsonIntMembers& members);

// Typed reads for loaders: a value as an int (integers within 32 bits only) or as a finite float (any
// number), and an object's member by name (nullptr or nullopt when it is absent, the value is not an
// object, or the member has another type).
std::optional<int32_t> JsonToInt(const nlohmann::ordered_json& value);
std::optional<float> JsonToFloat(const nlohmann::ordered_json& value);
const nlohmann::ordered_json* FindJsonMember(const nlohmann::ordered_json& object, std::string_view name);
std::optional<int32_t> GetJsonInt(const nlohmann::ordered_json& object, std::string_view name);
std::optional<float> GetJsonFloat(const nlohmann::ordered_json& object, std::string_view name);
std::optional<std::string> GetJsonString(const nlohmann::ordered_json& object, std::string_view name);
std::optional<bool> GetJsonBool(const nlohmann::ordered_json& object, std::string_view name);

} // namespace Engine
