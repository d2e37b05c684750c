#include "game/scene/DataReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

namespace Game {

using nlohmann::json;

DataReader::DataReader(const std::string& dataDir, const std::string& relativePath)
    : _fileName(relativePath) {
    std::ifstream in(dataDir + "/" + relativePath, std::ios::binary);
    if (!in) {
        throw DataError(fmt::format("{}: the file is missing or cannot be read", relativePath));
    }
    std::stringstream text;
    text << in.rdbuf();
    _root = json::parse(text.str(), nullptr, false);
    if (_root.is_discarded()) {
        throw DataError(fmt::format("{}: not valid JSON", relativePath));
    }
}

DataReader DataReader::FromText(std::string_view text, std::string fileName) {
    DataReader r;
    r._fileName = std::move(fileName);
    r._root = json::parse(text, nullptr, false);
    if (r._root.is_discarded()) {
        throw DataError(fmt::format("{}: not valid JSON", r._fileName));
    }
    return r;
}

DataReader::Record DataReader::Root() const {
    return Record(*this, _root, "(root)");
}

std::vector<DataReader::Record> DataReader::Records(std::string_view field) const {
    const json* array = &_root;
    if (!field.empty()) {
        if (!_root.is_object() || !_root.contains(field)) {
            Fail("(root)", field, "missing");
        }
        array = &_root[std::string(field)];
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
            for (const char* key : {"name", "id", "type"}) {
                if (v.contains(key) && v[key].is_string()) {
                    name += " (" + v[key].get<std::string>() + ")";
                    break;
                }
            }
        }
        out.emplace_back(*this, v, std::move(name));
    }
    return out;
}

void DataReader::Fail(const std::string& record, std::string_view field, const std::string& problem) const {
    throw DataError(fmt::format("{}: record {}: field '{}': {}", _fileName, record, field, problem));
}

DataReader::Record::Record(const DataReader& file, const json& value, std::string name)
    : _file(&file), _value(&value), _name(std::move(name)) {}

void DataReader::Record::Fail(std::string_view field, const std::string& problem) const {
    _file->Fail(_name, field, problem);
}

bool DataReader::Record::Has(std::string_view field) const {
    return _value->is_object() && _value->contains(field);
}

const json& DataReader::Record::Field(std::string_view field) const {
    if (!_value->is_object()) {
        Fail(field, "the record is not an object");
    }
    const auto it = _value->find(field);
    if (it == _value->end()) {
        Fail(field, "missing");
    }
    return *it;
}

int32_t DataReader::Record::Int(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_number_integer()) {
        Fail(field, "expected a whole number");
    }
    const int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        Fail(field, "out of the 32-bit range");
    }
    return static_cast<int32_t>(n);
}

int32_t DataReader::Record::Int(std::string_view field, int32_t min, int32_t max) const {
    const int32_t n = Int(field);
    if (n < min || n > max) {
        Fail(field, fmt::format("{} is outside {}..{}", n, min, max));
    }
    return n;
}

int32_t DataReader::Record::IntOr(std::string_view field, int32_t fallback) const {
    return Has(field) ? Int(field) : fallback;
}

float DataReader::Record::Float(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_number()) {
        Fail(field, "expected a number");
    }
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
        Fail(field, "not a finite number");
    }
    return static_cast<float>(d);
}

float DataReader::Record::Float(std::string_view field, float min, float max) const {
    const float f = Float(field);
    if (f < min || f > max) {
        Fail(field, fmt::format("{} is outside {}..{}", f, min, max));
    }
    return f;
}

float DataReader::Record::FloatOr(std::string_view field, float fallback) const {
    return Has(field) ? Float(field) : fallback;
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

std::string DataReader::Record::DecimalText(std::string_view field) const {
    const json& v = Field(field);
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_number_integer()) {
        return std::to_string(v.get<int64_t>());
    }
    if (v.is_number()) {
        // The shortest text that reads back as the same double keeps what the designer wrote.
        return v.dump();
    }
    Fail(field, "expected a decimal number");
}

std::vector<int32_t> DataReader::Record::IntArray(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of whole numbers");
    }
    std::vector<int32_t> out;
    for (const json& e : v) {
        if (!e.is_number_integer()) {
            Fail(field, "expected an array of whole numbers");
        }
        out.push_back(e.get<int32_t>());
    }
    return out;
}

std::vector<float> DataReader::Record::FloatArray(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of numbers");
    }
    std::vector<float> out;
    for (const json& e : v) {
        if (!e.is_number()) {
            Fail(field, "expected an array of numbers");
        }
        out.push_back(e.get<float>());
    }
    return out;
}

std::vector<std::string> DataReader::Record::StringArray(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of texts");
    }
    std::vector<std::string> out;
    for (const json& e : v) {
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
    return Record(*_file, v, _name + "." + std::string(field));
}

std::vector<DataReader::Record> DataReader::Record::Children(std::string_view field) const {
    const json& v = Field(field);
    if (!v.is_array()) {
        Fail(field, "expected an array of records");
    }
    std::vector<Record> out;
    for (size_t i = 0; i < v.size(); ++i) {
        out.emplace_back(*_file, v[i], fmt::format("{}.{}[{}]", _name, field, i));
    }
    return out;
}

} // namespace Game
