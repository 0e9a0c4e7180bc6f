#include "qz/gamebase/ApplicationEnvironments.h"

#include "qz/ai/EnvPointer.h"
#include "qz/area/EnvPointer.h"
#include "qz/audio/EnvPointer.h"
#include "qz/collision/EnvPointer.h"
#include "qz/editor/EnvPointer.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/module/EnvPointer.h"
#include "qz/engine/state/EnvPointer.h"
#include "qz/filtering/EnvPointer.h"
#include "qz/gamebase/GameBaseApplicationModuleEnvPointer.h"
#include "qz/gamebase/PlatformModuleEnvPointer.h"
#include "qz/gamebase/state/EnvPointer.h"
#include "qz/gameplay/difficulty/EnvPointer.h"
#include "qz/gameplay/effect/EnvPointer.h"
#include "qz/gameplay/mission/EnvPointer.h"
#include "qz/gameplay/projectile/EnvPointer.h"
#include "qz/gameplay/tooltips/EnvPointer.h"
#include "qz/gui/EnvPointer.h"
#include "qz/input/EnvPointer.h"
#include "qz/locale/EnvPointer.h"
#include "qz/miscmodule/DebugStatsModuleEnvPointer.h"
#include "qz/miscmodule/ErrorModuleEnvPointer.h"
#include "qz/miscmodule/NetworkModuleEnvPointer.h"
#include "qz/miscmodule/ProfileModuleEnvPointer.h"
#include "qz/miscmodule/ProfilerModuleEnvPointer.h"
#include "qz/particles/EnvPointer.h"
#include "qz/pathfind/EnvPointer.h"
#include "qz/physics/EnvPointer.h"
#include "qz/propertyanimation/EnvPointer.h"
#include "qz/rendering/EnvPointer.h"
#include "qz/script/EnvPointer.h"

namespace qz::gamebase {

namespace base = qz::engine::base;
namespace module = qz::engine::module;

namespace {

template <typename Holder>
void destroyHolder(void* holder)
{
    delete static_cast<Holder*>(holder);
}

} // namespace

ApplicationEnvironments::ApplicationEnvironments(base::EnvContext& root, const Services& services)
    : m_root(root), m_services(services)
{
}

ApplicationEnvironments::~ApplicationEnvironments()
{
    removeStateEnv();
    removeEnv();
}

template <typename Holder, typename Record>
Holder* ApplicationEnvironments::install(const char* name, Record* record)
{
    // The top holder builds its table and owns the record from here on.
    auto* holder = new Holder(record, nullptr);
    m_installed.push_back(Installed{name, base::getEnvSlot<Holder>(), true, {holder, &destroyHolder<Holder>}});
    base::addEnvPointer(&m_root, name, holder);
    return holder;
}

template <typename Holder>
Holder* ApplicationEnvironments::installModuleLevel(const char* name)
{
    auto* record = new module::ModuleLevelEnv;
    record->parentEnvs = {getHolder<module::EnvPointer>()->getEnv(), getHolder<base::EnvPointer>()->getEnv()};
    return install<Holder>(name, record);
}

template <typename Holder>
Holder* ApplicationEnvironments::installResourceModuleLevel(const char* name)
{
    auto* record = new module::ResourceModuleLevelEnv;
    record->resourceManager = m_services.resourceManager;
    record->parentEnvs = {getHolder<module::EnvPointer>()->getEnv(),
                          getHolder<base::resourcebase::EnvPointer>()->getEnv(),
                          getHolder<base::EnvPointer>()->getEnv()};
    return install<Holder>(name, record);
}

void* ApplicationEnvironments::findHolder(std::uint32_t slot) const
{
    for (const Installed& installed : m_installed)
    {
        if (installed.slot == slot)
            return installed.holder.get();
    }
    return nullptr;
}

void ApplicationEnvironments::setupBaseEnv()
{
    if (getHolder<base::EnvPointer>() != nullptr)
        return;
    auto* record = new base::BaseEnv;
    record->objectManager = m_services.objectManager;
    record->identityManager = m_services.objectManager;
    record->luaState = m_services.luaState;
    install<base::EnvPointer>("qz::engine::base::EnvPointer", record);
}

void ApplicationEnvironments::setupEnv()
{
    if (m_envSetUp || getHolder<base::EnvPointer>() == nullptr)
        return;
    m_envSetUp = true;
    base::BaseEnv* baseEnv = getHolder<base::EnvPointer>()->getEnv();

    auto* resourceEnv = new base::resourcebase::ResourceEnv;
    resourceEnv->resourceManager = m_services.resourceManager;
    resourceEnv->parentEnvs = {baseEnv};
    install<base::resourcebase::EnvPointer>("qz::engine::base::resourcebase::EnvPointer", resourceEnv);

    auto* moduleEnv = new module::ModuleEnv;
    moduleEnv->parentEnvs = {baseEnv};
    install<module::EnvPointer>("qz::engine::module::EnvPointer", moduleEnv);

    auto* scriptEnv = new qz::script::ScriptEnv;
    scriptEnv->parentEnvs = {resourceEnv};
    install<qz::script::EnvPointer>("qz::script::EnvPointer", scriptEnv);

    installModuleLevel<qz::locale::EnvPointer>("qz::locale::EnvPointer");

    auto* filteringEnv = new qz::filtering::FilteringEnv;
    filteringEnv->parentEnvs = {resourceEnv};
    install<qz::filtering::EnvPointer>("qz::filtering::EnvPointer", filteringEnv);

    installResourceModuleLevel<qz::rendering::EnvPointer>("qz::rendering::EnvPointer");
    installResourceModuleLevel<qz::audio::EnvPointer>("qz::audio::EnvPointer");
    installModuleLevel<qz::input::EnvPointer>("qz::input::EnvPointer");
    installModuleLevel<qz::gui::EnvPointer>("qz::gui::EnvPointer");
    installResourceModuleLevel<qz::physics::EnvPointer>("qz::physics::EnvPointer");
    installModuleLevel<qz::area::EnvPointer>("qz::area::EnvPointer");
    installResourceModuleLevel<qz::particles::EnvPointer>("qz::particles::EnvPointer");
    installModuleLevel<qz::ai::EnvPointer>("qz::ai::EnvPointer");
    installModuleLevel<qz::pathfind::EnvPointer>("qz::pathfind::EnvPointer");
    installModuleLevel<qz::collision::EnvPointer>("qz::collision::EnvPointer");
    installModuleLevel<qz::gameplay::tooltips::EnvPointer>("qz::gameplay::tooltips::EnvPointer");
    installModuleLevel<qz::gameplay::difficulty::EnvPointer>("qz::gameplay::difficulty::EnvPointer");
    installModuleLevel<qz::gameplay::effect::EnvPointer>("qz::gameplay::effect::EnvPointer");
    installModuleLevel<qz::gameplay::mission::EnvPointer>("qz::gameplay::mission::EnvPointer");
    installModuleLevel<qz::gameplay::projectile::EnvPointer>("qz::gameplay::projectile::EnvPointer");
    installModuleLevel<qz::propertyanimation::EnvPointer>("qz::propertyanimation::EnvPointer");
    installModuleLevel<PlatformModuleEnvPointer>("qz::gamebase::PlatformModuleEnvPointer");
    installModuleLevel<GameBaseApplicationModuleEnvPointer>("qz::gamebase::GameBaseApplicationModuleEnvPointer");
    installModuleLevel<qz::miscmodule::NetworkModuleEnvPointer>("qz::miscmodule::NetworkModuleEnvPointer");
    installModuleLevel<qz::miscmodule::ProfileModuleEnvPointer>("qz::miscmodule::ProfileModuleEnvPointer");
    installModuleLevel<qz::miscmodule::DebugStatsModuleEnvPointer>("qz::miscmodule::DebugStatsModuleEnvPointer");
    installModuleLevel<qz::miscmodule::ErrorModuleEnvPointer>("qz::miscmodule::ErrorModuleEnvPointer");
    installModuleLevel<qz::miscmodule::ProfilerModuleEnvPointer>("qz::miscmodule::ProfilerModuleEnvPointer");
    installModuleLevel<qz::editor::EnvPointer>("qz::editor::EnvPointer");
}

void ApplicationEnvironments::createState(StateKind& kind, const char* name)
{
    kind.context.reset(m_root.createChild(name));
    auto* engineRecord = new qz::engine::state::StateEnv;
    engineRecord->stateContext = kind.context.get();
    engineRecord->logger = m_services.logger;
    engineRecord->luaState = m_services.luaState;
    engineRecord->applicationObjectManager = m_services.objectManager;
    auto* engineHolder = new qz::engine::state::EnvPointer(engineRecord, nullptr);
    kind.engineHolder = {engineHolder, &destroyHolder<qz::engine::state::EnvPointer>};
    base::addEnvPointer(kind.context.get(), "qz::engine::state::EnvPointer", engineHolder);

    auto* gameRecord = new state::GameBaseStateEnv;
    gameRecord->parentEnvs = {engineRecord};
    auto* gameHolder = new state::EnvPointer(gameRecord, nullptr);
    kind.gameHolder = {gameHolder, &destroyHolder<state::EnvPointer>};
    base::addEnvPointer(kind.context.get(), "qz::gamebase::state::EnvPointer", gameHolder);
}

void ApplicationEnvironments::createStates()
{
    if (m_gameState.context != nullptr || m_editorState.context != nullptr)
        return;
    createState(m_gameState, "GameState");
    createState(m_editorState, "EditorState");
}

void ApplicationEnvironments::removeState(StateKind& kind)
{
    if (kind.context == nullptr)
        return;
    base::removeEnvPointer(kind.context.get(), "qz::gamebase::state::EnvPointer");
    base::removeEnvPointer(kind.context.get(), "qz::engine::state::EnvPointer");
    kind.context.reset();
    kind.gameHolder.reset();
    kind.engineHolder.reset();
}

void ApplicationEnvironments::removeStateEnv()
{
    removeState(m_editorState);
    removeState(m_gameState);
}

void ApplicationEnvironments::removeEnv()
{
    for (auto installed = m_installed.rbegin(); installed != m_installed.rend(); ++installed)
    {
        if (!installed->named)
            continue;
        base::removeEnvPointer(&m_root, installed->name);
        installed->named = false;
    }
}

} // namespace qz::gamebase
