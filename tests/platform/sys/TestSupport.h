#pragma once

#include "platform/sys/Environment.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qz::platform::sys::test {

/// Installs a test back end for one scope, then returns the service to its real one.
template <typename Service>
class ScopedBackEnd
{
public:
    explicit ScopedBackEnd(Service& backEnd) { Service::install(&backEnd); }
    ~ScopedBackEnd() { Service::install(nullptr); }
    ScopedBackEnd(const ScopedBackEnd&) = delete;
    ScopedBackEnd& operator=(const ScopedBackEnd&) = delete;
};

/// Sets (or, with null, unsets) one environment variable for one scope.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable()
    {
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

/// An environment that answers from a table, for back ends that read one.
inline Environment tableEnvironment(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const char* name) -> const char* {
        const auto found = values.find(name);
        return found != values.end() ? found->second.c_str() : nullptr;
    };
}

} // namespace qz::platform::sys::test
