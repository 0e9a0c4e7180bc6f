#pragma once

#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"

namespace qz::engine::base::resourcebase {

/// A folder of the resource tree: it only groups the resources and folders below it, and
/// loads and unloads at once, without data.
class ResourcePathNode : public ResourceBase
{
    QZ_OBJECT(ResourcePathNode, ResourceBase)

public:
    static constexpr std::int32_t STATISTICS_CATEGORY = 17;

    explicit ResourcePathNode(EnvHolderBase* environment = nullptr);
    ~ResourcePathNode() override;

    bool isScriptSaveNeeded() const override;
    void doLoad() override;
    void doUnload() override;
};

using ResourcePathNodeFactory = objectbase::ObjectFactory<ResourcePathNode, EnvPointer>;

} // namespace qz::engine::base::resourcebase
