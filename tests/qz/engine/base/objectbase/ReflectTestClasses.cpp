#include "ReflectTestClasses.h"

#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include <map>
#include <string>

namespace qz::engine::base::objectbase::test {

namespace {

std::map<std::string, HookRecord>& hookRecords()
{
    static std::map<std::string, HookRecord> records;
    return records;
}

std::map<std::string, std::int32_t>& blockRuns()
{
    static std::map<std::string, std::int32_t> runs;
    return runs;
}

/// Adds count opaque properties to the class being registered, recording their indices.
template <typename C>
void addTestProperties(ClassRegistrar<C>& r, int count)
{
    const char* className = r.getObjectClass().getName().getChars();
    ++blockRuns()[className];
    HookRecord& record = hookRecords()[className];
    for (int i = 0; i < count; ++i)
    {
        r.addOwnProperty([&](std::int32_t index) {
            record.indices[record.count++] = index;
            const std::string name = "Value" + std::to_string(index);
            return new FloatObjectPropertyContainer(index, name.c_str(), 0.0f, "", "");
        });
    }
}

} // namespace

qz::script::LuaState& registeredState()
{
    // Closing the state frees the Lua-owned class ids through their script class, so that
    // class is made first and goes after the state at exit.
    getClassIdScriptClass();
    static qz::script::LuaState state(nullptr, nullptr, "global");
    static const bool registered = [] {
        StaticObjectInitializer::getInstance()->registerAllToLua(&state);
        return true;
    }();
    (void)registered;
    return state;
}

HookRecord& hookRecordOf(const char* className)
{
    return hookRecords()[className];
}

std::int32_t memberBlockRuns(const char* className)
{
    return blockRuns()[className];
}

QZ_REFLECT(TestNode, "TNod", 0, "test.objectbase", "")
{
}

QZ_REFLECT(TestRoot, "TRoo", 2, "test.typebase", "EditorAbstract")
{
    r.function("getTypeCount", &TestRoot::getTypeCount);
    r.function("setTypeCount", &TestRoot::setTypeCount);
    r.function("getMaxTypeCount", &TestRoot::getMaxTypeCount);
    r.callable("syncSetValue", &TestRoot::syncSetValue, "(unsigned int value , const FunctionInfo &funcInfo)");
    r.callable("syncClear", &TestRoot::syncClear);
}

QZ_REFLECT(PropertyParent, "PPar", 3, "test.objectbase", "EditorAbstract|AllowMultipleInstances")
{
    addTestProperties(r, 5);
    r.addOwnFunction("syncReset", nullptr, "()");
}

QZ_REFLECT(PropertyChild, "PChi", 3, "test.objectbase", "Remove_EditorAbstract|GameAbstract")
{
    addTestProperties(r, 2);
    r.addOwnFunction("syncSetHealth", nullptr, "(float health)");
    r.addOwnFunction("syncKill", nullptr, "()");
}

QZ_REFLECT(PropertyGrandChild, "PGra", 3, "test.objectbase", "")
{
    addTestProperties(r, 1);
}

QZ_REFLECT(PropertySibling, "PSib", 3, "test.objectbase", "EditorHint_Icon_Implementation|NoNetSync")
{
    addTestProperties(r, 1);
}

} // namespace qz::engine::base::objectbase::test
