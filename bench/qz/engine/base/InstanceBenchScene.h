#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/typebase/EnvPointer.h"
#include "qz/engine/base/typebase/GenericType.h"
#include "qz/engine/base/typebase/TypeManager.h"
#include "qz/engine/base/typebase/TypeRoot.h"

#include <memory>
#include <optional>
#include <vector>

// The bench scene the instance and type benchmarks share: a state with types and a scene
// with its instance manager, and the bench classes (their reflection is in
// InstanceManagerBench.cpp).

namespace qz::engine::base::bench {

class BenchNamedInstance : public InstanceBase
{
    QZ_OBJECT(BenchNamedInstance, InstanceBase)

public:
    using InstanceBase::InstanceBase;
    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }

private:
    qz::string::DynamicString m_name;
};

#define QZ_BENCH_PART(Name)                                                                                       \
    class Name : public ComponentBase                                                                             \
    {                                                                                                             \
        QZ_OBJECT(Name, ComponentBase)                                                                            \
                                                                                                                  \
    public:                                                                                                       \
        using ComponentBase::ComponentBase;                                                                       \
    };

QZ_BENCH_PART(BenchPart0)
QZ_BENCH_PART(BenchPart1)
QZ_BENCH_PART(BenchPart2)
QZ_BENCH_PART(BenchPart3)
QZ_BENCH_PART(BenchPart4)

/// Room the scene reserves in its handle table.
constexpr int BENCH_SCENE_CAPACITY = 10000;

/// A state with types and a scene with its instance manager, wired as the engine wires them.
struct BenchScene
{
    BenchScene()
    {
        static const bool registered = (StaticObjectInitializer::getInstance()->registerAllToLua(nullptr), true);
        (void)registered;
        stateHandles.setAttached(true);
        handles.setAttached(true);
        auto* env = new BaseEnv;
        env->objectManager = &manager;
        env->identityManager = &manager;
        env->instanceManager = &instances;
        environment = std::make_unique<EnvPointer>(env, nullptr);
        stateEnv.objectManager = &stateManager;
        stateEnv.identityManager = &stateManager;
        auto* typeEnv = new typebase::TypeEnv;
        typeEnv->parentEnvs = {&stateEnv};
        typeEnvironment = std::make_unique<typebase::EnvPointer>(typeEnv, nullptr);
        addFactory<InstanceBase>();
        addFactory<BenchNamedInstance>();
        addFactory<BenchPart0>();
        addFactory<BenchPart1>();
        addFactory<BenchPart2>();
        addFactory<BenchPart3>();
        addFactory<BenchPart4>();
        addTypeFactory<typebase::GenericType>();
        addTypeFactory<typebase::TypeRoot>();
        applicationManager.start();
        stateManager.start();
        manager.start();
        root = dynamic_cast<typebase::TypeRoot*>(stateManager.createObject(objectbase::makeClassId("RooT")));
        types.emplace(nullptr, root, &stateManager, &generator);
        typeEnv->typeManager = &*types;
        StaticObjectInitializer::getInstance()->createStaticTypes(*types);
        typebase::TypeBase* type = types->inheritNewType(
            qz::string::DynamicString("BenchMachine"),
            types->createStaticType(BenchNamedInstance::getStaticObjectClass(), false), false);
        for (objectbase::ObjectClass* part :
             {BenchPart0::getStaticObjectClass(), BenchPart1::getStaticObjectClass(), BenchPart2::getStaticObjectClass(),
              BenchPart3::getStaticObjectClass(), BenchPart4::getStaticObjectClass()})
            type->addComponentType(types->createStaticType(part, false)->getUnifiedHandle());
        machineType = type->getUnifiedHandle();
        sceneRoot = dynamic_cast<InstanceBase*>(manager.createObject(objectbase::makeClassId("Inst")));
        sceneRoot->start();
        manager.reserveUHCapacity(3, BENCH_SCENE_CAPACITY * 8);
    }
    ~BenchScene()
    {
        InstanceBase::deleteInstanceNow(sceneRoot);
        types->deleteAllTypes();
        types->deleteDummyTypes();
        stateManager.deleteObject(root);
        manager.stop();
        stateManager.stop();
        applicationManager.stop();
    }

    template <typename T>
    void addFactory()
    {
        factories.push_back(std::make_unique<objectbase::ObjectFactory<T, EnvPointer>>(
            environment.get(), "qz::engine::base::EnvPointer", true));
        manager.registerFactory(factories.back().get());
    }
    template <typename T>
    void addTypeFactory()
    {
        factories.push_back(std::make_unique<objectbase::ObjectFactory<T, typebase::EnvPointer>>(
            typeEnvironment.get(), "qz::engine::base::typebase::EnvPointer", true));
        stateManager.registerFactory(factories.back().get());
    }

    GUIDGenerator generator{nullptr};
    handle::UHTables applicationHandles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, nullptr};
    handle::UHTables stateHandles{&applicationHandles, handle::DEFAULT_LEVEL_OF_KIND, nullptr};
    handle::UHTables handles{&stateHandles, handle::DEFAULT_LEVEL_OF_KIND, nullptr};
    objectbase::ObjectManager applicationManager{nullptr, &applicationHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                                 &generator, nullptr};
    objectbase::ObjectManager stateManager{&applicationManager, &stateHandles, &handle::DEFAULT_LEVEL_OF_KIND,
                                           &generator, nullptr};
    objectbase::ObjectManager manager{&stateManager, &handles, &handle::DEFAULT_LEVEL_OF_KIND, &generator, nullptr};
    std::unique_ptr<EnvPointer> environment;
    BaseEnv stateEnv;
    std::unique_ptr<typebase::EnvPointer> typeEnvironment;
    std::vector<std::unique_ptr<objectbase::IObjectFactory>> factories;
    typebase::TypeRoot* root = nullptr;
    std::optional<typebase::TypeManager> types;
    InstanceBase* sceneRoot = nullptr;
    InstanceManager instances{nullptr, &manager, &generator, nullptr};
    handle::UH machineType;
};

} // namespace qz::engine::base::bench
