#pragma once

#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"

namespace qz::engine::base::resourcebase {

/// The node at the top of the resource tree. It has no data and writes none of its
/// properties, only its time stamp.
class ResourceRoot : public ResourceBase
{
    QZ_OBJECT(ResourceRoot, ResourceBase)

public:
    explicit ResourceRoot(EnvHolderBase* environment = nullptr);

    bool isScriptSaveNeeded() const override;
    /// Nothing to load: a requested load leaves the root loading.
    void doLoad() override;
    void doUnload() override;

protected:
    bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const override;
};

using ResourceRootFactory = objectbase::ObjectFactory<ResourceRoot, EnvPointer>;

} // namespace qz::engine::base::resourcebase
