#include "qz/engine/module/ModuleRoot.h"

#include "platform/sys/Files.h"
#include "platform/sys/UserFolders.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/module/AbstractModule.h"
#include "qz/script/LuaState.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/file/FileUtil.h"
#include "qz/util/IOptionsFileModifierErrorListener.h"
#include "qz/util/OptionsFileModifier.h"

#include <lua.hpp>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qz::engine::module {

using qz::engine::base::ObjectProperty;

class ModuleRoot::ValueErrorFlag : public qz::util::IOptionsFileModifierErrorListener
{
public:
    void onWarning(const char* /*text*/) override {}
    void onError(const char* /*text*/) override { failed = true; }
    void onErrorAtLine(const char* /*text*/, int /*lineNumber*/) override { failed = true; }

    bool failed = false;
};

namespace {

bool sameTextIgnoringCase(const char* a, const char* b)
{
    const std::size_t length = std::strlen(a);
    if (length != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < length; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

/// Sets the property from the options file's value of the pair, read as the property's
/// type; other types are left alone.
/// errors (may be null) is set when the value could not be read: nothing is set then.
void applyOption(const qz::util::OptionsFileModifier& options, const char* moduleName, const char* propertyName,
                 ObjectProperty& property, AbstractModule& module, const bool* errors)
{
    const auto readable = [errors] { return errors == nullptr || !*errors; };
    switch (property.getValueType())
    {
    case ObjectProperty::TYPE_BOOL: {
        const bool value = options.getBool(moduleName, propertyName);
        if (readable())
            property.setBool(&module, value);
        break;
    }
    case ObjectProperty::TYPE_INT: {
        const int value = options.getInt(moduleName, propertyName);
        if (readable())
            property.setInt(&module, value);
        break;
    }
    case ObjectProperty::TYPE_FLOAT: {
        const float value = options.getFloat(moduleName, propertyName);
        if (readable())
            property.setFloat(&module, value);
        break;
    }
    case ObjectProperty::TYPE_DYNAMIC_STRING:
    case ObjectProperty::TYPE_TEMPORARY_HEAP_STRING: {
        const char* text = options.getString(moduleName, propertyName);
        if (!readable())
            break;
        if (property.getValueType() == ObjectProperty::TYPE_DYNAMIC_STRING)
            property.setDynamicString(&module, qz::string::DynamicString(text != nullptr ? text : ""));
        else
            property.setTemporaryHeapString(&module, qz::string::TemporaryHeapString(text != nullptr ? text : ""));
        break;
    }
    default:
        break;
    }
}

} // namespace

ModuleRoot::ModuleRoot(qz::engine::base::EnvHolderBase* environment) : AbstractModuleTreeObject(environment) {}

ModuleRoot::~ModuleRoot() = default;

void ModuleRoot::onLoadingFinished() {}

AbstractModule* ModuleRoot::getModule(std::int32_t index) const
{
    // The class records' is-a test is a constant-time look-up, cheaper than a dynamic cast
    // in the per-frame walk.
    AbstractModuleTreeObject* child = getChild(index);
    if (child == nullptr || !child->isOfClass(AbstractModule::getStaticObjectClass()))
        return nullptr;
    return static_cast<AbstractModule*>(child);
}

bool ModuleRoot::start()
{
    AbstractModuleTreeObject::start();
    const std::int32_t count = getNumChildren();
    for (std::int32_t i = 0; i < count; ++i)
    {
        AbstractModule* module = getModule(i);
        if (module != nullptr && !module->start())
        {
            stop();
            return false;
        }
    }
    for (std::int32_t i = 0; i < getNumChildren(); ++i)
    {
        AbstractModule* module = getModule(i);
        if (module != nullptr && module->isStarted())
            module->onModulesStarted();
    }
    return true;
}

void ModuleRoot::stop()
{
    AbstractModuleTreeObject::stop();
    for (std::int32_t i = 0; i < getNumChildren(); ++i)
    {
        AbstractModule* module = getModule(i);
        if (module != nullptr && module->isStarted())
            module->stop();
    }
}

void ModuleRoot::update(float seconds)
{
    // Worked out afresh every frame, so a priority changed at run time counts next frame.
    // The order is built on the stack (the application has about twenty modules), so the
    // frame allocates nothing and an update that updates the root again is safe.
    constexpr std::int32_t ON_STACK = 64;
    AbstractModule* onStack[ON_STACK];
    std::vector<AbstractModule*> onHeap;
    const std::int32_t childCount = getNumChildren();
    AbstractModule** order = onStack;
    if (childCount > ON_STACK)
    {
        onHeap.resize(static_cast<std::size_t>(childCount));
        order = onHeap.data();
    }
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < childCount; ++i)
    {
        AbstractModule* module = getModule(i);
        if (module == nullptr)
            continue;
        // Insertion keeps equal priorities in child order (a stable order), and is cheap
        // for a list that is nearly always in order already.
        std::int32_t at = count++;
        while (at > 0 && order[at - 1]->getUpdatePriority() > module->getUpdatePriority())
        {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = module;
    }
    for (std::int32_t i = 0; i < count; ++i)
        order[i]->update(seconds);
}

void ModuleRoot::registerModulesAsLuaGlobals()
{
    qz::script::LuaState* state = getLuaState();
    lua_State* L = state != nullptr ? state->getLuaState() : nullptr;
    if (L == nullptr)
        return;
    for (std::int32_t i = 0; i < getNumChildren(); ++i)
    {
        AbstractModule* module = getModule(i);
        if (module == nullptr)
            continue;
        pushNode(L, module);
        lua_setglobal(L, module->getOptionsName().c_str());
    }
}

std::string ModuleRoot::getUserPreferencesPath()
{
    // The application-data folder is the game's own folder ("Velan1/"), or "" when the
    // user has none: the file is then looked for in the working folder.
    return qz::platform::sys::UserFolders::current().appData() + "options.txt";
}

std::uint32_t ModuleRoot::getPreferenceMask(bool localPreferences)
{
    return localPreferences ? LOCAL_PREFERENCE_MASK : OPTION_DATA_MASK;
}

void ModuleRoot::saveUserPreferences(bool localPreferences)
{
    saveModulePropertiesToFile(getUserPreferencesPath().c_str(), getPreferenceMask(localPreferences));
}

void ModuleRoot::loadUserPreferences(bool localPreferences)
{
    loadModulePropertiesFromFile(getUserPreferencesPath().c_str(), getPreferenceMask(localPreferences));
}

void ModuleRoot::loadDefaultModuleProperties()
{
    loadModulePropertiesFromFile("data/misc/default_module_properties.txt", 0);
    loadModulePropertiesFromFile("data/misc/mod_default_module_properties.txt", 0);
}

void ModuleRoot::saveModulePropertiesToFile(const char* path, std::uint32_t mask)
{
    std::string text;
    writeModuleProperties(text, mask);
    qz::sys::file::createDirectories(path);
    // A file that cannot be written is not reported: the options stay as they are.
    std::FILE* file = qz::platform::sys::Files::current().openWrite(path, "wb");
    if (file == nullptr)
        return;
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void ModuleRoot::writeModuleProperties(std::string& out, std::uint32_t mask) const
{
    for (std::int32_t i = 0; i < getNumChildren(); ++i)
    {
        if (const AbstractModule* module = getModule(i))
            module->writeOptions(out, mask);
    }
}

void ModuleRoot::writeOptionData(std::string& out) const
{
    writeModuleProperties(out, OPTION_DATA_MASK);
}

void ModuleRoot::loadOptionData(const char* bytes, std::size_t size, std::size_t readPosition)
{
    if (bytes == nullptr || readPosition >= size)
        return;
    loadModulePropertiesFromMemory(bytes + readPosition, size - readPosition, OPTION_DATA_MASK);
}

void ModuleRoot::loadModulePropertiesFromFile(const char* path, std::uint32_t mask)
{
    ValueErrorFlag errors;
    qz::util::OptionsFileModifier options(&errors);
    if (options.load(path))
        applyOptions(options, mask, &errors);
}

void ModuleRoot::loadModulePropertiesFromMemory(const char* bytes, std::size_t size, std::uint32_t mask)
{
    if (bytes == nullptr)
        return;
    ValueErrorFlag errors;
    qz::util::OptionsFileModifier options(&errors);
    if (options.loadFromMemory(bytes, size))
        applyOptions(options, mask, &errors);
}

void ModuleRoot::loadModulePropertiesImpl(const qz::util::OptionsFileModifier& options, std::uint32_t mask)
{
    applyOptions(options, mask, nullptr);
}

void ModuleRoot::applyOptions(const qz::util::OptionsFileModifier& options, std::uint32_t mask,
                              ValueErrorFlag* errors)
{
    const int count = options.getOptionCount();
    for (int index = 0; index < count; ++index)
    {
        const char* moduleName = nullptr;
        const char* propertyName = nullptr;
        if (!options.getOptionAt(index, &moduleName, &propertyName) || moduleName == nullptr ||
            propertyName == nullptr || moduleName[0] == '\0')
            continue;
        AbstractModule* module = nullptr;
        for (std::int32_t i = 0; i < getNumChildren() && module == nullptr; ++i)
        {
            AbstractModule* candidate = getModule(i);
            if (candidate != nullptr && sameTextIgnoringCase(candidate->getName().getChars(), moduleName))
                module = candidate;
        }
        if (module == nullptr)
            continue;
        const std::int32_t propertyIndex = module->getObjectClass()->findPropertyIndexByName(propertyName);
        ObjectProperty* property = module->getProperty(propertyIndex);
        if (property == nullptr || (mask != 0 && (property->getFlags() & mask) == 0))
            continue;
        if (errors != nullptr)
            errors->failed = false;
        applyOption(options, moduleName, propertyName, *property, *module,
                    errors != nullptr ? &errors->failed : nullptr);
    }
}

QZ_REFLECT(ModuleRoot, "MoRo", 1, "engine.module", "")
{
    r.function("loadDefaultModuleProperties", &ModuleRoot::loadDefaultModuleProperties);
    r.function("loadUserPreferences", &ModuleRoot::loadUserPreferences);
    r.function("saveUserPreferences", &ModuleRoot::saveUserPreferences);
}

QZ_FACTORY(ModuleRoot, qz::engine::base::EnvPointer, "qz::engine::base::EnvPointer", 1);

} // namespace qz::engine::module
