#include "qz/script/ClassLuaWrapper.h"

#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/util/ScriptUtils.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptLog.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace qz::script {

namespace {

using qz::engine::base::objectbase::ObjectClass;

constexpr const char* SOURCE = "qz::script::writeClassLuaWrapper";
/// The "LuaProperty" bit of a property's flag word.
constexpr std::uint32_t LUA_PROPERTY_FLAG = 0x2;
/// The "LuaListener" bit of a listener's flag word.
constexpr std::uint32_t LUA_LISTENER_FLAG = 0x1;

bool isIdentifier(const char* text)
{
    if (text == nullptr || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
        return false;
    for (const char* c = text + 1; *c != '\0'; ++c)
        if (!(std::isalnum(static_cast<unsigned char>(*c)) || *c == '_'))
            return false;
    return true;
}

/// Member names go into Lua source: anything but an identifier is left out and reported.
bool acceptName(const char* kind, const char* name, const char* className)
{
    if (isIdentifier(name))
        return true;
    ScriptLog::warning(SOURCE, "Left out a ", kind, " whose name is not an identifier in class ", className);
    return false;
}

std::string capitalised(const char* name)
{
    std::string text = name;
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

/// The setter and getter of one property; argument is the Lua expression of its index.
void appendAccessorPair(std::string& text, const std::string& full, const std::string& name,
                        const std::string& argument)
{
    text += "function " + full + ":set" + name + "(v)\n";
    text += "  self:setPropertyValue(" + argument + ", v)\n";
    text += "end\n";
    text += "function " + full + ":get" + name + "()\n";
    text += "  return self:getPropertyValue(" + argument + ")\n";
    text += "end\n";
}

/// The accessor pair and constant of one own property, by number.
void appendOwnProperty(std::string& text, const std::string& full, const char* name, std::int32_t index)
{
    const std::string n = capitalised(name);
    const std::string i = std::to_string(index);
    appendAccessorPair(text, full, n, i);
    text += full + ".Property" + n + " = " + i + "\n";
}

/// The constant and accessor pair of one script-declared property, by its constant; the
/// name keeps its case.
void appendLuaProperty(std::string& text, const std::string& full, const char* name, std::int32_t index)
{
    const std::string constant = full + ".Property" + name;
    text += constant + " = " + std::to_string(index) + "\n";
    appendAccessorPair(text, full, name, constant);
}

} // namespace

const char* const* appendNamespaceName(const char* className, const char* const* namespaceParts)
{
    static const char EMPTY[] = "";
    // Kept for the run: class records point at them. Freed at exit.
    static std::vector<std::unique_ptr<const char*[]>> lists;
    static std::mutex listsLock;
    std::size_t count = 0;
    while (namespaceParts != nullptr && namespaceParts[count] != nullptr && namespaceParts[count][0] != '\0')
        ++count;
    auto list = std::make_unique<const char*[]>(count + 2);
    for (std::size_t i = 0; i < count; ++i)
        list[i] = namespaceParts[i];
    list[count] = className;
    list[count + 1] = EMPTY;
    std::lock_guard<std::mutex> lock(listsLock);
    lists.push_back(std::move(list));
    return lists.back().get();
}

void buildClassLuaWrapperText(const char* const* namespaceParts, const char* className,
                              const ObjectClass& objectClass, std::string& text)
{
    text.clear();
    if (!isIdentifier(className))
    {
        ScriptLog::warning(SOURCE, "No wrapper for a class whose name is not an identifier");
        return;
    }
    std::string full;
    for (std::size_t i = 0; namespaceParts != nullptr && namespaceParts[i] != nullptr && namespaceParts[i][0] != '\0';
         ++i)
    {
        if (!isIdentifier(namespaceParts[i]))
        {
            ScriptLog::warning(SOURCE, "No wrapper for a class in a namespace that is not an identifier: ", className);
            return;
        }
        full += namespaceParts[i];
        full += '.';
    }
    full += className;

    const ObjectClass* parent = objectClass.getParentClass();
    const std::int32_t firstOwnProperty = parent != nullptr ? parent->getPropertyCount() : 0;
    const std::int32_t firstOwnListener = parent != nullptr ? parent->getEventListenerCount() : 0;

    for (std::int32_t i = firstOwnProperty; i < objectClass.getPropertyCount(); ++i)
    {
        const char* name = objectClass.getProperty(i)->getName().getChars();
        if (acceptName("property", name, className))
            appendOwnProperty(text, full, name, i);
    }
    for (std::int32_t j = firstOwnListener; j < objectClass.getEventListenerCount(); ++j)
    {
        const char* name = objectClass.getEventListener(j)->getName().getChars();
        if (acceptName("event", name, className))
            text += full + ".Event" + capitalised(name) + " = " + std::to_string(j) + "\n";
    }
    const auto& signals = objectClass.getLuaSignalWrappers();
    for (std::uint32_t k = 0; k < signals.size(); ++k)
    {
        const char* name = signals[k]->getName();
        if (!acceptName("signal", name, className))
            continue;
        const std::string s = capitalised(name);
        text += "function " + full + ":connect" + s + "(target)\n";
        text += "  return self:connectSignal(" + full + ".Signal" + s + ", target)\n";
        text += "end\n";
        text += full + ".Signal" + s + " = " + std::to_string(k) + "\n";
    }
    text += "function " + full + ".getTypeUH()\n";
    text += "  return typeManager:getStaticDefaultType(" + full + ".getStaticClassId()):getUnifiedHandle()\n";
    text += "end\n";
    for (std::int32_t i = 0; i < objectClass.getPropertyCount(); ++i)
    {
        const auto* property = objectClass.getProperty(i);
        if ((property->getFlags() & LUA_PROPERTY_FLAG) != 0 &&
            acceptName("property", property->getName().getChars(), className))
            appendLuaProperty(text, full, property->getName().getChars(), i);
    }
    for (std::int32_t j = 0; j < objectClass.getEventListenerCount(); ++j)
    {
        const auto* listener = objectClass.getEventListener(j);
        if ((listener->getFlags() & LUA_LISTENER_FLAG) != 0 &&
            acceptName("event", listener->getName().getChars(), className))
            text += full + ".Event" + capitalised(listener->getName().getChars()) + " = " + std::to_string(j) + "\n";
    }
}

void writeClassLuaWrapper(LuaState& state, const char* const* namespaceParts, const char* className,
                          const char* const* extraScriptFiles, const ObjectClass& objectClass)
{
    std::string text;
    buildClassLuaWrapperText(namespaceParts, className, objectClass, text);
    for (std::size_t i = 0; extraScriptFiles != nullptr && extraScriptFiles[i] != nullptr; ++i)
        qz::engine::util::runScriptFile(&state, extraScriptFiles[i]);
    state.doString(text.c_str());
}

} // namespace qz::script
