/*
 * Turns the reader's current path and a problem into one message, and joins the messages with "; "
 * for display.
 */
#include "base/record.h"

namespace zelk {

std::string ReadErrors::Text() const {
    std::string text;
    for (const std::string& message : Messages) {
        if (!text.empty())
            text += "; ";
        text += message;
    }
    return text;
}

namespace record_detail {

void Reader::Fail(std::string_view problem) {
    std::string where;
    // Indexes attach without a dot: "Players", "[0]", "Id" give "Players[0].Id". `front` needs
    // each part to be non-empty.
    for (const std::string& part : _path) {
        if (!where.empty() && part.front() != '[')
            where += '.';
        where += part;
    }
    _errors.Messages.push_back(where.empty() ? std::string(problem) : where + ": " + std::string(problem));
}

void Reader::Push(std::string_view name) {
    _path.emplace_back(name);
}

void Reader::PushIndex(std::size_t index) {
    _path.push_back("[" + std::to_string(index) + "]");
}

void Reader::Pop() {
    // Needs a matching `Push` or `PushIndex` before it, as the path must not be empty.
    _path.pop_back();
}

} // namespace record_detail
} // namespace zelk
