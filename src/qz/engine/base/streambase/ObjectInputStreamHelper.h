#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::streambase {

class IStreamObjectManager;
class InputStreamGUIDRemapper;
class ObjectInputStreamPropertyResolver;

/// Turning GUIDs read from streams back into handles.
class ObjectInputStreamHelper
{
public:
    /// The object for the GUID: the remapper's first, else the manager's and then each
    /// parent manager's own lookups; null when none has it.
    static objectbase::IObject* findObject(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                                           const GUID& guid, IStreamObjectManager*& owner);

    /// The handle of the object with the GUID. A GUID no manager knows gives the none handle
    /// and, unless missing objects are allowed, a logged message and false.
    static bool resolveGUID(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager, handle::UH& handle,
                            const GUID& guid, bool allowMissing, qz::sys::ILogger* logger);

    /// The context node of the first GUID in the manager, then the object of the second in
    /// the node's own manager, each through the remapper; the none SCH, a logged message
    /// naming the GUID not found, and false when either is missing.
    static bool resolveSCH(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                           handle::StateContextHandle& sch, const GUID& context, const GUID& object,
                           qz::sys::ILogger* logger);
    /// The state of the first GUID in the manager, the scene of the second in the state's
    /// manager and the object of the third in the scene's, each through the remapper; the
    /// none GCH, a logged message naming the GUID not found, and false when one is missing.
    static bool resolveGCH(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                           handle::GlobalContextHandle& gch, const GUID& state, const GUID& scene,
                           const GUID& object, qz::sys::ILogger* logger);

    /// Sets every deferred handle through its property (state context handles first, then
    /// global ones, then plain handles), then empties the lists. A reference that does not
    /// resolve leaves the none value, is logged once per element and sets `error`.
    static void resolveProperties(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                                  ObjectInputStreamPropertyResolver& properties, bool& error,
                                  qz::sys::ILogger* logger);
};

} // namespace qz::engine::base::streambase
