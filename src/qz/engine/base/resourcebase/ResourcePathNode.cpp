#include "qz/engine/base/resourcebase/ResourcePathNode.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::resourcebase {

ResourcePathNode::ResourcePathNode(EnvHolderBase* environment) : ResourceBase(environment)
{
    setStatisticsCategory(STATISTICS_CATEGORY);
}

ResourcePathNode::~ResourcePathNode()
{
    // The base destructor can no longer reach this class's unload step.
    unload();
}

bool ResourcePathNode::isScriptSaveNeeded() const
{
    return false;
}

void ResourcePathNode::doLoad()
{
    onLoaded();
}

void ResourcePathNode::doUnload()
{
    onUnloaded();
}

QZ_REFLECT(ResourcePathNode, "RePN", 1, "engine.base.resourcebase", "EditorHint_Icon_Folder") {}
QZ_FACTORY(ResourcePathNode, EnvPointer, "qz::engine::base::resourcebase::EnvPointer", 1);

} // namespace qz::engine::base::resourcebase
