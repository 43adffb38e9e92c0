// Records <-> JSON: one writer and one reader for every described record.
//
// A record is a plain class whose saved fields are listed with Boost.Describe (`ZELK_FIELDS` inside
// the class, or `BOOST_DESCRIBE_STRUCT` after it), in the order of the format. The writer emits them
// in that order without white space, enumerations as integers. The reader fills an existing record:
// a missing key leaves its field as it was, a value of the wrong type or an enumeration value that
// the enumeration does not have fails the read. A record may add its own checks with a member
// `std::string CheckRecord() const` (an empty text means valid); the reader calls it after reading.
//
// `ReadRecord` reads into a copy and assigns only when everything is valid, so a failed read changes
// nothing. `ReadPolicy::KeepBadFields` is for user files: a bad field keeps its old value and the
// read goes on; the problems are reported all the same.
#pragma once

#include "base/json.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Lists the saved fields of a class, public or private, inside its body.
#define ZELK_FIELDS(Class, ...) BOOST_DESCRIBE_CLASS(Class, (), (), (), (__VA_ARGS__))

namespace zelk {

enum class ReadPolicy { Strict, KeepBadFields };

// Text kept in memory and written as "" in every saved or sent form: passwords inside records.
struct UnsavedText {
    std::string Value;

    UnsavedText() = default;
    UnsavedText(std::string value) : Value(std::move(value)) {} // NOLINT: assigned like a string
    UnsavedText& operator=(std::string value) {
        Value = std::move(value);
        return *this;
    }
    bool operator==(const UnsavedText&) const = default;
};

// What went wrong while reading, with the path of the offending field ("Players[0].Characters[1].Id").
struct ReadErrors {
    std::vector<std::string> Messages;

    bool Empty() const { return Messages.empty(); }
    std::string Text() const;
};

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value && std::is_class_v<T>;

template <class T>
concept DescribedEnum = boost::describe::has_describe_enumerators<T>::value;

template <class T>
concept ChecksItself = requires(const T& record) {
    { record.CheckRecord() } -> std::convertible_to<std::string>;
};

namespace record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
constexpr auto Members() {
    return boost::describe::describe_members<T, boost::describe::mod_any_access |
                                                    boost::describe::mod_inherited>();
}

// The reading context: the path to the value being read and the errors found so far.
class Reader {
public:
    explicit Reader(ReadPolicy policy) : _policy(policy) {}

    void Fail(std::string_view problem);
    void Push(std::string_view name);
    void PushIndex(std::size_t index);
    void Pop();
    bool KeepsBadFields() const { return _policy == ReadPolicy::KeepBadFields; }
    ReadErrors TakeErrors() { return std::move(_errors); }
    std::size_t ErrorCount() const { return _errors.Messages.size(); }

private:
    ReadPolicy _policy;
    std::vector<std::string> _path;
    ReadErrors _errors;
};

template <class T>
void Write(JsonWriter& out, const T& value);

template <class T>
void Read(Reader& in, JsonNode node, T& value);

template <class T>
void Write(JsonWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        out.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_same_v<T, UnsavedText>) {
        out.String("");
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out.BeginArray();
        for (const auto& element : value)
            Write(out, element);
        out.EndArray();
    } else if constexpr (DescribedRecord<T>) {
        out.BeginObject();
        boost::mp11::mp_for_each<decltype(Members<T>())>([&](auto member) {
            out.Key(member.name);
            Write(out, value.*member.pointer);
        });
        out.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form: describe it");
    }
}

template <class E>
bool IsEnumerator(std::int64_t number) {
    if constexpr (DescribedEnum<E>) {
        bool found = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto enumerator) { found = found || static_cast<std::int64_t>(enumerator.value) == number; });
        return found;
    } else {
        using U = std::underlying_type_t<E>;
        return number >= std::numeric_limits<U>::min() && number <= std::numeric_limits<U>::max();
    }
}

template <class T>
void Read(Reader& in, JsonNode node, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (auto read = node.AsBool())
            value = *read;
        else
            in.Fail("expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        auto read = node.AsInteger();
        if (!read)
            in.Fail("expected an integer");
        else if (!IsEnumerator<T>(*read))
            in.Fail("no such value: " + std::to_string(*read));
        else
            value = static_cast<T>(*read);
    } else if constexpr (std::is_integral_v<T>) {
        auto read = node.AsInteger();
        if (!read)
            in.Fail("expected an integer");
        else if (*read < std::numeric_limits<T>::min() || *read > std::numeric_limits<T>::max())
            in.Fail("out of range: " + std::to_string(*read));
        else
            value = static_cast<T>(*read);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto read = node.AsNumber())
            value = static_cast<T>(*read);
        else
            in.Fail("expected a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto read = node.AsString())
            value = std::move(*read);
        else
            in.Fail("expected a string");
    } else if constexpr (std::is_same_v<T, UnsavedText>) {
        Read(in, node, value.Value);
    } else if constexpr (IsVector<T>::value) {
        if (!node.IsArray()) {
            in.Fail("expected an array");
            return;
        }
        T read(node.Size());
        std::size_t before = in.ErrorCount();
        for (std::size_t i = 0; i < read.size(); ++i) {
            in.PushIndex(i);
            Read(in, node[i], read[i]);
            in.Pop();
        }
        if (in.ErrorCount() == before)
            value = std::move(read);
    } else if constexpr (IsArray<T>::value) {
        if (!node.IsArray() || node.Size() != value.size()) {
            in.Fail("expected an array of " + std::to_string(value.size()));
            return;
        }
        T read = value;
        std::size_t before = in.ErrorCount();
        for (std::size_t i = 0; i < read.size(); ++i) {
            in.PushIndex(i);
            Read(in, node[i], read[i]);
            in.Pop();
        }
        if (in.ErrorCount() == before)
            value = std::move(read);
    } else if constexpr (DescribedRecord<T>) {
        if (!node.IsObject()) {
            in.Fail("expected an object");
            return;
        }
        std::size_t before = in.ErrorCount();
        boost::mp11::mp_for_each<decltype(Members<T>())>([&](auto member) {
            JsonNode field = node[std::string_view(member.name)];
            if (!field.IsPresent())
                return;
            in.Push(member.name);
            Read(in, field, value.*member.pointer);
            in.Pop();
        });
        if constexpr (ChecksItself<T>) {
            if (in.ErrorCount() == before) {
                std::string problem = value.CheckRecord();
                if (!problem.empty())
                    in.Fail(problem);
            }
        }
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form: describe it");
    }
}

} // namespace record_detail

// KeepBadFields: each top-level field is read on its own, strictly, and kept only when it is valid;
// a described nested record is read field by field in the same way.
template <class T>
void ReadFieldsKeepingBadOnes(record_detail::Reader& in, JsonNode node, T& record) {
    if constexpr (DescribedRecord<T>) {
        if (!node.IsObject()) {
            in.Fail("expected an object");
            return;
        }
        boost::mp11::mp_for_each<decltype(record_detail::Members<T>())>([&](auto member) {
            JsonNode field = node[std::string_view(member.name)];
            if (!field.IsPresent())
                return;
            using Field = std::remove_cvref_t<decltype(record.*member.pointer)>;
            in.Push(member.name);
            if constexpr (DescribedRecord<Field>) {
                ReadFieldsKeepingBadOnes(in, field, record.*member.pointer);
            } else {
                Field read = record.*member.pointer;
                std::size_t before = in.ErrorCount();
                record_detail::Read(in, field, read);
                if (in.ErrorCount() == before)
                    record.*member.pointer = std::move(read);
            }
            in.Pop();
        });
        if constexpr (ChecksItself<T>) {
            std::string problem = record.CheckRecord();
            if (!problem.empty())
                in.Fail(problem);
        }
    } else {
        T read = record;
        std::size_t before = in.ErrorCount();
        record_detail::Read(in, node, read);
        if (in.ErrorCount() == before)
            record = std::move(read);
    }
}

// The record as compact JSON, fields in declaration order.
template <class T>
std::string ToJson(const T& record) {
    JsonWriter out;
    record_detail::Write(out, record);
    return out.Take();
}

template <class T>
void WriteJson(JsonWriter& out, const T& record) {
    record_detail::Write(out, record);
}

// Reads a parsed value onto `record`. Strict: all or nothing. KeepBadFields: every good field.
template <class T>
ReadErrors ReadJson(JsonNode node, T& record, ReadPolicy policy = ReadPolicy::Strict) {
    record_detail::Reader in(policy);
    if (policy == ReadPolicy::KeepBadFields) {
        ReadFieldsKeepingBadOnes(in, node, record);
        return in.TakeErrors();
    }
    T read = record;
    record_detail::Read(in, node, read);
    ReadErrors errors = in.TakeErrors();
    if (errors.Empty())
        record = std::move(read);
    return errors;
}

template <class T>
ReadErrors FromJson(std::string_view text, T& record, ReadPolicy policy = ReadPolicy::Strict) {
    JsonDocument document(text);
    if (!document.IsValid())
        return ReadErrors{{document.Error()}};
    return ReadJson(document.Root(), record, policy);
}

// Field-by-field equality of two described records.
template <DescribedRecord T>
bool FieldsEqual(const T& a, const T& b) {
    bool equal = true;
    boost::mp11::mp_for_each<decltype(record_detail::Members<T>())>(
        [&](auto member) { equal = equal && a.*member.pointer == b.*member.pointer; });
    return equal;
}

// The name of an enumerator, or its number when it has none.
template <DescribedEnum E>
std::string EnumName(E value) {
    std::string name;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto enumerator) {
        if (name.empty() && enumerator.value == value)
            name = enumerator.name;
    });
    return name.empty() ? std::to_string(static_cast<std::int64_t>(value)) : name;
}

} // namespace zelk
