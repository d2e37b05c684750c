#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Decimal.h"

namespace Game {

// A data file that could not be read: the message names the file, the record and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON data file of `data/` and gives typed access to its records, validating as it goes.
// Every failure throws DataError naming file, record and field; start-up catches it and stops.
//
//   DataReader file(dataDir, "battle/waves.json");
//   for (const auto& rec : file.Records("waves")) { int n = rec.Int("allZombieCount", 1, 100000); ... }
class DataReader {
public:
    class Record {
    public:
        Record(const DataReader& file, const nlohmann::ordered_json& value, std::string name);
        const std::string& Name() const { return _name; }
        const nlohmann::ordered_json& Json() const { return *_value; }
        bool Has(std::string_view field) const;

        // Numbers, each within its domain min..max (both ends included), which a refusal names. Integers
        // are read in 64 bits and range-checked before they are narrowed; floats are compared as read,
        // so a number beyond float range never becomes infinity.
        int32_t Int(std::string_view field, int32_t min, int32_t max) const;
        int32_t IntOr(std::string_view field, int32_t min, int32_t max, int32_t fallback) const;
        float Float(std::string_view field, float min, float max) const;
        float FloatOr(std::string_view field, float min, float max, float fallback) const;
        // Arrays of numbers in one domain; `entryNames`, when given, names each entry in a refusal.
        std::vector<int32_t> IntArray(std::string_view field, int32_t min, int32_t max,
                                      std::span<const std::string_view> entryNames = {}) const;
        std::vector<float> FloatArray(std::string_view field, float min, float max) const;
        // Entry `index` of a record that is itself an array of numbers (a curve key), `field` naming it.
        float FloatAt(size_t index, std::string_view field, float min, float max) const;
        // Entry `index` of the array `field`: a decimal number as text, so it stays exact.
        Engine::Decimal DecimalAt(std::string_view field, size_t index, Engine::Decimal min,
                                  Engine::Decimal max, std::string_view entryName = {}) const;

        bool Bool(std::string_view field) const;
        bool BoolOr(std::string_view field, bool fallback) const;
        std::string String(std::string_view field) const;
        std::string StringOr(std::string_view field, std::string fallback) const;
        std::vector<std::string> StringArray(std::string_view field) const;
        // Nested records: an object member, or the elements of an array member.
        Record Child(std::string_view field) const;
        std::vector<Record> Children(std::string_view field) const;
        // An enumeration value by name, through the enumeration's parser.
        template <typename E, typename Parse> E Enum(std::string_view field, Parse parse) const {
            const std::string text = String(field);
            E value{};
            if (!parse(text, value)) {
                Fail(field, "unknown value \"" + text + "\"");
            }
            return value;
        }

        [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

    private:
        const nlohmann::ordered_json& Field(std::string_view field) const;
        // The domain checks behind every numeric read; `field` and `entry` name the value in a refusal.
        int32_t IntValue(const nlohmann::ordered_json& value, std::string_view field,
                         const std::string& entry, int32_t min, int32_t max) const;
        float FloatValue(const nlohmann::ordered_json& value, std::string_view field,
                         const std::string& entry, float min, float max) const;
        const DataReader* _file;
        const nlohmann::ordered_json* _value;
        std::string _name;
    };

    // Opens and parses dataDir/relativePath; throws DataError when it is missing or not JSON (naming the
    // line and column where reading stopped).
    DataReader(const std::string& dataDir, const std::string& relativePath);
    // Parses text given directly (tests, fixtures); `fileName` is used in messages.
    static DataReader FromText(std::string_view text, std::string fileName);

    const std::string& FileName() const { return _fileName; }
    Record Root() const;
    // The array member `field` of the root object (or the root itself when it is an array and field is
    // empty); each element becomes a record named "<field>[i]" or by its "name"/"id" member when it has one.
    std::vector<Record> Records(std::string_view field) const;

    [[noreturn]] void Fail(const std::string& record, std::string_view field,
                           const std::string& problem) const;

private:
    DataReader() = default;
    // Parses `text`; a syntax error names its line and column.
    void Parse(std::string_view text);
    std::string _fileName;
    nlohmann::ordered_json _root;
};

} // namespace Game
