#include "qz/engine/base/objectbase/ClassId.h"

#include "qz/script/ScriptClass.h"

#include <cstdio>
#include <new>

namespace qz::engine::base::objectbase {

namespace {

void destroyClassId(void* object)
{
    delete static_cast<std::uint32_t*>(object);
}

} // namespace

void formatClassId(std::uint32_t classId, char (&out)[CLASS_ID_TEXT_SIZE])
{
    std::snprintf(out, sizeof(out), "0x%x '%c%c%c%c'", classId, static_cast<int>(classId & 0xFFu),
                  static_cast<int>((classId >> 8) & 0xFFu), static_cast<int>((classId >> 16) & 0xFFu),
                  static_cast<int>(classId >> 24));
}

qz::script::ScriptClass& getClassIdScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "ClassId", nullptr, &destroyClassId);
    return scriptClass;
}

void pushClassIdCopy(lua_State* L, std::uint32_t classId)
{
    // pushBoundObject pushes nil for a null object, which is the answer when no copy
    // could be made.
    getClassIdScriptClass().pushBoundObject(L, new (std::nothrow) std::uint32_t(classId),
                                            qz::script::BOUND_OBJECT_ADOPTED);
}

} // namespace qz::engine::base::objectbase
