#include "base/text_format.h"

#include <charconv>
#include <cstdio>

namespace zelk {

std::string FormatNumbered(std::string_view pattern, std::span<const std::string> arguments) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view inside = pattern.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
                if (error == std::errc() && end == inside.data() + inside.size() &&
                    index < arguments.size()) {
                    out += arguments[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string FormatNumber(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace zelk
