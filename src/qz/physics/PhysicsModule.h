#pragma once

#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/math/Vec3.h"
#include "qz/physics/CollisionGroups.h"
#include "qz/physics/EnvPointer.h"

#include <cstdint>
#include <memory>

struct lua_State;

namespace qz::platform::phys {
class Sdk;
}

namespace qz::sys {
class ILogger;
}

namespace qz::task {
class Scheduler;
}

namespace qz::engine::base::resourcebase {
class ResourceBase;
}

namespace qz::physics {

class CompoundMeshData;
class PhysicsCpuDispatcher;
class PhysicsModuleLogger;

/// The engine module that owns the physics library for the whole run: the physics object
/// with its cooker, the dispatcher that runs the simulation's tasks on the engine scheduler,
/// the log of the library's reports, the loading and releasing of cooked collision meshes,
/// the collision-group tables and the module's script functions. One physics scene is made
/// for every engine scene. Main thread only, except the reports, which any thread may make.
class PhysicsModule : public qz::engine::module::AbstractModule
{
    QZ_OBJECT(PhysicsModule, qz::engine::module::AbstractModule)

public:
    /// The module's bookkeeping and the library's objects.
    class Impl;

    static constexpr const char* INIT_SCRIPT = "data/script/physics/init.lua";

    /// Registers the collision file extensions with the environment's resource manager and
    /// enters the module as its environment's module (when none is entered).
    explicit PhysicsModule(EnvPointer* environment = nullptr);
    ~PhysicsModule() override;

    /// The scheduler whose normal group runs the simulation (null: steps run inline) and
    /// the log the library's reports go to; both are set before start and not owned.
    void setTaskScheduler(qz::task::Scheduler* scheduler);
    void setLogger(qz::sys::ILogger* logger);

    /// Makes the dispatcher and the physics object, gives the Lua state the module's
    /// functions and runs the physics start-up script; the functions and the script also
    /// when the physics object could not be made. True when both the object and the script
    /// are there.
    bool start() override;
    /// Drops the load queues' references without loading, releases what the release
    /// queues hold, deletes the collision resources still alive, then the physics object.
    void stop() override;
    /// Nothing per frame.
    void update(float seconds) override;
    std::int32_t getModuleCode() const override { return 1; }
    std::uint32_t getSceneClassId() const override;

    /// Release processing, then the loads waiting in the queues.
    void processResourceQueues();
    /// Deletes the part data, releases the meshes and takes the compound part data that the
    /// release queues hold.
    void processReleaseQueues();

    const qz::math::Vec3<float>& getGravity() const { return m_gravity; }
    void setGravity(const qz::math::Vec3<float>& gravity) { m_gravity = gravity; }

    /// Null before start and after stop, and when the library could not start.
    qz::platform::phys::Sdk* getPhysics() const;
    PhysicsCpuDispatcher* getCpuDispatcher() const;
    PhysicsModuleLogger& getErrorLogger() const;
    /// Reports made meanwhile are queued; clearing writes them out (errors first).
    void setErrorReportsDeferred(bool deferred);

    CollisionGroupTables& getGroupTables();
    const CollisionGroupTables& getGroupTables() const;
    std::uint32_t getGroupCollisionMask(std::uint32_t group) const;

    // The resource queues; each load queue holds a reference until the load was tried.
    void queueCompoundMeshLoad(qz::engine::base::resourcebase::ResourceBase* resource);
    void queueConvexMeshLoad(qz::engine::base::resourcebase::ResourceBase* resource);
    void queueStaticMeshLoad(qz::engine::base::resourcebase::ResourceBase* resource);
    /// Owned from here on.
    void queueCompoundMeshDataDelete(CompoundMeshData* data);
    void queueCompoundMeshUnload(qz::engine::base::resourcebase::ResourceBase* resource);
    void queueConvexMeshRelease(qz::engine::base::resourcebase::ResourceBase* resource);
    void queueStaticMeshRelease(qz::engine::base::resourcebase::ResourceBase* resource);

    /// Lists a static mesh, convex mesh, compound mesh or ragdoll config resource among
    /// the live ones of its kind; any other resource is ignored.
    void registerPhysicsResource(qz::engine::base::resourcebase::ResourceBase* resource);
    /// Takes the resource off the list that holds it, unless the module is stopping.
    void unregisterPhysicsResource(qz::engine::base::resourcebase::ResourceBase* resource);
    /// The number of live resources of the class (one of the four kinds).
    std::uint32_t getRegisteredResourceCount(std::uint32_t classId) const;

    /// Makes the loaded, empty null resource of each collision resource class and enters it
    /// as its class's default resource.
    void createNullResources();

    /// The physics module entered in the environment of table, or null.
    static PhysicsModule* findInEnvironment(const qz::engine::base::EnvTable* table);

    // The script functions of the class.
    /// "setGroupCollisions"(module, CollisionGroup, table).
    static int setGroupCollisionsForLua(lua_State* L);
    /// "setGroupContactReports"(module, CollisionGroup, table).
    static int setGroupContactReportsForLua(lua_State* L);
    /// "setMass"(table): the mass of one mass class.
    static int setMassForLua(lua_State* L);

private:
    qz::math::Vec3<float> m_gravity{0.0f, 0.0f, 0.0f};
    std::unique_ptr<Impl> m_impl;
};

/// Makes PhysicsModule objects ("Phys") for the application.
using PhysicsModuleFactory = qz::engine::base::objectbase::ObjectFactory<PhysicsModule, EnvPointer>;

} // namespace qz::physics
