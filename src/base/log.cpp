/*
 * Sends each line to standard error and to the registered listeners, with all methods sharing the
 * one `LogState` that `State` returns. The console level filters only the first of these. No lock
 * guards the state, so calls from several threads need outside ordering.
 */
#include "base/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace zelk {

namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> Listeners;
    int NextId = 1;
    LogLevel ConsoleLevel = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging works even from the initializers of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Log::Write(LogLevel level, const std::string& line) {
    LogState& state = State();
    if (level >= state.ConsoleLevel)
        std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
    // A listener may add or remove listeners: call a copy.
    auto listeners = state.Listeners;
    // A listener removed by an earlier one during this line still gets the line; one added gets
    // the next.
    for (auto& [id, listener] : listeners)
        listener(level, line);
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    state.Listeners.emplace_back(state.NextId, std::move(listener));
    // Numbers only grow, so an old one does not remove a later listener.
    return state.NextId++;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().Listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    State().ConsoleLevel = level;
}

} // namespace zelk
