/*
 * Turns one JSON file into a tree and hands out typed, range-checked views of it. The reader owns
 * the tree in `_root`; a Record holds only a pointer to the reader, a pointer to a value inside
 * that tree and a name for messages. Records must therefore not outlive their reader, and the
 * reader must stay where it is while they are used. Single fields pass through Field, numbers go
 * on to IntValue or FloatValue, and a refusal there ends in DataReader::Fail, which throws. Child
 * and Children make further records over the same tree.
 */
#include "game/scene/DataReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "platform/Json.h"

namespace Game {

using json = nlohmann::ordered_json;

namespace {

// Indices count from 0, as in the file's array: Entry(2, "") gives "entry 2" and Entry(2, "gold")
// gives "entry 2 (gold)".
std::string Entry(size_t index, std::string_view name) {
    return name.empty() ? fmt::format("entry {}", index) : fmt::format("entry {} ({})", index, name);
}

// An empty `entry` means the value is a field of its own and not an array element, so the problem
// stands without a prefix.
std::string Problem(const std::string& entry, const std::string& problem) {
    return entry.empty() ? problem : entry + ": " + problem;
}

// How a refusal names the domain: a negative value in a domain of none says so in a word.
std::string OutsideDomain(std::string_view value, bool negative, bool domainHasNegatives,
                          std::string_view min, std::string_view max) {
    // With 0..10 the value -5 gives "-5 is negative; allowed 0..10"; with -3..10 it gives "-5 is
    // outside -3..10".
    if (negative && !domainHasNegatives) {
        return fmt::format("{} is negative; allowed {}..{}", value, min, max);
    }
    return fmt::format("{} is outside {}..{}", value, min, max);
}

} // namespace

DataReader::DataReader(const std::string& dataDir, const std::string& relativePath)
    : _fileName(relativePath) {
    // Binary mode keeps the bytes as they are on disk, with no translation of line ends on
    // Windows.
    std::ifstream in(dataDir + "/" + relativePath, std::ios::binary);
    if (!in) {
        throw DataError(fmt::format("{}: the file is missing or cannot be read", relativePath));
    }
    std::stringstream text;
    // An empty file inserts nothing and sets failbit on `text`, but str() still returns an empty
    // string, so the verdict on it is left to Parse.
    text << in.rdbuf();
    Parse(text.str());
}

DataReader DataReader::FromText(std::string_view text, std::string fileName) {
    DataReader r;
    // The name must be set before Parse runs, because a syntax error puts `_fileName` into its
    // message.
    r._fileName = std::move(fileName);
    r.Parse(text);
    return r;
}

void DataReader::Parse(std::string_view text) {
    Engine::JsonResult parsed = Engine::ParseJson(text);
    if (!parsed.value) {
        throw DataError(fmt::format("{}: not valid JSON at {}", _fileName, parsed.error));
    }
    // Reached only after a successful parse. Records point into `_root`, so it must not be
    // replaced once any have been handed out.
    _root = std::move(*parsed.value);
}

// The root's type is not checked here: an array root still yields a record, and Field refuses it
// when a member is asked for.
DataReader::Record DataReader::Root() const {
    return Record(*this, _root, "(root)");
}

std::vector<DataReader::Record> DataReader::Records(std::string_view field) const {
    const json* array = &_root;
    if (!field.empty()) {
        // A root that is not an object takes the end() branch, so asking an array root for a
        // member is reported as missing.
        const auto found = _root.is_object() ? _root.find(std::string(field)) : _root.end();
        if (found == _root.end()) {
            Fail("(root)", field, "missing");
        }
        array = &*found;
    }
    if (!array->is_array()) {
        Fail("(root)", field, "expected an array of records");
    }
    std::vector<Record> out;
    out.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        const json& v = (*array)[i];
        std::string name = fmt::format("{}[{}]", field.empty() ? "records" : field, i);
        if (v.is_object()) {
            // The first of these keys that holds a string wins, giving for example "waves[0]
            // (boss)". A numeric "id" is passed over and "type" is tried next.
            for (const char* key : {"name", "id", "type"}) {
                // contains() has to come first: operator[] on a const value must not be given an
                // absent key.
                if (v.contains(key) && v[key].is_string()) {
                    name += " (" + v[key].get<std::string>() + ")";
                    break;
                }
            }
        }
        // Elements of any type become records, not only objects, which lets FloatAt work on
        // records that are arrays. A wrong type is refused when the record is read.
        out.emplace_back(*this, v, std::move(name));
    }
    return out;
}

void DataReader::Fail(const std::string& record, std::string_view field, const std::string& problem) const {
    // A complete message reads "flow/flow.json: record (root): field 'levelsForMultyCaps':
    // missing".
    throw DataError(fmt::format("{}: record {}: field '{}': {}", _fileName, record, field, problem));
}

DataReader::Record::Record(const DataReader& file, const json& value, std::string name)
    : _file(&file), _value(&value), _name(std::move(name)) {}

void DataReader::Record::Fail(std::string_view field, const std::string& problem) const {
    _file->Fail(_name, field, problem);
}

// A member holding null counts as present, so the "Or" readers refuse it as a wrong type and do
// not use their fallback.
bool DataReader::Record::Has(std::string_view field) const {
    return _value->is_object() && _value->find(std::string(field)) != _value->end();
}

// The returned reference points into the reader's tree. Fail does not return, so the iterator is
// dereferenced only when the member was found.
const json& DataReader::Record::Field(std::string_view field) const {
    if (!_value->is_object()) {
        Fail(field, "the record is not an object");
    }
    const auto it = _value->find(std::string(field));
    if (it == _value->end()) {
        Fail(field, "missing");
    }
    return *it;
}

// The JSON library stores a non-negative whole literal as unsigned, a negative one as signed, and
// anything with a fraction or exponent as a float; each form has its own branch.
int32_t DataReader::Record::IntValue(const json& v, std::string_view field, const std::string& entry,
                                     int32_t min, int32_t max) const {
    const auto outside = [&](bool negative) {
        return Problem(entry,
                       OutsideDomain(v.dump(), negative, min < 0, std::to_string(min), std::to_string(max)));
    };
    // Must be tested before is_number_integer, which is also true for unsigned values.
    if (v.is_number_unsigned()) {
        // Compared before any narrowing: 4294967297 must not pass as 1, nor 2^31 as a negative count.
        const uint64_t n = v.get<uint64_t>();
        // The test for a negative `max` comes first because -1 cast to uint64_t is the largest
        // 64-bit value and would admit every `n`. Once `n` is known to be at most `max`, the cast
        // to int64_t cannot overflow.
        if (max < 0 || n > static_cast<uint64_t>(max) || static_cast<int64_t>(n) < min) {
            Fail(field, outside(false));
        }
        return static_cast<int32_t>(n);
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < min || n > max) {
            Fail(field, outside(n < 0));
        }
        return static_cast<int32_t>(n);
    }
    if (v.is_number_float()) {
        // A whole number beyond 64 bits is read as a float; it is out of range rather than a fraction.
        const double d = v.get<double>();
        // With 1..10, 1e20 is reported as outside the domain, while 2.5 and also 5.0 go on to
        // "expected a whole number", since a float is not accepted even when its value is whole.
        if (std::trunc(d) == d && (d < min || d > max)) {
            Fail(field, outside(d < 0));
        }
    }
    Fail(field, Problem(entry, "expected a whole number"));
}

float DataReader::Record::FloatValue(const json& v, std::string_view field, const std::string& entry,
                                     float min, float max) const {
    if (!v.is_number()) {
        Fail(field, Problem(entry, "expected a number"));
    }
    // Compared as read, in double: a value past float range would otherwise narrow to infinity.
    const double d = v.get<double>();
    // A NaN would pass the range test below, because every comparison with it is false.
    if (!std::isfinite(d)) {
        Fail(field, Problem(entry, "not a finite number"));
    }
    if (d < min || d > max) {
        Fail(field, Problem(entry, OutsideDomain(v.dump(), d < 0, min < 0, fmt::format("{}", min),
                                                 fmt::format("{}", max))));
    }
    // Rounding to float must not step over an end of the domain.
    return std::clamp(static_cast<float>(d), min, max);
}

int32_t DataReader::Record::Int(std::string_view field, int32_t min, int32_t max) const {
    return IntValue(Field(field), field, "", min, max);
}

// The fallback covers only an absent field: a present but bad value still throws. The fallback
// itself is not checked against min..max.
int32_t DataReader::Record::IntOr(std::string_view field, int32_t min, int32_t max, int32_t fallback) const {
    return Has(field) ? Int(field, min, max) : fallback;
}

float DataReader::Record::Float(std::string_view field, float min, float max) const {
    return FloatValue(Field(field), field, "", min, max);
}

float DataReader::Record::FloatOr(std::string_view field, float min, float max, float fallback) const {
    return Has(field) ? Float(field, min, max) : fallback;
}

std::vector<int32_t> DataReader::Record::IntArray(std::string_view field, int32_t min, int32_t max,
                                                  std::span<const std::string_view> entryNames) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of whole numbers");
    }
    std::vector<int32_t> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // Names are matched by position, and entries past the end of `entryNames` are reported by
        // index alone. The array's length is not tied to the number of names.
        const std::string_view name = i < entryNames.size() ? entryNames[i] : std::string_view();
        out.push_back(IntValue(v[i], field, Entry(i, name), min, max));
    }
    return out;
}

std::vector<float> DataReader::Record::FloatArray(std::string_view field, float min, float max) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of numbers");
    }
    std::vector<float> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        out.push_back(FloatValue(v[i], field, Entry(i, ""), min, max));
    }
    return out;
}

// `field` is only a label for messages here; nothing is looked up by it, as the record's own value
// is the array.
float DataReader::Record::FloatAt(size_t index, std::string_view field, float min, float max) const {
    if (!_value->is_array() || index >= _value->size()) {
        Fail(field, fmt::format("expected an array with an entry {}", index));
    }
    return FloatValue((*_value)[index], field, "", min, max);
}

Engine::Decimal DataReader::Record::DecimalAt(std::string_view field, size_t index, Engine::Decimal min,
                                              Engine::Decimal max, std::string_view entryName) const {
    const json& v = Field(field);
    if (!v.is_array() || index >= v.size()) {
        Fail(field, fmt::format("expected an array with an entry {}", index));
    }
    const std::string entry = Entry(index, entryName);
    const json& e = v[index];
    // A JSON number is refused even when it is in range, since it would already have been read as
    // binary floating point.
    if (!e.is_string()) {
        Fail(field, Problem(entry, "expected a decimal number as text"));
    }
    const std::string text = e.get<std::string>();
    const auto value = Engine::Decimal::Parse(text);
    if (!value) {
        Fail(field, Problem(entry, "\"" + text + "\" is not a decimal number"));
    }
    if (*value < min || *value > max) {
        Fail(field, Problem(entry, OutsideDomain(text, value->IsNegative(), min.IsNegative(), min.ToString(),
                                                 max.ToString())));
    }
    return *value;
}

bool DataReader::Record::Bool(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_boolean()) {
        Fail(field, "expected true or false");
    }
    return v.get<bool>();
}

bool DataReader::Record::BoolOr(std::string_view field, bool fallback) const {
    return Has(field) ? Bool(field) : fallback;
}

// An empty text is accepted; a caller that needs content checks for it, as LoadAudioData does with
// clip names.
std::string DataReader::Record::String(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_string()) {
        Fail(field, "expected a text");
    }
    return v.get<std::string>();
}

std::string DataReader::Record::StringOr(std::string_view field, std::string fallback) const {
    return Has(field) ? String(field) : std::move(fallback);
}

std::vector<std::string> DataReader::Record::StringArray(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of texts");
    }
    std::vector<std::string> out;
    for (const json& e : v) {
        // One entry of another type refuses the whole array. An empty array is accepted and gives
        // an empty vector.
        if (!e.is_string()) {
            Fail(field, "expected an array of texts");
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

DataReader::Record DataReader::Record::Child(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_object()) {
        Fail(field, "expected an object");
    }
    // The path grows with each level: Child("x") of the root record is named "(root).x".
    return Record(*_file, v, _name + "." + std::string(field));
}

std::vector<DataReader::Record> DataReader::Record::Children(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of records");
    }
    std::vector<Record> out;
    for (size_t i = 0; i < v.size(); ++i) {
        // Elements get only path and index, as in "waves[0] (boss).groups[2]"; unlike Records, no
        // "name" or "id" is added, and their type is not checked.
        out.emplace_back(*_file, v[i], fmt::format("{}.{}[{}]", _name, field, i));
    }
    return out;
}

} // namespace Game
