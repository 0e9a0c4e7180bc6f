#pragma once

#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/script/EnvPointer.h"

#include <cstdint>

namespace qz::script {

/// A Lua source file of the data in the resource tree. It has nothing to load (the Lua
/// state reads scripts in their compiled form on demand): it exists so that the resource
/// tree knows the scripts, the script module can delete them at shut-down and the offline
/// processing can compile them.
class ScriptResource : public qz::engine::base::resourcebase::ResourceBase
{
    QZ_OBJECT(ScriptResource, qz::engine::base::resourcebase::ResourceBase)

public:
    static constexpr std::int32_t STATISTICS_CATEGORY = 15;

    /// Tracked by the environment's script module from here on.
    explicit ScriptResource(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Leaves the script module's list (unless the module is deleting its resources) and
    /// unloads.
    ~ScriptResource() override;

    /// Loaded at once.
    void doLoad() override;
    void doUnload() override;
    /// Script resources have no settings script.
    bool isScriptSaveNeeded() const override;
    bool hasResourceScript() const override;
};

/// Makes ScriptResource objects ("ScrR") for the application.
using ScriptResourceFactory = qz::engine::base::objectbase::ObjectFactory<ScriptResource, EnvPointer>;

} // namespace qz::script
