// A compact JSON writer and a read-only view of parsed JSON.
//
// The writer produces the exact text of our file and wire formats: no white space, keys in the order
// they are written, integers as integers. The reader parses a whole text once and hands out cheap
// `JsonNode` views into it. Both hide the parser behind this header, so that the records and
// everything that includes them stay light.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Int(std::int64_t value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();

    const std::string& Text() const { return _text; }
    std::string Take() { return std::move(_text); }

private:
    void BeforeValue();

    std::string _text;
    bool _needComma = false;
};

// A view of one value inside a `JsonDocument`; valid while the document lives. A default node is
// "absent": every query on it answers as for a missing value.
class JsonNode {
public:
    JsonNode() = default;

    bool IsPresent() const { return _value != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsInteger() const;
    bool IsNumber() const;

    // Object member by key; absent when missing or when this is not an object.
    JsonNode operator[](std::string_view key) const;
    // The member names of an object in text order (none for a non-object).
    std::vector<std::string> Keys() const;
    // Array length (0 for a non-array) and element by index (absent when out of range).
    std::size_t Size() const;
    JsonNode operator[](std::size_t index) const;

    // The value, when it has this type (an integer must also fit).
    std::optional<std::int64_t> AsInteger() const;
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;

    // The value written back as compact JSON text.
    std::string Dump() const;

private:
    friend class JsonDocument;
    explicit JsonNode(const void* value) : _value(value) {}

    const void* _value = nullptr;
};

class JsonDocument {
public:
    // Parses the whole text; on failure `Root()` is absent and `Error()` says why.
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    bool IsValid() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    JsonNode Root() const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> _parsed;
    std::string _error;
};

// The length of the first complete JSON value at the front of `text` (objects and arrays balanced,
// strings and escapes respected), or none while it is incomplete. Linear in the text's length.
std::optional<std::size_t> FindJsonValueEnd(std::string_view text);

} // namespace zelk
