#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/module/EnvPointer.h"
#include "qz/physics/EnvPointer.h"
#include "qz/physics/PhysicsModule.h"
#include "qz/physics/PhysicsResourceHooks.h"
#include "qz/script/LuaState.h"
#include "qz/sys/ILogger.h"

#include "../script/LuaTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace qz::physics::test {

/// A log that keeps every message with its level ("error PhysicsModule - text").
class LevelLogger : public qz::sys::ILogger
{
public:
    void debug(const char* s, const char* t1, const char* t2, const char* t3, const char* t4,
               const char* t5) override
    {
        keep("debug", s, t1, t2, t3, t4, t5);
    }
    void info(const char* s, const char* t1, const char* t2, const char* t3, const char* t4,
              const char* t5) override
    {
        keep("info", s, t1, t2, t3, t4, t5);
    }
    void warning(const char* s, const char* t1, const char* t2, const char* t3, const char* t4,
                 const char* t5) override
    {
        keep("warning", s, t1, t2, t3, t4, t5);
    }
    void error(const char* s, const char* t1, const char* t2, const char* t3, const char* t4,
               const char* t5) override
    {
        keep("error", s, t1, t2, t3, t4, t5);
    }
    void debugText(const char*, const char*) override {}
    void setLogLevel(int) override {}
    void setListenerLogLevel(int) override {}
    void setListener(qz::sys::ILoggerListener*) override {}
    void deliverQueuedMessages() override {}

    std::vector<std::string> lines;

private:
    void keep(const char* level, const char* source, const char* t1, const char* t2, const char* t3,
              const char* t4, const char* t5)
    {
        std::string line = std::string(level) + " " + (source != nullptr ? source : "") + " - ";
        for (const char* part : {t1, t2, t3, t4, t5})
        {
            if (part != nullptr)
                line += part;
        }
        lines.push_back(line);
    }
};

/// A copy of the bundled physics start-up script.
extern const char* const INIT_SCRIPT_COPY;

/// An application-level object manager with a resource manager and the physics environment
/// wired as start-up wires them, over the test classes' Lua state read through a file
/// source that holds the start-up script (unless told otherwise).
class PhysicsModuleWorld
{
public:
    explicit PhysicsModuleWorld(bool withInitScript = true);
    ~PhysicsModuleWorld();

    PhysicsModuleWorld(const PhysicsModuleWorld&) = delete;
    PhysicsModuleWorld& operator=(const PhysicsModuleWorld&) = delete;

    PhysicsModule* createModule();
    /// A new resource of the class through the object manager.
    qz::engine::base::resourcebase::ResourceBase* createResource(std::uint32_t classId);
    lua_State* lua() const { return state->getLuaState(); }

    qz::script::test::MapFileSource files;
    std::unique_ptr<qz::script::LuaState> state;
    qz::script::test::RecordingLogger scriptLog;
    LevelLogger logger;
    qz::engine::base::GUIDGenerator generator{&logger};
    qz::engine::base::handle::UHTables handles{nullptr, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    qz::engine::base::objectbase::ObjectManager manager{
        nullptr, &handles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    qz::engine::base::resourcebase::ResourceManager resourceManager{&manager};
    qz::engine::base::BaseEnv baseEnv;
    qz::engine::base::resourcebase::ResourceEnv resourceEnv;
    qz::engine::module::ModuleEnv moduleEnv;
    std::unique_ptr<EnvPointer> environment;
    std::vector<std::unique_ptr<qz::engine::base::objectbase::IObjectFactory>> factories;
};

/// Stand-ins of the collision resource classes, with their class ids: they register with
/// the environment's module as the real ones do and record what the module asks of them.
class TestPhysicsResource : public qz::engine::base::resourcebase::ResourceBase, public IPhysicsResourceHooks
{
    QZ_OBJECT(TestPhysicsResource, qz::engine::base::resourcebase::ResourceBase)

public:
    explicit TestPhysicsResource(qz::engine::base::EnvHolderBase* environment = nullptr);
    ~TestPhysicsResource() override;

    /// What the module did to a resource, kept outside it so that it outlives the resource.
    struct Record
    {
        int releases = 0;
        int referencesAtRelease = -1;
        int meshLoads = 0;
        int deletions = 0;
    };

    /// Called by the most derived constructor, once the class is known.
    void registerWithModule();

    void doLoad() override {}
    void doUnload() override { onUnloaded(); }
    void release() override;
    bool createPhysicsMesh(qz::platform::phys::Sdk&, qz::platform::phys::ByteInput&) override;
    void releasePhysicsMesh() override { ++meshReleases; }
    void loadCompoundParts() override { ++partLoads; }
    CompoundMeshData* takeCompoundPartData() override;

    Record* record = nullptr;
    /// What createPhysicsMesh answers.
    bool meshLoadSucceeds = true;
    int meshReleases = 0;
    int partLoads = 0;
    /// Part data handed over at the next unload (owned until then).
    CompoundMeshData* partData = nullptr;
};

class TestStaticMeshResource : public TestPhysicsResource
{
    QZ_OBJECT(TestStaticMeshResource, TestPhysicsResource)

public:
    explicit TestStaticMeshResource(qz::engine::base::EnvHolderBase* environment = nullptr) : TestPhysicsResource(environment)
    {
        registerWithModule();
    }
};

class TestCompoundMeshResource : public TestPhysicsResource
{
    QZ_OBJECT(TestCompoundMeshResource, TestPhysicsResource)

public:
    explicit TestCompoundMeshResource(qz::engine::base::EnvHolderBase* environment = nullptr) : TestPhysicsResource(environment)
    {
        registerWithModule();
    }
};

class TestRagdollConfigResource : public TestPhysicsResource
{
    QZ_OBJECT(TestRagdollConfigResource, TestPhysicsResource)

public:
    explicit TestRagdollConfigResource(qz::engine::base::EnvHolderBase* environment = nullptr) : TestPhysicsResource(environment)
    {
        registerWithModule();
    }
};

/// Part data that counts its deletions.
class CountedPartData : public CompoundMeshData
{
public:
    explicit CountedPartData(int& deletions) : m_deletions(deletions) {}
    ~CountedPartData() override { ++m_deletions; }

private:
    int& m_deletions;
};

} // namespace qz::physics::test
