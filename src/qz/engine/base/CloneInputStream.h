#pragma once

#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/streambase/InputStreamGUIDRemapper.h"

#include <cstring>
#include <map>

namespace qz::engine::base {

/// Reads copies of instances: every object read gets a fresh GUID, references between the
/// copied objects point at the copies, references to other objects stay, and child
/// records always make new instances.
class CloneInputStream : public InstanceInputStream, public streambase::InputStreamGUIDRemapper
{
public:
    CloneInputStream(streambase::IStreamObjectManager* objectManager, const void* data, std::uint32_t size,
                     typebase::TypeManager* typeManager, InstanceManager* instanceManager);

    /// A GUID that names a copied object reads as the copy's.
    void readGUID(GUID& guid) override;
    /// The "Guid" property reads as a new GUID for the copy, remembered for the old one.
    void readPropertyGUID(const ObjectProperty* property, objectbase::IObject* node, GUID& guid) override;
    objectbase::IObject* findObject(streambase::IStreamObjectManager* manager, const GUID& guid) override;

private:
    struct GUIDBytesLess
    {
        bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
    };
    GUID map(const GUID& guid) const;

    std::map<GUID, GUID, GUIDBytesLess> m_guids;
};

} // namespace qz::engine::base
