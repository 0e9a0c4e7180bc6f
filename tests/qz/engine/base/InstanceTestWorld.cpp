#include "InstanceTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"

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

QZ_REFLECT(TestNamedInstance, "tNIn", 3, "test.instance", "")
{
    r.property("Name", &TestNamedInstance::getNameValue, &TestNamedInstance::setNameValue,
               qz::string::DynamicString(), "");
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
