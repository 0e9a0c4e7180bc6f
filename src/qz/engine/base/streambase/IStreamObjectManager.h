#pragma once

#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::streambase {

/// What object streams need from an object manager: turning handles into GUIDs when
/// writing and GUIDs back into handles when reading. Objects are passed as opaque
/// pointers and only ever handed back to the manager that gave them out.
class IStreamObjectManager
{
public:
    virtual ~IStreamObjectManager() = default;

    /// The object registered under the GUID in this manager's own lookups, or null.
    virtual objectbase::IObject* findObjectByGUID(const GUID& guid) = 0;
    /// The manager this one is a child of, or null.
    virtual IStreamObjectManager* getParentManager() = 0;
    /// The object the handle names while the handle is current; null for a stale handle.
    virtual objectbase::IObject* findObjectByUH(handle::UH handle) = 0;
    /// The handle of an object this manager (or one of its parents) gave out.
    virtual handle::UH getObjectUH(const objectbase::IObject& object) = 0;
    /// The GUID of an object this manager (or one of its parents) gave out.
    virtual GUID getObjectGUID(const objectbase::IObject& object) = 0;
    /// The object manager a context object holds: a scene owner's scene manager, a state's
    /// object the manager installed in the state's environment; null when it holds none.
    virtual IStreamObjectManager* getOwnedObjectManager(const objectbase::IObject& object) = 0;
    /// For a GUID no level knows: has a stand-in made for it (a missing type's dummy type),
    /// registered under the GUID where it belongs, and answers whether one was made.
    virtual bool makeStandIn(const GUID& /*guid*/) { return false; }
};

} // namespace qz::engine::base::streambase
