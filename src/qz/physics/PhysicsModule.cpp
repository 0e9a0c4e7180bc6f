#include "qz/physics/PhysicsModule.h"

#include "platform/phys/Sdk.h"
#include "qz/container/Vector.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/util/ScriptUtils.h"
#include "qz/gameplay/CollisionBitSet.h"
#include "qz/physics/InputStream.h"
#include "qz/physics/PhysicsCpuDispatcher.h"
#include "qz/physics/PhysicsModuleLogger.h"
#include "qz/physics/PhysicsResourceHooks.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"
#include "qz/sys/ILogger.h"

#include <lua.hpp>

#include <string>
#include <utility>

namespace qz::physics {

namespace resourcebase = qz::engine::base::resourcebase;
using qz::engine::base::objectbase::makeClassId;
using resourcebase::ResourceBase;

namespace {

constexpr const char* SOURCE = "PhysicsModule";

constexpr std::uint32_t STATIC_MESH_CLASS = makeClassId("SMRe");
constexpr std::uint32_t CONVEX_MESH_CLASS = makeClassId("CxMR");
constexpr std::uint32_t COMPOUND_MESH_CLASS = makeClassId("CCMR");
constexpr std::uint32_t RAGDOLL_CONFIG_CLASS = makeClassId("RaRs");
constexpr std::uint32_t SCENE_CLASS = makeClassId("PhyS");

/// Tree-node flag of the null resources.
constexpr std::uint32_t NULL_RESOURCE_NODE_FLAG = 0x80;

IPhysicsResourceHooks* hooksOf(ResourceBase* resource)
{
    return dynamic_cast<IPhysicsResourceHooks*>(resource);
}

qz::engine::module::ResourceModuleLevelEnv* findPhysicsEnv(const qz::engine::base::EnvTable* table)
{
    if (table == nullptr || !qz::engine::base::hasEnvPointer<EnvPointer>(*table))
        return nullptr;
    return qz::engine::base::getEnvPointer<EnvPointer>(*table)->getEnv();
}

resourcebase::ResourceManager* resourceManagerOf(const qz::engine::base::EnvTable* table)
{
    resourcebase::ResourceEnv* env = resourcebase::findResourceEnv(table);
    return env != nullptr ? env->resourceManager : nullptr;
}

/// The messages of one mesh kind's load queue.
struct MeshLoadTexts
{
    const char* openFailed;
    const char* loadFailed;
};

constexpr MeshLoadTexts CONVEX_TEXTS{"Failed to open convex mesh file (", "Failed to load convex mesh ("};
constexpr MeshLoadTexts STATIC_TEXTS{"Failed to open static mesh file (", "Failed to load static mesh ("};

} // namespace

class PhysicsModule::Impl
{
public:
    using ResourceList = qz::container::Vector<ResourceBase*>;

    explicit Impl(qz::engine::base::EnvTable* environment) : m_environment(environment)
    {
        if (resourcebase::ResourceManager* manager = resourceManagerOf(environment))
        {
            const std::pair<const char*, std::uint32_t> extensions[] = {
                {"smcook", STATIC_MESH_CLASS}, {"cmcook", CONVEX_MESH_CLASS}, {"ccmcook", COMPOUND_MESH_CLASS}};
            for (const auto& [extension, classId] : extensions)
            {
                manager->addResourceExtension(extension, classId);
                manager->addResourceClassId(classId);
            }
            manager->addResourceExtension("ragd", RAGDOLL_CONFIG_CLASS);
        }
    }

    ~Impl()
    {
        for (CompoundMeshData* data : m_compoundDataDeleteQueue)
            delete data;
        if (m_physics != nullptr)
            m_physics->release();
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool createPhysics(qz::task::Scheduler* scheduler)
    {
        if (m_dispatcher == nullptr)
            m_dispatcher = std::make_unique<PhysicsCpuDispatcher>(scheduler);
        if (m_physics == nullptr)
            m_physics = qz::platform::phys::Sdk::create(&m_errorLogger, m_dispatcher.get());
        return m_physics != nullptr;
    }

    void processReleaseQueues()
    {
        for (CompoundMeshData* data : m_compoundDataDeleteQueue)
            delete data;
        m_compoundDataDeleteQueue.clear();
        releaseMeshes(m_staticMeshReleaseQueue);
        // The part data taken now is deleted at the next pass, not this one: a scene step
        // between the two may still use it.
        for (ResourceBase* resource : m_compoundUnloadQueue)
        {
            if (IPhysicsResourceHooks* hooks = hooksOf(resource))
            {
                if (CompoundMeshData* data = hooks->takeCompoundPartData())
                    m_compoundDataDeleteQueue.pushBack(data);
            }
        }
        m_compoundUnloadQueue.clear();
        releaseMeshes(m_convexMeshReleaseQueue);
    }

    void processLoadQueues()
    {
        processReleaseQueues();
        ResourceList compounds = takeQueue(m_compoundLoadQueue);
        for (ResourceBase* resource : compounds)
        {
            if (IPhysicsResourceHooks* hooks = hooksOf(resource))
                hooks->loadCompoundParts();
            resource->release();
        }
        loadMeshes(takeQueue(m_convexLoadQueue), CONVEX_TEXTS);
        loadMeshes(takeQueue(m_staticLoadQueue), STATIC_TEXTS);
    }

    void stop(resourcebase::ResourceManager* manager)
    {
        m_shuttingDown = true;
        for (ResourceList* queue : {&m_compoundLoadQueue, &m_convexLoadQueue, &m_staticLoadQueue})
        {
            for (ResourceBase* resource : takeQueue(*queue))
                resource->release();
        }
        releaseMeshes(m_staticMeshReleaseQueue);
        for (ResourceBase* resource : m_compoundUnloadQueue)
        {
            if (IPhysicsResourceHooks* hooks = hooksOf(resource))
            {
                if (CompoundMeshData* data = hooks->takeCompoundPartData())
                    m_compoundDataDeleteQueue.pushBack(data);
            }
        }
        m_compoundUnloadQueue.clear();
        releaseMeshes(m_convexMeshReleaseQueue);
        for (CompoundMeshData* data : m_compoundDataDeleteQueue)
            delete data;
        m_compoundDataDeleteQueue.clear();

        for (ResourceList* registry : {&m_compounds, &m_convexMeshes, &m_staticMeshes, &m_ragdollConfigs})
        {
            for (ResourceBase* resource : takeQueue(*registry))
            {
                if (manager != nullptr)
                    manager->deleteResource(resource);
            }
        }
        if (m_physics != nullptr)
            m_physics->release();
        m_physics = nullptr;
        m_shuttingDown = false;
    }

    ResourceList* registryOf(ResourceBase* resource)
    {
        const auto* objectClass = resource->getObjectClass();
        if (objectClass->isOfClassId(STATIC_MESH_CLASS))
            return &m_staticMeshes;
        if (objectClass->isOfClassId(CONVEX_MESH_CLASS))
            return &m_convexMeshes;
        if (objectClass->isOfClassId(COMPOUND_MESH_CLASS))
            return &m_compounds;
        if (objectClass->isOfClassId(RAGDOLL_CONFIG_CLASS))
            return &m_ragdollConfigs;
        return nullptr;
    }

    std::uint32_t registryCount(std::uint32_t classId) const
    {
        switch (classId)
        {
        case STATIC_MESH_CLASS: return m_staticMeshes.size();
        case CONVEX_MESH_CLASS: return m_convexMeshes.size();
        case COMPOUND_MESH_CLASS: return m_compounds.size();
        case RAGDOLL_CONFIG_CLASS: return m_ragdollConfigs.size();
        default: return 0;
        }
    }

    static void queueReferenced(ResourceList& queue, ResourceBase* resource)
    {
        if (resource == nullptr)
            return;
        resource->addReference();
        queue.pushBack(resource);
    }

    qz::engine::base::EnvTable* m_environment;
    qz::sys::ILogger* m_logger = nullptr;
    qz::task::Scheduler* m_scheduler = nullptr;
    PhysicsModuleLogger m_errorLogger;
    std::unique_ptr<PhysicsCpuDispatcher> m_dispatcher;
    qz::platform::phys::Sdk* m_physics = nullptr;
    ResourceList m_compoundLoadQueue;
    ResourceList m_convexLoadQueue;
    ResourceList m_staticLoadQueue;
    ResourceList m_compounds;
    ResourceList m_convexMeshes;
    ResourceList m_staticMeshes;
    ResourceList m_ragdollConfigs;
    qz::container::Vector<CompoundMeshData*> m_compoundDataDeleteQueue;
    ResourceList m_compoundUnloadQueue;
    ResourceList m_convexMeshReleaseQueue;
    ResourceList m_staticMeshReleaseQueue;
    CollisionGroupTables m_tables;
    bool m_shuttingDown = false;

private:
    /// Empties the queue and answers what it held, so that work done for its entries may
    /// queue more without changing the list being walked.
    static ResourceList takeQueue(ResourceList& queue)
    {
        ResourceList taken;
        std::swap(taken, queue);
        return taken;
    }

    static void releaseMeshes(ResourceList& queue)
    {
        for (ResourceBase* resource : queue)
        {
            if (IPhysicsResourceHooks* hooks = hooksOf(resource))
                hooks->releasePhysicsMesh();
        }
        queue.clear();
    }

    void loadMeshes(const ResourceList& queue, const MeshLoadTexts& texts)
    {
        for (ResourceBase* resource : queue)
        {
            IPhysicsResourceHooks* hooks = hooksOf(resource);
            InputStream stream(resource->getFileName().getChars());
            const char* failure = nullptr;
            if (stream.getSize() == 0)
                failure = texts.openFailed;
            else if (hooks == nullptr || m_physics == nullptr || !hooks->createPhysicsMesh(*m_physics, stream))
                failure = texts.loadFailed;
            if (failure == nullptr)
                resource->onLoaded();
            else
            {
                if (m_logger != nullptr)
                    m_logger->warning(SOURCE, failure, resource->getFileName().getChars(), ")");
                if (resource->getLoadState() == ResourceBase::LOAD_STATE_LOADING)
                    resource->onUnloaded();
            }
            resource->release();
        }
    }
};

PhysicsModule::PhysicsModule(EnvPointer* environment)
    : AbstractModule(environment), m_impl(std::make_unique<Impl>(getEnvironment()))
{
    if (auto* env = findPhysicsEnv(getEnvironment()); env != nullptr && env->module == nullptr)
        env->module = this;
}

PhysicsModule::~PhysicsModule()
{
    m_impl.reset();
    if (auto* env = findPhysicsEnv(getEnvironment()); env != nullptr && env->module == this)
        env->module = nullptr;
}

void PhysicsModule::setTaskScheduler(qz::task::Scheduler* scheduler)
{
    m_impl->m_scheduler = scheduler;
}

void PhysicsModule::setLogger(qz::sys::ILogger* logger)
{
    m_impl->m_logger = logger;
    m_impl->m_errorLogger.setLogger(logger);
}

bool PhysicsModule::start()
{
    if (m_impl->m_logger == nullptr)
    {
        if (auto* manager = getObjectManager())
            setLogger(manager->getLogger());
    }
    AbstractModule::start();
    const bool created = m_impl->createPhysics(m_impl->m_scheduler);
    if (!created && m_impl->m_logger != nullptr)
        m_impl->m_logger->error(SOURCE, "physx::PxCreateFoundation failed");

    bool scriptRan = false;
    qz::script::LuaState* state = getLuaState();
    if (lua_State* L = state != nullptr ? state->getLuaState() : nullptr)
    {
        qz::engine::base::EnumType<qz::engine::component::AbstractPhysicsComponent::CollisionGroup>::registerToLua(L);
        qz::gameplay::registerCollisionLua(L);
        // The start-up script reaches the module by its global name.
        pushNode(L, this);
        lua_setglobal(L, getOptionsName().c_str());
        scriptRan = qz::engine::util::runScriptFile(state, INIT_SCRIPT);
    }
    return created && scriptRan;
}

void PhysicsModule::stop()
{
    m_impl->stop(resourceManagerOf(getEnvironment()));
    AbstractModule::stop();
}

void PhysicsModule::update(float /*seconds*/) {}

std::uint32_t PhysicsModule::getSceneClassId() const
{
    return SCENE_CLASS;
}

void PhysicsModule::processResourceQueues()
{
    m_impl->processLoadQueues();
}

void PhysicsModule::processReleaseQueues()
{
    m_impl->processReleaseQueues();
}

qz::platform::phys::Sdk* PhysicsModule::getPhysics() const
{
    return m_impl->m_physics;
}

PhysicsCpuDispatcher* PhysicsModule::getCpuDispatcher() const
{
    return m_impl->m_dispatcher.get();
}

PhysicsModuleLogger& PhysicsModule::getErrorLogger() const
{
    return m_impl->m_errorLogger;
}

void PhysicsModule::setErrorReportsDeferred(bool deferred)
{
    m_impl->m_errorLogger.setDeferred(deferred);
}

CollisionGroupTables& PhysicsModule::getGroupTables()
{
    return m_impl->m_tables;
}

const CollisionGroupTables& PhysicsModule::getGroupTables() const
{
    return m_impl->m_tables;
}

std::uint32_t PhysicsModule::getGroupCollisionMask(std::uint32_t group) const
{
    return m_impl->m_tables.getGroupCollisionMask(group);
}

void PhysicsModule::queueCompoundMeshLoad(ResourceBase* resource)
{
    Impl::queueReferenced(m_impl->m_compoundLoadQueue, resource);
}

void PhysicsModule::queueConvexMeshLoad(ResourceBase* resource)
{
    Impl::queueReferenced(m_impl->m_convexLoadQueue, resource);
}

void PhysicsModule::queueStaticMeshLoad(ResourceBase* resource)
{
    Impl::queueReferenced(m_impl->m_staticLoadQueue, resource);
}

void PhysicsModule::queueCompoundMeshDataDelete(CompoundMeshData* data)
{
    if (data != nullptr)
        m_impl->m_compoundDataDeleteQueue.pushBack(data);
}

void PhysicsModule::queueCompoundMeshUnload(ResourceBase* resource)
{
    if (resource != nullptr)
        m_impl->m_compoundUnloadQueue.pushBack(resource);
}

void PhysicsModule::queueConvexMeshRelease(ResourceBase* resource)
{
    if (resource != nullptr)
        m_impl->m_convexMeshReleaseQueue.pushBack(resource);
}

void PhysicsModule::queueStaticMeshRelease(ResourceBase* resource)
{
    if (resource != nullptr)
        m_impl->m_staticMeshReleaseQueue.pushBack(resource);
}

void PhysicsModule::registerPhysicsResource(ResourceBase* resource)
{
    if (resource == nullptr)
        return;
    if (Impl::ResourceList* registry = m_impl->registryOf(resource))
        registry->pushBack(resource);
}

void PhysicsModule::unregisterPhysicsResource(ResourceBase* resource)
{
    if (resource == nullptr || m_impl->m_shuttingDown)
        return;
    // Looked for in every list: destructors call this when the object no longer answers
    // with its own class.
    for (Impl::ResourceList* registry : {&m_impl->m_staticMeshes, &m_impl->m_convexMeshes, &m_impl->m_compounds,
                                         &m_impl->m_ragdollConfigs})
    {
        if (registry->remove(resource))
            return;
    }
}

std::uint32_t PhysicsModule::getRegisteredResourceCount(std::uint32_t classId) const
{
    return m_impl->registryCount(classId);
}

void PhysicsModule::createNullResources()
{
    resourcebase::ResourceManager* manager = resourceManagerOf(getEnvironment());
    if (manager == nullptr)
        return;
    const std::pair<std::uint32_t, const char*> nulls[] = {{STATIC_MESH_CLASS, "data/null/null.smcook"},
                                                           {CONVEX_MESH_CLASS, "data/null/null.cmcook"},
                                                           {COMPOUND_MESH_CLASS, "data/null/null.ccmcook"},
                                                           {RAGDOLL_CONFIG_CLASS, "data/null/null.ragd"}};
    for (const auto& [classId, fileName] : nulls)
    {
        ResourceBase* resource = manager->createNewResource(classId, qz::string::DynamicString(fileName), false);
        if (resource == nullptr)
            continue;
        resource->setFlags(resource->getFlags() | NULL_RESOURCE_NODE_FLAG);
        // Loaded without data: users of the class see no mesh rather than nothing.
        resource->onLoaded();
        resource->clearResourceFlags(ResourceBase::RESOURCE_UNLOAD_WHEN_UNREFERENCED);
        manager->setDefaultResource(classId, resource);
    }
}

PhysicsModule* PhysicsModule::findInEnvironment(const qz::engine::base::EnvTable* table)
{
    auto* env = findPhysicsEnv(table);
    return env != nullptr ? dynamic_cast<PhysicsModule*>(env->module) : nullptr;
}

QZ_REFLECT(PhysicsModule, "Phys", 1, "physics", "")
{
    using M = PhysicsModule;
    r.property("Gravity", &M::getGravity, &M::setGravity, qz::math::Vec3<float>(0.0f, 0.0f, 0.0f));
    if (lua_State* L = r.getLuaState())
    {
        qz::engine::base::EnumType<qz::engine::component::AbstractPhysicsComponent::CollisionGroup>::registerToLua(L);
        const std::pair<const char*, qz::script::LuaCFunction> functions[] = {
            {"setGroupCollisions", &M::setGroupCollisionsForLua},
            {"setGroupContactReports", &M::setGroupContactReportsForLua},
            {"setMass", &M::setMassForLua},
        };
        for (const auto& [name, function] : functions)
            qz::script::registerClassFunction(L, name, nullptr, 0, function, M::getScriptClass());
    }
}

QZ_FACTORY(PhysicsModule, EnvPointer, "qz::physics::EnvPointer", 1);

} // namespace qz::physics
