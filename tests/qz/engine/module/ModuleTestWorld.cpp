#include "ModuleTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"

#include "../base/objectbase/ReflectTestClasses.h"
#include "qz/engine/base/objectbase/ObjectManagerTestSupport.h"

namespace qz::engine::module::test {

namespace base = qz::engine::base;
using base::objectbase::ObjectFactory;

std::vector<std::string>& moduleLog()
{
    static std::vector<std::string> log;
    return log;
}

bool TestModule::start()
{
    moduleLog().push_back("start " + std::string(getName().getChars()));
    return failStart ? false : AbstractModule::start();
}

void TestModule::stop()
{
    moduleLog().push_back("stop " + std::string(getName().getChars()));
    AbstractModule::stop();
}

void TestModule::onModulesStarted()
{
    moduleLog().push_back("started " + std::string(getName().getChars()));
}

void TestModule::update(float /*seconds*/)
{
    moduleLog().push_back("update " + std::string(getName().getChars()));
}

std::uint32_t TestModule::getSceneClassId() const
{
    return TestModuleScene::getStaticObjectClass()->getClassId();
}

QZ_REFLECT(TestModule, "tMdA", 1, "test.module", "")
{
    using M = TestModule;
    r.property("VSync", &M::getVSync, &M::setVSync, true, "UserPreference");
    r.property("Volume", &M::getVolume, &M::setVolume, 0.5f, "LocalUserPreference");
    r.property("Title", &M::getTitle, &M::setTitle, qz::string::DynamicString("untitled"), "OptionDataUserPreference");
    r.property("Secret", &M::getSecret, &M::setSecret, 7, "NoSave|UserPreference");
    r.property("Plain", &M::getPlain, &M::setPlain, 3);
}

QZ_REFLECT(TestModuleScene, "tMdS", 1, "test.module", "")
{
}

ModuleTestWorld::ModuleTestWorld()
{
    moduleLog().clear();
    auto* record = new base::BaseEnv;
    record->objectManager = &manager;
    record->identityManager = &manager;
    record->luaState = &base::objectbase::test::registeredState();
    environment = std::make_unique<base::EnvPointer>(record, nullptr);
    const char* name = "qz::engine::base::EnvPointer";
    factories.push_back(std::make_unique<ObjectFactory<ModuleRoot, base::EnvPointer>>(environment.get(), name, true));
    factories.push_back(std::make_unique<ObjectFactory<TestModule, base::EnvPointer>>(environment.get(), name, true));
    factories.push_back(
        std::make_unique<ObjectFactory<TestModuleScene, base::EnvPointer>>(environment.get(), name, true));
    for (auto& factory : factories)
        manager.registerFactory(factory.get());
    manager.start();
    root = dynamic_cast<ModuleRoot*>(manager.createObject(ModuleRoot::getStaticObjectClass()->getClassId()));
}

ModuleTestWorld::~ModuleTestWorld()
{
    if (root != nullptr)
        manager.deleteObject(root);
    base::objectbase::test::deleteAllObjects(manager);
    manager.stop();
    moduleLog().clear();
}

TestModule* ModuleTestWorld::addModule(const char* name, std::int32_t priority)
{
    auto* module = dynamic_cast<TestModule*>(manager.createObject(TestModule::getStaticObjectClass()->getClassId()));
    if (module == nullptr)
        return nullptr;
    module->setNameProperty(qz::string::DynamicString(name));
    module->setUpdatePriority(priority);
    root->addChild(module);
    return module;
}

lua_State* ModuleTestWorld::lua() const
{
    return base::objectbase::test::registeredState().getLuaState();
}

} // namespace qz::engine::module::test
