#include "qz/engine/base/streambase/InputStreamGUIDRemapper.h"

#include "qz/engine/base/streambase/IStreamObjectManager.h"

namespace qz::engine::base::streambase {

objectbase::IObject* InputStreamGUIDRemapper::findObject(IStreamObjectManager* manager, const GUID& guid)
{
    return manager ? manager->findObjectByGUID(guid) : nullptr;
}

InputStreamGUIDRemapper& InputStreamGUIDRemapper::getDefault()
{
    // Stateless, so one instance serves every stream on every thread.
    static InputStreamGUIDRemapper remapper;
    return remapper;
}

} // namespace qz::engine::base::streambase
