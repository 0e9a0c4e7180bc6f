#pragma once

namespace qz::platform::sys {

/// Libraries the engine would use when present (the shared heap, the debug helper, the
/// graphics vendors' and stereo libraries, the Lua injector). None is ever loaded: a
/// library found by a bare name could be one planted in the working folder.
class OptionalLibraries
{
public:
    virtual ~OptionalLibraries() = default;

    /// Answers whether the named library was loaded: always false. Serves the shared-heap
    /// registry, crash handling, the graphics vendor probes and the Lua start-up.
    virtual bool load(const char* name) = 0;

    /// The back end in use: the installed one, else the one that loads nothing.
    static OptionalLibraries& current();
    /// Installs a back end (null: back to the default); not owned.
    static void install(OptionalLibraries* backEnd);
};

/// The program's back end: loads nothing.
class AbsentOptionalLibraries : public OptionalLibraries
{
public:
    bool load(const char*) override { return false; }
};

} // namespace qz::platform::sys
