#include "qz/engine/base/resourcebase/ResourceRoot.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"

namespace qz::engine::base::resourcebase {

ResourceRoot::ResourceRoot(EnvHolderBase* environment) : ResourceBase(environment) {}

bool ResourceRoot::isScriptSaveNeeded() const
{
    return false;
}

void ResourceRoot::doLoad() {}

void ResourceRoot::doUnload() {}

bool ResourceRoot::shouldWriteProperty(const streambase::ObjectOutputStream& /*out*/,
                                       const ObjectProperty& /*property*/) const
{
    return false;
}

QZ_REFLECT(ResourceRoot, "RRoo", 1, "engine.base.resourcebase", "") {}
QZ_FACTORY(ResourceRoot, EnvPointer, "qz::engine::base::resourcebase::EnvPointer", 1);

} // namespace qz::engine::base::resourcebase
