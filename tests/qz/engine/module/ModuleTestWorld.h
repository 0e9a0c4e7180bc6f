#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/engine/module/AbstractModuleScene.h"
#include "qz/engine/module/ModuleRoot.h"
#include "qz/string/DynamicString.h"

#include "../../script/LuaTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace qz::engine::module::test {

/// What the test modules did, in order: "start A", "stop A", "started A", "update A".
std::vector<std::string>& moduleLog();

/// A module with one property of each preference kind and a scene class of its own.
class TestModule : public AbstractModule
{
    QZ_OBJECT(TestModule, AbstractModule)

public:
    explicit TestModule(qz::engine::base::EnvPointer* environment = nullptr) : AbstractModule(environment) {}

    bool start() override;
    void stop() override;
    void onModulesStarted() override;
    void update(float seconds) override;
    std::uint32_t getSceneClassId() const override;

    bool getVSync() const { return m_vsync; }
    void setVSync(bool value) { m_vsync = value; }
    float getVolume() const { return m_volume; }
    void setVolume(float value) { m_volume = value; }
    const qz::string::DynamicString& getTitle() const { return m_title; }
    void setTitle(const qz::string::DynamicString& value) { m_title = value; }
    std::int32_t getSecret() const { return m_secret; }
    void setSecret(std::int32_t value) { m_secret = value; }
    std::int32_t getPlain() const { return m_plain; }
    void setPlain(std::int32_t value) { m_plain = value; }

    bool failStart = false;

private:
    bool m_vsync = false;
    float m_volume = 0.0f;
    qz::string::DynamicString m_title;
    std::int32_t m_secret = 0;
    std::int32_t m_plain = 0;
};

/// Made at application level here, so that the test manager can delete it as well.
class TestModuleScene : public AbstractModuleScene
{
    QZ_OBJECT(TestModuleScene, AbstractModuleScene)

public:
    explicit TestModuleScene(qz::engine::base::EnvPointer* environment = nullptr) : AbstractModuleScene(environment)
    {
    }
};

/// An application-level object manager over the test classes' Lua state, with factories for
/// the module root, the test module and its scene.
class ModuleTestWorld
{
public:
    ModuleTestWorld();
    ~ModuleTestWorld();

    ModuleTestWorld(const ModuleTestWorld&) = delete;
    ModuleTestWorld& operator=(const ModuleTestWorld&) = delete;

    /// A new test module named name (through its "Name" property), added to the root.
    TestModule* addModule(const char* name, std::int32_t priority = 0);
    lua_State* lua() const;

    qz::script::test::RecordingLogger logger;
    qz::engine::base::GUIDGenerator generator{&logger};
    qz::engine::base::handle::UHTables handles{nullptr, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    qz::engine::base::objectbase::ObjectManager manager{
        nullptr, &handles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    std::unique_ptr<qz::engine::base::EnvPointer> environment;
    std::vector<std::unique_ptr<qz::engine::base::objectbase::IObjectFactory>> factories;
    ModuleRoot* root = nullptr;
};

} // namespace qz::engine::module::test
