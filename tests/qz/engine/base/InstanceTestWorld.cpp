#include "InstanceTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/DummyTypeHolder.h"

#include "objectbase/ObjectManagerTestSupport.h"
#include "objectbase/ReflectTestClasses.h"

namespace qz::engine::base::test {

TestDependentComponent::TestDependentComponent(EnvHolderBase* environment) : ComponentBase(environment)
{
    static const bool declared = [] {
        getStaticObjectClass()->addComponentDependency("TestComponentA", false);
        getStaticObjectClass()->addComponentDependency("TestComponentB", false);
        return true;
    }();
    (void)declared;
    addUnresolvedDependency(reinterpret_cast<void**>(&a), "testComponentA", false);
    addUnresolvedDependency(reinterpret_cast<void**>(&b), "testComponentB", true);
}

void TestDependentComponent::onSiblingAttached(ComponentBase* sibling)
{
    if (sibling->isOfClass(TestComponentA::getStaticObjectClass()))
    {
        a = static_cast<TestComponentA*>(sibling);
        addResolvedDependency(sibling, reinterpret_cast<void**>(&a));
    }
    else if (sibling->isOfClass(TestComponentB::getStaticObjectClass()))
    {
        b = static_cast<TestComponentB*>(sibling);
        addResolvedDependency(sibling, reinterpret_cast<void**>(&b));
    }
}

bool TestDependentComponent::start()
{
    if (deleteOnStart != nullptr)
    {
        InstanceBase::deleteInstanceNow(deleteOnStart);
        deleteOnStart = nullptr;
    }
    const bool started = ComponentBase::start();
    return started && !failStart;
}

InstanceTestWorld::InstanceTestWorld()
{
    objectbase::test::registeredState();
    stateHandles.setAttached(true);
    handles.setAttached(true);
    env = new BaseEnv;
    env->objectManager = &manager;
    env->identityManager = &manager;
    env->luaState = &objectbase::test::registeredState();
    env->changedNodes = &changedNodes;
    env->instanceDiffList = &diffList;
    environment = std::make_unique<EnvPointer>(env, nullptr);
    addFactory<InstanceBase>();
    addFactory<TestNamedInstance>();
    addFactory<TestComponentA>();
    addFactory<TestComponentADerived>();
    addFactory<TestComponentB>();
    addFactory<TestDependentComponent>();
    addFactory<TestValueInstance>();
    stateEnv.objectManager = &stateManager;
    stateEnv.identityManager = &stateManager;
    stateEnv.luaState = env->luaState;
    typeEnv = new typebase::TypeEnv;
    typeEnv->parentEnvs = {&stateEnv};
    typeEnvironment = std::make_unique<typebase::EnvPointer>(typeEnv, nullptr);
    addTypeFactory<typebase::GenericType>();
    addTypeFactory<typebase::DummyTypeHolder>();
    applicationManager.start();
    stateManager.start();
    manager.start();
}

InstanceTestWorld::~InstanceTestWorld()
{
    objectbase::test::deleteAllObjects(manager);
    objectbase::test::deleteAllObjects(stateManager);
    manager.stop();
    stateManager.stop();
    applicationManager.stop();
}

typebase::TypeBase* InstanceTestWorld::makeType(const char* name, typebase::TypeBase* parent,
                                               objectbase::ObjectClass* instanceClass)
{
    const std::uint32_t classId =
        parent != nullptr ? parent->getObjectClass()->getClassId() : typebase::GenericType::getStaticObjectClass()->getClassId();
    typebase::TypeBase* type = typebase::TypeBase::cast(stateManager.createObject(classId));
    if (type == nullptr)
        return nullptr;
    type->setNameThroughProperty(qz::string::DynamicString(name));
    if (parent != nullptr)
    {
        parent->addChild(type);
        type->inheritFrom(parent);
    }
    else
    {
        type->setInstanceClass(instanceClass, false);
    }
    return type;
}

QZ_REFLECT(TestNamedInstance, "tNIn", 3, "test.instance", "")
{
    r.property("Name", &TestNamedInstance::getNameValue, &TestNamedInstance::setNameValue,
               qz::string::DynamicString(), "ExcludeFromType");
}

QZ_REFLECT(TestValueInstance, "tVIn", 3, "test.instance", "")
{
    r.property("Health", &TestValueInstance::getHealth, &TestValueInstance::setHealth, 100.0f, "");
    r.property("Label", &TestValueInstance::getLabel, &TestValueInstance::setLabel, qz::string::DynamicString(), "");
}

QZ_REFLECT(TestComponentA, "tCoA", 3, "test.instance", "")
{
}

QZ_REFLECT(TestComponentADerived, "tCAD", 3, "test.instance", "")
{
}

QZ_REFLECT(TestComponentB, "tCoB", 3, "test.instance", "")
{
}

QZ_REFLECT(TestDependentComponent, "tDeC", 3, "test.instance", "")
{
}

} // namespace qz::engine::base::test
