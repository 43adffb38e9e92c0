#include "base/text_format.h"

#include <charconv>
#include <cstdio>

namespace zelk {

namespace {

// The placeholder "{n}" that opens at `open`, when n is a plain number below `count`: its number and
// the position after its closing brace.
bool ReadPlaceholder(std::string_view pattern, std::size_t open, std::size_t count, std::size_t& index,
                     std::size_t& after) {
    std::size_t close = pattern.find('}', open + 1);
    if (close == std::string_view::npos || close == open + 1)
        return false;
    std::string_view inside = pattern.substr(open + 1, close - open - 1);
    auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
    if (error != std::errc() || end != inside.data() + inside.size() || index >= count)
        return false;
    after = close + 1;
    return true;
}

// The line is sized once for the pattern and every argument, and the text between placeholders is
// copied in runs: the game log formats a line for every event.
template <class Text>
std::string FillPlaceholders(std::string_view pattern, std::span<const Text> arguments) {
    std::size_t length = pattern.size();
    for (const Text& argument : arguments)
        length += std::string_view(argument).size();
    std::string out;
    out.reserve(length);
    std::size_t run = 0; // the start of the text not yet copied
    std::size_t open = pattern.find('{');
    while (open != std::string_view::npos) {
        std::size_t index = 0;
        std::size_t after = 0;
        if (ReadPlaceholder(pattern, open, arguments.size(), index, after)) {
            out.append(pattern.substr(run, open - run));
            out.append(std::string_view(arguments[index]));
            run = after;
            open = pattern.find('{', after);
        } else {
            open = pattern.find('{', open + 1);
        }
    }
    out.append(pattern.substr(run));
    return out;
}

} // namespace

std::string FormatNumbered(std::string_view pattern, std::span<const std::string> arguments) {
    return FillPlaceholders(pattern, arguments);
}

std::string FormatNumbered(std::string_view pattern, std::span<const std::string_view> arguments) {
    return FillPlaceholders(pattern, arguments);
}

std::string FormatNumber(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace zelk
