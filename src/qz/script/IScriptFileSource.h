#pragma once

#include "qz/container/Vector.h"

namespace qz::string {
class DynamicString;
}

namespace qz::script {

/// Where a Lua state reads its scripts: the engine's virtual file system. The application
/// hands its file manager to the state through this interface.
class IScriptFileSource
{
public:
    virtual ~IScriptFileSource() = default;

    /// The whole file; false when it cannot be read or holds no bytes.
    virtual bool readFile(const qz::string::DynamicString& name, qz::container::Vector<char>& contents) = 0;
    /// Whether any mounted package holds the file.
    virtual bool fileExists(const qz::string::DynamicString& name) = 0;
};

} // namespace qz::script
