#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace qz::memory::stats {

/// The registry of named integer counters kept for development (memory use, pool sizes,
/// object counts): scopes named by "::"-separated paths, each holding named values that
/// point at live integers or integer arrays owned by whoever registered them.
class DebugStats
{
public:
    /// A value of this kind points at an array of integers; every other kind at one.
    static constexpr std::int32_t arrayKind = 2;
    static constexpr std::int32_t integerKind = 0;

    struct Value
    {
        std::string name;
        std::int32_t kind = integerKind;
        const std::int32_t* data = nullptr;
        /// Number of integers of an array value.
        std::int32_t count = 1;
    };

    struct Scope
    {
        std::string name;
        std::vector<Value> values;
    };

    /// The process-wide registry, made on first use.
    static DebugStats& getInstance();

    /// Adds a value to the scope (made when missing). A null pointer registers nothing.
    void addValue(const char* scope, const char* name, const std::int32_t* value);
    /// Adds an array of count integers; a null pointer or a negative count registers nothing.
    void addArray(const char* scope, const char* name, const std::int32_t* values, std::int32_t count);
    /// Removes the scope and its values.
    void removeScope(const char* scope);

    /// A copy of the scopes in registry order.
    std::vector<Scope> getScopes() const;

private:
    void add(const char* scope, Value value);

    mutable std::mutex m_lock;
    std::vector<Scope> m_scopes;
};

} // namespace qz::memory::stats
