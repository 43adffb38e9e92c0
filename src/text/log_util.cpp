#include "text/log_util.h"

#include <cstdlib>
#include <cxxabi.h>
#include <unordered_map>

namespace zelk {

namespace {

std::string ShortName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Cut after the last "::" that is not inside template or function arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace

const std::string& LogUtil::GetShortName(const std::type_info& type) {
    // Every node's default name asks for it as it starts and again for the sequencer's observers:
    // demangle each type once (per thread), found by the address of its type information. A type
    // whose information exists twice (in two shared objects) only takes two entries.
    thread_local std::unordered_map<const std::type_info*, std::string> names;
    auto it = names.find(&type);
    if (it == names.end())
        it = names.emplace(&type, ShortName(type)).first;
    return it->second;
}

} // namespace zelk
