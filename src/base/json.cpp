/*
 * Builds JSON text piece by piece and reads parsed JSON through small nodes. In the writer a
 * single flag, `_needComma`, links the calls: `BeforeValue` acts on it and the begin, end and key
 * calls set it for what follows; nesting is not checked, so callers must pair the calls
 * themselves. In the reader `JsonDocument` owns the parsed tree, and a `JsonNode` is an untyped
 * pointer into it that `Value` casts back. `FindJsonValueEnd` scans raw text without the parser,
 * to tell where one value stops.
 */
#include "base/json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace zelk {

using Json = nlohmann::ordered_json;

namespace {

// The pointer must be non-null and come from a `Json`; the node methods test `_value` first.
const Json& Value(const void* value) {
    return *static_cast<const Json*>(value);
}

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
    // characters; they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

} // namespace

// ---- writer ----

void JsonWriter::BeforeValue() {
    // For {"a":1,"b":2} the flag is false after the brace, true after 1 (so a comma precedes "b"),
    // and false again after each key's colon.
    if (_needComma)
        _text += ',';
    _needComma = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    _text += '{';
    _needComma = false;
}

void JsonWriter::EndObject() {
    _text += '}';
    // The closed object is itself a value, so whatever follows it in the enclosing container needs
    // a comma.
    _needComma = true;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    _text += '[';
    _needComma = false;
}

void JsonWriter::EndArray() {
    _text += ']';
    _needComma = true;
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendEscaped(_text, key);
    _text += ':';
    _needComma = false;
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    _text += std::to_string(value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    // JSON has no form for infinity or NaN. The null keeps the text valid, but `AsNumber` gives
    // none for it.
    if (!std::isfinite(value)) {
        _text += "null";
        return;
    }
    // Shortest text that reads back as the same number, as the parser writes it.
    _text += Json(value).dump();
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _text += value ? "true" : "false";
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(_text, value);
}

void JsonWriter::Null() {
    BeforeValue();
    _text += "null";
}

// ---- reader ----

struct JsonDocument::Parsed {
    Json Root;
};

JsonDocument::JsonDocument(std::string_view text) {
    auto parsed = std::make_unique<Parsed>();
    // With exceptions off, bad text yields a discarded value, tested next; `_parsed` then stays
    // null and `Root` returns an absent node.
    parsed->Root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed->Root.is_discarded()) {
        _error = "not valid JSON";
        return;
    }
    _parsed = std::move(parsed);
}

// Defined here because `unique_ptr` needs the complete `Parsed` to delete it, and the header only
// declares that type.
JsonDocument::~JsonDocument() = default;

JsonNode JsonDocument::Root() const {
    return _parsed ? JsonNode(&_parsed->Root) : JsonNode();
}

bool JsonNode::IsNull() const {
    // An absent node is not null: this is true only for a null written in the text.
    return _value && Value(_value).is_null();
}
bool JsonNode::IsObject() const {
    return _value && Value(_value).is_object();
}
bool JsonNode::IsArray() const {
    return _value && Value(_value).is_array();
}
bool JsonNode::IsString() const {
    return _value && Value(_value).is_string();
}
bool JsonNode::IsBool() const {
    return _value && Value(_value).is_boolean();
}
bool JsonNode::IsInteger() const {
    return _value && Value(_value).is_number_integer();
}
bool JsonNode::IsNumber() const {
    return _value && Value(_value).is_number();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject())
        return {};
    const Json& object = Value(_value);
    auto found = object.find(key);
    return found == object.end() ? JsonNode() : JsonNode(&*found);
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (IsObject())
        for (const auto& item : Value(_value).items())
            keys.push_back(item.key());
    return keys;
}

std::size_t JsonNode::Size() const {
    return IsArray() ? Value(_value).size() : 0;
}

JsonNode JsonNode::operator[](std::size_t index) const {
    // `Size` is 0 for a non-array or absent node, so this test covers those as well as a large
    // index.
    if (index >= Size())
        return {};
    return JsonNode(&Value(_value)[index]);
}

std::optional<std::int64_t> JsonNode::AsInteger() const {
    if (!_value)
        return std::nullopt;
    const Json& value = Value(_value);
    // Has to come first, since `is_number_integer` is also true for unsigned values and the signed
    // read would wrap. 9223372036854775807 is returned; one more gives none.
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> JsonNode::AsNumber() const {
    // Integers pass too, so 3 reads as 3.0; the reverse does not hold, as `AsInteger` gives none
    // for 3.0.
    if (!IsNumber())
        return std::nullopt;
    return Value(_value).get<double>();
}

std::optional<bool> JsonNode::AsBool() const {
    if (!IsBool())
        return std::nullopt;
    return Value(_value).get<bool>();
}

std::optional<std::string> JsonNode::AsString() const {
    if (!IsString())
        return std::nullopt;
    return Value(_value).get<std::string>();
}

std::string JsonNode::Dump() const {
    return _value ? Value(_value).dump() : std::string();
}

// ---- framing help ----

std::optional<std::size_t> FindJsonValueEnd(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    bool started = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped whatever it is, so \" does not close the
            // string and the second backslash of a pair escapes nothing.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inString = false;
                if (depth == 0)
                    return i + 1;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            started = true;
            break;
        case '{':
        case '[':
            ++depth;
            started = true;
            break;
        case '}':
        case ']':
            if (depth == 0)
                return i + 1; // unbalanced: let the parser report it
            // Only depth is counted, not the kind of bracket: "[}" ends here with 2. Leading white
            // space is part of the length, so "  {}" gives 4.
            if (--depth == 0)
                return i + 1;
            break;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            if (started && depth == 0)
                return i;
            break;
        default:
            started = true;
            // A bare number or word ends only when a delimiter follows: "12 " gives 2, but "12"
            // gives none, because more digits could still arrive.
            if (depth == 0 && i + 1 < text.size()) {
                char next = text[i + 1];
                if (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '{' ||
                    next == '[' || next == '"')
                    return i + 1;
            }
        }
    }
    return std::nullopt;
}

} // namespace zelk
