/*
 * Turns JSON text into trees, integer lists and name-to-integer maps, and writes the last two back
 * as compact text. ParseJson runs nlohmann's event reader through PositionedParser, so that a
 * failure still carries a byte count, which JsonPositionOf turns into a line and column. The
 * integer parsers and JsonToInt share ToInt32 as their one range check. The typed getters find a
 * member through FindJsonMember and then test its type.
 */
#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_set>

namespace Engine {

namespace {
// Accepts only what the library stored as an integer: 2147483647 passes, 2147483648 gives nullopt,
// and so do 1.0 and 1e3, which the library reads as floats.
template <typename Json> std::optional<int32_t> ToInt32(const Json& value) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    // Unsigned is tested first because is_number_integer is true for unsigned values as well; read
    // as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.template get<uint64_t>();
        return number <= uint64_t(high) ? std::optional<int32_t>(int32_t(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.template get<int64_t>();
        return number >= low && number <= high ? std::optional<int32_t>(int32_t(number)) : std::nullopt;
    }
    return std::nullopt;
}

// Drops the library's "[json.exception.parse_error.101] " tag and its own "parse error at ...: " lead-in,
// whose position counts bytes; the caller puts the line and column in front.
std::string ParseErrorDetail(std::string_view text) {
    // A syntax error carries both the tag and the lead-in and loses both; a number out of range
    // carries only the tag. Where an end mark is not found, the text stays as it is.
    if (text.starts_with("[json.exception.")) {
        const size_t tagEnd = text.find("] ");
        text = tagEnd == std::string_view::npos ? text : text.substr(tagEnd + 2);
    }
    if (text.starts_with("parse error")) {
        const size_t leadEnd = text.find(": ");
        text = leadEnd == std::string_view::npos ? text : text.substr(leadEnd + 2);
    }
    return std::string(text);
}

// The library's tree builder, keeping the byte at which reading stopped: a number too large for a double
// is reported without a position otherwise.
class PositionedParser {
public:
    using Json = nlohmann::ordered_json;
    // The builder writes straight into root, which must outlive this parser and may hold half a
    // tree after a failed read. The false asks it to report errors by return value instead of
    // throwing.
    explicit PositionedParser(Json& root) : _dom(root, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool value) { return _dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return _dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return _dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return _dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return _dom.string(value); }
    bool binary(Json::binary_t& value) { return _dom.binary(value); }
    bool start_object(size_t count) { return _dom.start_object(count); }
    bool key(Json::string_t& value) { return _dom.key(value); }
    bool end_object() { return _dom.end_object(); }
    bool start_array(size_t count) { return _dom.start_array(count); }
    bool end_array() { return _dom.end_array(); }
    // Returning false ends the reading and makes sax_parse return false. The text is copied here
    // because the exception object belongs to the library.
    bool parse_error(size_t bytesRead, const std::string& /*token*/, const nlohmann::json::exception& error) {
        _bytesRead = bytesRead;
        _error = ParseErrorDetail(error.what());
        return false;
    }

    size_t BytesRead() const { return _bytesRead; }
    const std::string& Error() const { return _error; }

private:
    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    size_t _bytesRead = 0;
    std::string _error;
};

// Names are escaped by the library; text that is not UTF-8 is replaced rather than thrown on.
void AppendJsonString(std::string& out, const std::string& text) {
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

JsonResult ParseJson(std::string_view text) {
    JsonResult result;
    nlohmann::ordered_json root;
    PositionedParser parser(root);
    bool parsed = false;
    try {
        // Reading is strict by default, so anything but whitespace after the first complete value
        // is an error too.
        parsed = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &parser);
    } catch (const std::exception& error) {
        // An exception brings no byte count, so line and column stay 0 on this path.
        result.error = error.what();
        return result;
    }
    if (parsed) {
        result.value = std::move(root);
        return result;
    }
    // The count of bytes read includes the one that stopped the reading.
    const JsonTextPosition where = JsonPositionOf(text, parser.BytesRead() > 0 ? parser.BytesRead() - 1 : 0);
    result.line = where.line;
    result.column = where.column;
    result.error = "line " + std::to_string(where.line) + ", column " + std::to_string(where.column) + ": " +
                   parser.Error();
    return result;
}

JsonTextPosition JsonPositionOf(std::string_view text, size_t offset) {
    JsonTextPosition where;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++where.line;
            where.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            // A UTF-8 continuation byte belongs to the character before it.
            ++where.column;
        }
    }
    return where;
}

std::optional<std::vector<int32_t>> ParseIntArray(std::string_view text) {
    try {
        // With exceptions off, bad text gives a discarded value, for which is_array is false, so
        // the next test covers both bad text and a value of another kind.
        const auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!parsed.is_array()) {
            return std::nullopt;
        }
        std::vector<int32_t> values;
        values.reserve(parsed.size());
        for (const auto& member : parsed) {
            const auto value = ToInt32(member);
            // One unfit member refuses the whole list, so a caller never gets a shortened one
            // whose positions have shifted.
            if (!value) {
                return std::nullopt;
            }
            values.push_back(*value);
        }
        return values;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string WriteIntArray(const std::vector<int32_t>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(values[i]);
    }
    out += ']';
    return out;
}

std::optional<JsonIntMembers> ParseIntObject(std::string_view text) {
    try {
        // The library keeps the last of two equal names; a map with a repeated card is refused instead.
        std::unordered_set<std::string> names;
        bool repeated = false;
        const auto onEvent = [&](int depth, nlohmann::ordered_json::parse_event_t event,
                                 nlohmann::ordered_json& parsed) {
            // Names of the outermost object arrive at depth 1. Deeper ones need no check, since a
            // nested object or array fails ToInt32 below. In {"a":1,"a":2} the second insert fails
            // and sets the flag.
            if (event == nlohmann::ordered_json::parse_event_t::key && depth == 1 && parsed.is_string() &&
                !names.insert(parsed.get<std::string>()).second) {
                repeated = true;
            }
            // Returning false would only drop the element from the tree and let the parse go on,
            // so a repeat is flagged and refused afterwards.
            return true;
        };
        const auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), onEvent, false);
        if (repeated || !parsed.is_object()) {
            return std::nullopt;
        }
        JsonIntMembers members;
        members.reserve(parsed.size());
        for (const auto& [name, member] : parsed.items()) {
            const auto value = ToInt32(member);
            if (!value) {
                return std::nullopt;
            }
            members.emplace_back(name, *value);
        }
        return members;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string WriteIntObject(const JsonIntMembers& members) {
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendJsonString(out, members[i].first);
        out += ':';
        out += std::to_string(members[i].second);
    }
    out += '}';
    return out;
}

std::optional<int32_t> JsonToInt(const nlohmann::ordered_json& value) {
    return ToInt32(value);
}

std::optional<float> JsonToFloat(const nlohmann::ordered_json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The limit is tested on the double, before narrowing, because 1e39 has no finite float to
    // become. isfinite is needed for NaN, which would pass the comparison. Precision may still be
    // lost: 16777217 becomes 16777216.
    if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return float(number);
}

// The pointer leads into object itself, so it holds only while object lives and is not changed. A
// member written as null is found and gives a pointer to a null value, not nullptr.
const nlohmann::ordered_json* FindJsonMember(const nlohmann::ordered_json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(std::string(name));
    return found == object.end() ? nullptr : &*found;
}

// An absent member, one of another type and one out of range all give nullopt; a caller that must
// tell them apart needs FindJsonMember.
std::optional<int32_t> GetJsonInt(const nlohmann::ordered_json& object, std::string_view name) {
    const auto* member = FindJsonMember(object, name);
    return member != nullptr ? JsonToInt(*member) : std::nullopt;
}

std::optional<float> GetJsonFloat(const nlohmann::ordered_json& object, std::string_view name) {
    const auto* member = FindJsonMember(object, name);
    return member != nullptr ? JsonToFloat(*member) : std::nullopt;
}

std::optional<std::string> GetJsonString(const nlohmann::ordered_json& object, std::string_view name) {
    const auto* member = FindJsonMember(object, name);
    // Nothing is converted: the number 5 is not read as "5".
    if (member == nullptr || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

std::optional<bool> GetJsonBool(const nlohmann::ordered_json& object, std::string_view name) {
    const auto* member = FindJsonMember(object, name);
    // Only true and false count; 0 and 1 give nullopt.
    if (member == nullptr || !member->is_boolean()) {
        return std::nullopt;
    }
    return member->get<bool>();
}

} // namespace Engine
