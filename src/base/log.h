// The developer log: English lines with numbered placeholders, for developers and bug reports.
//
// Lines go to standard error and to every listener (the bug reporter keeps a copy of each line).
// Nothing in the game reads them back; the player-visible game log is a separate thing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/text_format.h"

namespace zelk {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    template <class... Args>
    static void Info(std::string_view pattern, const Args&... arguments) {
        Write(LogLevel::Info, Format(pattern, arguments...));
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... arguments) {
        Write(LogLevel::Warning, Format(pattern, arguments...));
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... arguments) {
        Write(LogLevel::Error, Format(pattern, arguments...));
    }

    static void Write(LogLevel level, const std::string& line);

    // Listeners are called in the order added; the returned number removes one again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Lines below this level reach the listeners but not standard error (tools keep quiet with it).
    static void SetConsoleLevel(LogLevel level);
};

} // namespace zelk
