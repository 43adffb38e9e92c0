// A few string-table lines, loaded for the length of a test: the dice line of the game log and the
// accidental-showdown texts.
//
// The string tables stay out of this header: they and the content tables each declare a text
// reference of the same name, so no unit may see both.
#pragma once

#include <memory>

namespace zelk::testing {

class TinyStrings {
public:
    TinyStrings();
    ~TinyStrings();
    TinyStrings(const TinyStrings&) = delete;
    TinyStrings& operator=(const TinyStrings&) = delete;

private:
    struct Tables;
    std::unique_ptr<Tables> _tables;
};

} // namespace zelk::testing
