// Numbered placeholders: "Received {0} message from player {1}" with the arguments filled in.
//
// Both the developer log and the game's own texts use this form. A placeholder without an
// argument, and any brace text that is not a plain number, stay as written.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/record.h"

namespace zelk {

std::string FormatNumbered(std::string_view pattern, std::span<const std::string> arguments);
std::string FormatNumbered(std::string_view pattern, std::span<const std::string_view> arguments);

// Shortest invariant text of a number ("0.5", "3", "-1.25").
std::string FormatNumber(double value);

// One argument as text: strings as they are, numbers in the invariant form, enumerations by name.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (DescribedEnum<T>)
        return EnumName(value);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_floating_point_v<T>)
        return FormatNumber(static_cast<double>(value));
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else
        return ToJson(value);
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    const std::string texts[] = {std::string(), ToText(arguments)...};
    return FormatNumbered(pattern, std::span<const std::string>(texts).subspan(1));
}

} // namespace zelk
