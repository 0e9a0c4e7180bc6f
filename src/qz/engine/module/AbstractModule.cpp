#include "qz/engine/module/AbstractModule.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/ValueTextFormats.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/module/AbstractModuleScene.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaRegistration.h"
#include "qz/script/LuaState.h"

#include <lua.hpp>

#include <cctype>
#include <cmath>

namespace qz::engine::module {

using qz::engine::base::ObjectProperty;

AbstractModule::AbstractModule(qz::engine::base::EnvHolderBase* environment) : AbstractModuleTreeObject(environment)
{
}

AbstractModule::~AbstractModule()
{
    setName(qz::string::DynamicString());
    m_scenes.clear();
}

void AbstractModule::initialize()
{
    AbstractModuleTreeObject::initialize();
    static const qz::string::DynamicString guidName("Guid");
    const std::int32_t count = getNumProperties();
    for (std::int32_t index = 0; index < count; ++index)
    {
        const ObjectProperty* property = getProperty(index);
        if (property == nullptr || property->getName() == guidName ||
            (property->getFlags() & ObjectProperty::FLAG_NO_EDIT) != 0)
            continue;
        resetPropertyAt(index);
    }
}

void AbstractModule::onModulesStarted() {}

bool AbstractModule::isQuitRequested() const
{
    return false;
}

std::int32_t AbstractModule::getModuleCode() const
{
    return 0;
}

AbstractModuleScene* AbstractModule::createNewScene(qz::engine::base::objectbase::ObjectManager* manager,
                                                    const qz::string::DynamicString& sceneName)
{
    if (manager == nullptr)
        return nullptr;
    auto* scene = dynamic_cast<AbstractModuleScene*>(manager->createObject(getSceneClassId()));
    if (scene == nullptr)
        return nullptr;
    scene->setNameProperty(sceneName);
    scene->setUpdatePriority(getUpdatePriority());
    m_scenes.pushBack(SceneEntry{sceneName, scene});
    addChild(scene);
    return scene;
}

bool AbstractModule::removeChild(qz::engine::base::treebase::IObjectTreeNode* child)
{
    if (!AbstractModuleTreeObject::removeChild(child))
        return false;
    for (std::uint32_t i = 0; i < m_scenes.size(); ++i)
    {
        if (m_scenes[i].scene == child)
        {
            m_scenes.erase(m_scenes.begin() + i);
            break;
        }
    }
    return true;
}

void AbstractModule::deleteScene(qz::engine::base::objectbase::ObjectManager* manager, AbstractModuleScene* scene)
{
    for (std::uint32_t i = 0; i < m_scenes.size(); ++i)
    {
        if (m_scenes[i].scene != scene)
            continue;
        // Leaving the children erases the entry as well.
        removeChild(scene);
        if (manager != nullptr)
            manager->deleteObject(scene);
        return;
    }
}

AbstractModuleScene* AbstractModule::findExistingSceneByName(const qz::string::DynamicString& sceneName) const
{
    if (sceneName.isEmpty())
        return nullptr;
    for (const SceneEntry& entry : m_scenes)
    {
        if (entry.sceneName == sceneName)
            return entry.scene;
    }
    return nullptr;
}

std::uint32_t AbstractModule::getNumScenes() const
{
    return m_scenes.size();
}

AbstractModuleScene* AbstractModule::getScene(std::uint32_t index) const
{
    return index < m_scenes.size() ? m_scenes[index].scene : nullptr;
}

std::string AbstractModule::getOptionsName() const
{
    std::string name = getObjectClass()->getName().getChars();
    if (!name.empty())
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

void AbstractModule::writeOptions(std::string& out, std::uint32_t mask) const
{
    qz::script::LuaState* state = getLuaState();
    lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    const std::string moduleName = getOptionsName();
    const std::size_t start = out.size();
    bool wrote = false;
    const std::int32_t count = getNumProperties();
    for (std::int32_t index = 0; index < count; ++index)
    {
        const ObjectProperty* property = getProperty(index);
        if (property == nullptr)
            continue;
        const std::uint32_t flags = property->getFlags();
        if ((flags & ObjectProperty::FLAG_NO_SAVE) != 0 || (mask != 0 && (flags & mask) == 0))
            continue;
        // Values are quoted with every control character escaped, so that no value can
        // end its line and start another setOption.
        const qz::string::TemporaryHeapString value = qz::engine::base::getValueAsText(*property, this, L);
        out += "setOption(";
        out += moduleName;
        out += ", \"";
        out += property->getName().getChars();
        out += "\", ";
        out.append(value.getChars(), value.getLength());
        out += ")\r\n";
        wrote = true;
    }
    if (wrote)
        out += "\r\n";
    else
        out.resize(start);
}

std::uint32_t AbstractModule::getSceneClassId() const
{
    return 0;
}

namespace {

int getSceneLua(lua_State* L)
{
    if (lua_gettop(L) != 2)
        return qz::script::raiseArgumentCountError(L, 1, lua_gettop(L) - 1);
    float index = 0.0f;
    if (!qz::script::luaToFloat(L, 2, index))
        return qz::script::raiseArgumentTypeError(L, 1, 2);
    const auto* module = dynamic_cast<AbstractModule*>(
        qz::engine::base::treebase::AbstractEditableObjectTreeNode::toNode(L, 1, false));
    if (module == nullptr)
        return qz::script::raiseConstObjectError(L);
    // Truncated toward zero; a negative index, or one beyond the count, finds nothing.
    const float truncated = std::trunc(index);
    AbstractModuleScene* scene = nullptr;
    if (truncated >= 0.0f && truncated < 4294967296.0f)
        scene = module->getScene(static_cast<std::uint32_t>(truncated));
    qz::engine::base::treebase::AbstractEditableObjectTreeNode::pushNode(L, scene);
    return 1;
}

} // namespace

QZ_REFLECT(AbstractModule, "AMod", 1, "engine.module", "")
{
    if (ObjectProperty* guid = r.getObjectClass().overrideInheritedProperty("Guid"))
    {
        static const char* const flagText =
            "NoUninitializedValueCheck|NoDefaultValueInitialization|NoSave|NoEdit|ExcludeFromType";
        guid->setFlagText(flagText);
        guid->setFlags(ObjectProperty::parseFlags(flagText));
    }
    r.function("getNumScenes", &AbstractModule::getNumScenes);
    if (lua_State* L = r.getLuaState())
        qz::script::registerClassFunction(L, "getScene", nullptr, 0, &getSceneLua, AbstractModule::getScriptClass());
}

} // namespace qz::engine::module
