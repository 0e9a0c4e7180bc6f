#pragma once

#include "qz/engine/base/GUID.h"

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::streambase {

class IStreamObjectManager;

/// Sits in front of every GUID lookup of an input stream. The default looks the GUID up
/// in the manager; streams that read copies of objects install one that first replaces an
/// old GUID by the GUID given to the copy.
class InputStreamGUIDRemapper
{
public:
    virtual ~InputStreamGUIDRemapper() = default;

    /// The object with that GUID as the manager finds it; null without a manager.
    virtual objectbase::IObject* findObject(IStreamObjectManager* manager, const GUID& guid);

    /// The shared remapper every input stream starts with.
    static InputStreamGUIDRemapper& getDefault();
};

} // namespace qz::engine::base::streambase
