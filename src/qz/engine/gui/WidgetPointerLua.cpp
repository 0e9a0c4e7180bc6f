// The Lua side of WidgetPointer: its class with constructor and functions, and the
// forwarding of field access and calls to the held widget.

#include "qz/engine/gui/Widget.h"
#include "qz/engine/gui/WidgetPointer.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaErrors.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/LuaValueTypeSupport.h"
#include "qz/script/ScriptClass.h"
#include "qz/script/ScriptObject.h"

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <new>

namespace qz::engine::gui {

namespace {

using qz::engine::base::objectbase::ObjectManager;
using qz::script::BOUND_OBJECT_ADOPTED;
using qz::script::BOUND_OBJECT_CONST;

/// The argument of "reset": a widget that Lua may change, or nil.
struct WidgetArgument
{
    Widget* widget;
};

/// The argument of "setOwned": a boolean, nil reading as false.
struct FlagArgument
{
    bool value;
};

} // namespace

} // namespace qz::engine::gui

namespace qz::script {

template <>
struct ValueMethodArgument<qz::engine::gui::WidgetArgument>
{
    using Stored = qz::engine::gui::WidgetArgument;
    static bool read(lua_State* L, int index, Stored& out)
    {
        return luaToObject(L, index, BOUND_OBJECT_CONST, true, out.widget, qz::engine::gui::Widget::getScriptClass());
    }
    static Stored get(Stored value) { return value; }
};

template <>
struct ValueMethodArgument<qz::engine::gui::FlagArgument>
{
    using Stored = qz::engine::gui::FlagArgument;
    static bool read(lua_State* L, int index, Stored& out) { return luaToBool(L, index, out.value); }
    static Stored get(Stored value) { return value; }
};

} // namespace qz::script

namespace qz::engine::gui {

namespace {

/// The widget as scripts know it: the userdata the widget keeps for itself, a plain bound
/// object of its own class, which stops naming the widget when it is destroyed. Nil for null.
void pushWidget(lua_State* L, Widget* widget)
{
    if (widget == nullptr)
    {
        lua_pushnil(L);
        return;
    }
    widget->getScriptObject(L).push(L);
}

struct PushResult
{
    static void push(lua_State* L, bool value) { qz::script::pushValue(L, value); }
    static void push(lua_State* L, Widget* widget) { pushWidget(L, widget); }
};

// ---- Constructor ---------------------------------------------------------------------

bool readConstructorArguments(lua_State* L, Widget*& widget, ObjectManager*& manager)
{
    return lua_gettop(L) == 3 &&
           qz::script::luaToObject(L, 2, BOUND_OBJECT_CONST, true, widget, Widget::getScriptClass()) &&
           qz::script::luaToObject(L, 3, BOUND_OBJECT_CONST, true, manager,
                                   qz::script::getScriptClass<ObjectManager>());
}

bool checkConstructor(lua_State* L)
{
    Widget* widget = nullptr;
    ObjectManager* manager = nullptr;
    return readConstructorArguments(L, widget, manager);
}

int construct(lua_State* L, std::uint32_t)
{
    Widget* widget = nullptr;
    ObjectManager* manager = nullptr;
    readConstructorArguments(L, widget, manager);
    qz::script::pushAdoptedObject(L, new (std::nothrow) WidgetPointer(widget, manager, false),
                                  WidgetPointer::getScriptClass());
    return 1;
}

// ---- Methods -------------------------------------------------------------------------

Widget* getWidget(const WidgetPointer& pointer)
{
    return pointer.get();
}

// A const handle answers with a placeholder too: an empty handle never hands out nil to a
// use that asked for a widget. Every handle scripts see is a heap object made non-const.
Widget* getSafeWidget(const WidgetPointer& pointer)
{
    return const_cast<WidgetPointer&>(pointer).getSafe();
}

bool isPointerValid(const WidgetPointer& pointer)
{
    return pointer.isValid();
}

void resetPointer(WidgetPointer& pointer, WidgetArgument argument)
{
    pointer.reset(argument.widget);
}

void setPointerOwned(WidgetPointer& pointer, FlagArgument owned)
{
    pointer.setOwned(owned.value);
}

// ---- Forwarding ----------------------------------------------------------------------

/// The handle at index in any form, or null.
WidgetPointer* readPointer(lua_State* L, int index)
{
    WidgetPointer* pointer = nullptr;
    if (!qz::script::luaToObject(L, index, 0u, false, pointer, WidgetPointer::getScriptClass()))
        return nullptr;
    return pointer;
}

/// The widget a forwarded use reaches; an empty handle takes its placeholder first. Null
/// when the handle holds the placeholder, or none could be made.
Widget* usableWidget(WidgetPointer& pointer)
{
    Widget* widget = pointer.getSafe();
    return widget == nullptr || pointer.isPlaceholder() ? nullptr : widget;
}

int raiseBrokenPointer(lua_State* L)
{
    return qz::script::raiseLuaError(L, "Something terribly wrong with WidgetPointer");
}

/// The function a forwarded read found, called with every handle among the arguments
/// replaced by its widget; all its results are returned.
int callForwarded(lua_State* L)
{
    const int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i)
    {
        WidgetPointer* pointer = readPointer(L, i);
        if (pointer == nullptr)
            continue;
        Widget* widget = usableWidget(*pointer);
        if (widget == nullptr)
        {
            char position[16];
            std::snprintf(position, sizeof(position), "%i", i);
            return qz::script::raiseLuaError(L, "Widget in parameter ", position,
                                             " has been destroyed, function call ignored.");
        }
        pushWidget(L, widget);
        lua_replace(L, i);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, count, LUA_MULTRET);
    return lua_gettop(L);
}

/// "__index" (handle, key): the widget's field; a function comes back wrapped so that the
/// handle, used as self, reaches it as the widget.
int forwardIndex(lua_State* L)
{
    WidgetPointer* pointer = readPointer(L, 1);
    if (pointer == nullptr)
        return raiseBrokenPointer(L);
    Widget* widget = usableWidget(*pointer);
    if (widget == nullptr)
    {
        // The text of a copy: converting the key itself would change what it names.
        lua_pushvalue(L, 2);
        const char* key = lua_tostring(L, -1);
        return qz::script::raiseLuaError(L, "Widget has been destroyed, function call '",
                                         key != nullptr ? key : luaL_typename(L, 2), "' ignored.");
    }
    pushWidget(L, widget);
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    if (lua_isfunction(L, -1))
        lua_pushcclosure(L, &callForwarded, 1);
    return 1;
}

/// "__newindex" (handle, key, value): the widget's assignment by name.
int forwardNewIndex(lua_State* L)
{
    WidgetPointer* pointer = readPointer(L, 1);
    if (pointer == nullptr)
        return raiseBrokenPointer(L);
    Widget* widget = usableWidget(*pointer);
    if (widget == nullptr)
        return qz::script::raiseLuaError(L, "Widget has been destroyed, assignment ignored.");
    lua_pushvalue(L, 2);
    const char* key = lua_tostring(L, -1);
    if (key == nullptr)
        return qz::script::raiseLuaError(L, "Widget field name of type ", luaL_typename(L, 2),
                                         " is not a text, assignment ignored.");
    if (!widget->assignByName(L, key, 3))
        return qz::script::raiseLuaError(L, "Invalid parameter for ", widget->getClassName().getChars(),
                                         " property \"", key, "\", assignment ignored.");
    return 0;
}

} // namespace

qz::script::ScriptClass& WidgetPointer::getScriptClass()
{
    // Handles have no script equality: "==" raises the class's not-registered error.
    return qz::script::makeValueScriptClass<WidgetPointer>("WidgetPointer", nullptr, nullptr);
}

void WidgetPointer::registerToLua(lua_State* L)
{
    qz::script::ScriptClass& scriptClass = getScriptClass();
    if (scriptClass.isRegisteredIn(L))
    {
        // Pushing a handle registers the bare class; the functions tell a full registration.
        scriptClass.pushClassTable(L);
        lua_getfield(L, -1, "get");
        const bool done = !lua_isnil(L, -1);
        lua_pop(L, 2);
        if (done)
            return;
    }
    scriptClass.registerToLua(L);
    qz::script::addValueConstructor(L, scriptClass, &checkConstructor, &construct);
    using qz::script::bindValueMethodOf;
    bindValueMethodOf<PushResult, &WidgetPointer::getScriptClass>(L, "get", &getWidget);
    bindValueMethodOf<PushResult, &WidgetPointer::getScriptClass>(L, "getSafe", &getSafeWidget);
    bindValueMethodOf<PushResult, &WidgetPointer::getScriptClass>(L, "isValid", &isPointerValid);
    bindValueMethodOf<PushResult, &WidgetPointer::getScriptClass>(L, "reset", &resetPointer);
    bindValueMethodOf<PushResult, &WidgetPointer::getScriptClass>(L, "setOwned", &setPointerOwned);
}

void WidgetPointer::registerForwardingToLua(lua_State* L)
{
    qz::script::ScriptClass& scriptClass = getScriptClass();
    for (const std::uint32_t flags : {0u, BOUND_OBJECT_ADOPTED})
    {
        // A bare userdata given the metatable of these flags shows which table that is; it
        // is no bound object, so the adopted table's "__gc" leaves it alone.
        lua_newuserdata(L, 0);
        scriptClass.setObjectMetatable(L, flags);
        lua_getmetatable(L, -1);
        lua_pushcfunction(L, &forwardIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, &forwardNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pop(L, 2);
    }
}

} // namespace qz::engine::gui
