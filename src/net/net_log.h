// The log sink of the transports and discovery: a pattern with numbered placeholders and its
// arguments, handed to whoever attached a sink (the lobby screens attach the network log).
//
// Nothing is formatted or written while no sink is attached. Sinks may be called from any code that
// runs a transport, so they must not call back into it.
#pragma once

#include "base/text_format.h"
#include "text/game_log.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

using NetLogSink = std::function<void(const std::string& pattern, const std::vector<std::string>& arguments)>;

class NetLogger {
public:
    NetLogSink Sink;

    template <class... Args>
    void operator()(std::string_view pattern, const Args&... arguments) const {
        if (Sink)
            Sink(std::string(pattern), std::vector<std::string>{ToText(arguments)...});
    }
};

// The game's network log: the developer log, lines beginning "ERROR" or "EXCEPTION" as errors.
inline NetLogSink GameNetworkLogSink() {
    return [](const std::string& pattern, const std::vector<std::string>& arguments) {
        GameLog::WriteNetworkLine(FormatNumbered(pattern, arguments));
    };
}

} // namespace zelk
