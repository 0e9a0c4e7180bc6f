#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/IInstanceNetSyncer.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/InstanceDiffList.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/ChangedNodeList.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/string/DynamicString.h"

#include "../../script/LuaTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace qz::engine::base::test {

/// An instance with a "Name" property, as entities have.
class TestNamedInstance : public InstanceBase
{
    QZ_OBJECT(TestNamedInstance, InstanceBase)

public:
    using InstanceBase::InstanceBase;

    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }
    qz::string::DynamicString getNameValue() const { return m_name; }
    void setNameValue(const qz::string::DynamicString& name) { setName(name); }
    /// Starts and stops, for tests that count them.
    bool start() override
    {
        ++starts;
        return InstanceBase::start();
    }
    void stop() override
    {
        ++stops;
        if (onStop)
            onStop(this);
        InstanceBase::stop();
    }

    int starts = 0;
    int stops = 0;
    void (*onStop)(TestNamedInstance* self) = nullptr;

private:
    qz::string::DynamicString m_name;
};

/// An instance with values a type can hold.
class TestValueInstance : public TestNamedInstance
{
    QZ_OBJECT(TestValueInstance, TestNamedInstance)

public:
    using TestNamedInstance::TestNamedInstance;

    float getHealth() const { return health; }
    void setHealth(float value) { health = value; }
    qz::string::DynamicString getLabel() const { return label; }
    void setLabel(const qz::string::DynamicString& value) { label = value; }

    float health = 100.0f;
    qz::string::DynamicString label;
};

/// Components of two families, and one of each family's derived class.
class TestComponentA : public ComponentBase
{
    QZ_OBJECT(TestComponentA, ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

class TestComponentADerived : public TestComponentA
{
    QZ_OBJECT(TestComponentADerived, TestComponentA)

public:
    using TestComponentA::TestComponentA;
};

class TestComponentB : public ComponentBase
{
    QZ_OBJECT(TestComponentB, ComponentBase)

public:
    using ComponentBase::ComponentBase;
};

/// Needs a TestComponentA (required) and a TestComponentB (optional); can be made to fail
/// its start or to delete a sibling while starting.
class TestDependentComponent : public ComponentBase
{
    QZ_OBJECT(TestDependentComponent, ComponentBase)

public:
    explicit TestDependentComponent(EnvHolderBase* environment = nullptr);

    void onSiblingAttached(ComponentBase* sibling) override;
    bool start() override;

    TestComponentA* a = nullptr;
    TestComponentB* b = nullptr;
    bool failStart = false;
    ComponentBase* deleteOnStart = nullptr;
};

/// A net syncer that records what it was asked.
class RecordingNetSyncer : public IInstanceNetSyncer
{
public:
    bool hasLocalMaster() const override { return false; }
    bool getMasterWeak() const override { return weak; }
    void setMasterWeak(bool value) override { weak = value; }
    void prepareInstanceCreation() override { calls.push_back("prepareInstanceCreation"); }
    void setMasterToServer() override { calls.push_back("setMasterToServer"); }
    void setMasterToClient(std::int32_t client) override { calls.push_back("setMasterToClient " + std::to_string(client)); }
    void setMasterToLocal() override { calls.push_back("setMasterToLocal"); }
    void forceMasterToServer() override { calls.push_back("forceMasterToServer"); }
    void forceMasterToClient(std::int32_t client) override { calls.push_back("forceMasterToClient " + std::to_string(client)); }
    void forceMasterToLocal() override { calls.push_back("forceMasterToLocal"); }
    bool isReceivingState() const override { return false; }
    bool isRestoringState() const override { return false; }
    Master getMaster() const override { return master; }
    void setMaster(Master value) override { master = value; }
    void flush(bool force) override { calls.push_back(force ? "flush true" : "flush false"); }
    void syncInstanceCreation(InstanceBase*) override { calls.push_back("syncInstanceCreation"); }
    void syncInstanceDeletion(InstanceBase*) override { calls.push_back("syncInstanceDeletion"); }
    INetSyncMessage* createDeletionMessage(InstanceBase*) override { return nullptr; }
    qz::util::Signal0<void>& getSyncWrittenSignal() override { return written; }
    void setSyncFrequency(float) override {}
    float getSyncFrequency() const override { return 30.0f; }
    float getEffectiveSyncFrequency() const override { return 30.0f; }
    void resetSentState() override {}
    void onPropertySyncFlagsCleared(InstanceBase*) override { calls.push_back("onPropertySyncFlagsCleared"); }
    void clearPropertySyncFlags(InstanceBase*, const char*) override {}

    std::vector<std::string> calls;
    bool weak = false;
    Master master = MasterClient1;
    qz::util::Signal0<void> written;
};

/// An object manager with the instance environment a scene gives its instances: changed
/// nodes, a diff list, the registered Lua state, and factories for the test classes.
class InstanceTestWorld
{
public:
    InstanceTestWorld();
    ~InstanceTestWorld();

    InstanceTestWorld(const InstanceTestWorld&) = delete;
    InstanceTestWorld& operator=(const InstanceTestWorld&) = delete;

    /// A type as the type manager makes one: a GenericType (or an object of the parent's
    /// class) named name under parent, inheriting from it, or bound to instanceClass when
    /// it has no parent.
    typebase::TypeBase* makeType(const char* name, typebase::TypeBase* parent,
                                 objectbase::ObjectClass* instanceClass = nullptr);

    template <typename T>
    T* make()
    {
        return dynamic_cast<T*>(manager.createObject(T::getStaticObjectClass()->getClassId()));
    }
    /// Registers a factory for class T (one made with the environment).
    template <typename T>
    void addFactory()
    {
        factories.push_back(std::make_unique<objectbase::ObjectFactory<T, EnvPointer>>(
            environment.get(), "qz::engine::base::EnvPointer", true));
        manager.registerFactory(factories.back().get());
    }

    /// Registers a factory for type class T, made with the type environment.
    template <typename T>
    void addTypeFactory()
    {
        factories.push_back(std::make_unique<objectbase::ObjectFactory<T, typebase::EnvPointer>>(
            typeEnvironment.get(), "qz::engine::base::typebase::EnvPointer", true));
        stateManager.registerFactory(factories.back().get());
    }

    qz::script::test::RecordingLogger logger;
    GUIDGenerator generator{&logger};
    // Application, state and scene levels: types live in the state, instances in the scene.
    handle::UHTables applicationHandles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    handle::UHTables stateHandles{&applicationHandles, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    handle::UHTables handles{&stateHandles, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    objectbase::ObjectManager applicationManager{nullptr, &applicationHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                                 &generator, &logger};
    objectbase::ObjectManager stateManager{&applicationManager, &stateHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                           &generator, &logger};
    /// The scene's manager, which makes the instances.
    objectbase::ObjectManager manager{&stateManager, &handles, &handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    treebase::ChangedNodeList changedNodes;
    InstanceDiffList diffList;
    BaseEnv* env = nullptr;
    std::unique_ptr<EnvPointer> environment;
    /// The types' environment: the state's manager.
    BaseEnv stateEnv;
    typebase::TypeEnv* typeEnv = nullptr;
    std::unique_ptr<typebase::EnvPointer> typeEnvironment;
    std::vector<std::unique_ptr<objectbase::IObjectFactory>> factories;
};

} // namespace qz::engine::base::test
