// Short names of objects for developer logs: the bare class name, without its namespaces.
//
// Nodes name themselves with it, so that logs and bug reports read "PlayerTurn", not a mangled or
// fully qualified type. Template arguments are kept whole ("Probe<zelk::Foe>" stays "Probe<zelk::Foe>").
#pragma once

#include <string>
#include <typeinfo>

namespace zelk {

class LogUtil {
public:
    // The name is made once per type and kept for the life of the thread.
    static const std::string& GetShortName(const std::type_info& type);

    // "(null)" for no object; else the bare name of the object's most derived class.
    template <class T>
    static std::string GetShortName(const T* object) {
        return object ? GetShortName(typeid(*object)) : std::string("(null)");
    }
};

} // namespace zelk
