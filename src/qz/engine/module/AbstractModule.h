#pragma once

#include "qz/engine/module/AbstractModuleTreeObject.h"

#include <cstdint>

namespace qz::engine::module {

/// The base of every module: an engine subsystem that lives for the whole run, a child of
/// the module root. The root starts the modules, tells them once all have started, updates
/// them every frame and stops them at shut-down.
class AbstractModule : public AbstractModuleTreeObject
{
    QZ_OBJECT(AbstractModule, AbstractModuleTreeObject)

public:
    explicit AbstractModule(qz::engine::base::EnvHolderBase* environment = nullptr);
    ~AbstractModule() override;

    /// Empty here; called on every started module once all modules have started.
    virtual void onModulesStarted();
    /// 0 here; modules that serve scenes answer 1.
    virtual std::int32_t getModuleCode() const;
};

} // namespace qz::engine::module
