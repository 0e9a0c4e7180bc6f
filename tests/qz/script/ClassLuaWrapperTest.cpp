#include "qz/script/ClassLuaWrapper.h"

#include "qz/script/LuaTestSupport.h"

#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/eventbase/ObjectEventListener.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/script/LuaState.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace qz::script {
namespace {

using qz::engine::base::FloatObjectPropertyContainer;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::objectbase::ObjectClass;

class NamedListener : public qz::engine::base::eventbase::ObjectEventListener
{
public:
    using ObjectEventListener::ObjectEventListener;
    qz::engine::base::eventbase::ObjectEvent* createEvent() const override { return nullptr; }
    void handleEvent(qz::engine::base::treebase::IObjectTreeNode*, qz::engine::base::eventbase::ObjectEvent*) const override
    {
    }
};

class NamedSignal : public qz::engine::base::ILuaSignalWrapper
{
public:
    using ILuaSignalWrapper::ILuaSignalWrapper;
    qz::engine::base::LuaBindWrapper* connect(lua_State*, int, int) const override { return nullptr; }
};

/// A parent with one property and one listener, and a child with its own members, made by
/// hand so the text depends on nothing but the tables.
struct WrapperClasses
{
    WrapperClasses()
    {
        parent = ObjectClass::findOrCreate("WrapParent", 3, makeClassId("wPa1"), "");
        parent->addProperty(new FloatObjectPropertyContainer(0, "Inherited", 0.0f, "", ""));
        parent->addProperty(new FloatObjectPropertyContainer(1, "scriptHealth", 1.0f, "LuaProperty", ""));
        parent->addEventListener(new NamedListener(0, "onInherited", ""));
        parent->addLuaSignalWrapper(new NamedSignal("signalOpened"));
        child = ObjectClass::findOrCreate("Foo", 3, makeClassId("wFo1"), "");
        child->inheritMembersFrom(parent);
        child->addProperty(new FloatObjectPropertyContainer(2, "Speed", 0.0f, "", ""));
        child->addProperty(new FloatObjectPropertyContainer(3, "speed", 0.0f, "LuaProperty", ""));
        child->addProperty(new FloatObjectPropertyContainer(4, "bad name", 0.0f, "", ""));
        child->addEventListener(new NamedListener(1, "onOpen", "LuaListener"));
    }

    ObjectClass* parent;
    ObjectClass* child;
};

WrapperClasses& classes()
{
    static WrapperClasses instance;
    return instance;
}

const char* const ENGINE_BASE[] = {"engine", "base", ""};

TEST(ClassLuaWrapper, WritesAccessorsConstantsAndTypeAccessorInOrder)
{
    test::RecordingLogger log;
    std::string text;
    buildClassLuaWrapperText(ENGINE_BASE, "Foo", *classes().child, text);
    const std::string expected = "function engine.base.Foo:setSpeed(v)\n"
                                 "  self:setPropertyValue(2, v)\n"
                                 "end\n"
                                 "function engine.base.Foo:getSpeed()\n"
                                 "  return self:getPropertyValue(2)\n"
                                 "end\n"
                                 "engine.base.Foo.PropertySpeed = 2\n"
                                 "function engine.base.Foo:setSpeed(v)\n"
                                 "  self:setPropertyValue(3, v)\n"
                                 "end\n"
                                 "function engine.base.Foo:getSpeed()\n"
                                 "  return self:getPropertyValue(3)\n"
                                 "end\n"
                                 "engine.base.Foo.PropertySpeed = 3\n"
                                 "engine.base.Foo.EventOnOpen = 1\n"
                                 "function engine.base.Foo:connectSignalOpened(target)\n"
                                 "  return self:connectSignal(engine.base.Foo.SignalSignalOpened, target)\n"
                                 "end\n"
                                 "engine.base.Foo.SignalSignalOpened = 0\n"
                                 "function engine.base.Foo.getTypeUH()\n"
                                 "  return typeManager:getStaticDefaultType(engine.base.Foo.getStaticClassId()):"
                                 "getUnifiedHandle()\n"
                                 "end\n"
                                 "engine.base.Foo.PropertyscriptHealth = 1\n"
                                 "function engine.base.Foo:setscriptHealth(v)\n"
                                 "  self:setPropertyValue(engine.base.Foo.PropertyscriptHealth, v)\n"
                                 "end\n"
                                 "function engine.base.Foo:getscriptHealth()\n"
                                 "  return self:getPropertyValue(engine.base.Foo.PropertyscriptHealth)\n"
                                 "end\n"
                                 "engine.base.Foo.Propertyspeed = 3\n"
                                 "function engine.base.Foo:setspeed(v)\n"
                                 "  self:setPropertyValue(engine.base.Foo.Propertyspeed, v)\n"
                                 "end\n"
                                 "function engine.base.Foo:getspeed()\n"
                                 "  return self:getPropertyValue(engine.base.Foo.Propertyspeed)\n"
                                 "end\n"
                                 "engine.base.Foo.EventOnOpen = 1\n";
    EXPECT_EQ(text, expected);
    // The property whose name is no identifier is left out, and said so.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ClassLuaWrapper, BareClassNameAndRefusedNames)
{
    test::RecordingLogger log;
    const char* const none[] = {""};
    std::string text;
    buildClassLuaWrapperText(none, "WrapParent", *classes().parent, text);
    EXPECT_EQ(text.rfind("function WrapParent:setInherited(v)\n", 0), 0u);

    buildClassLuaWrapperText(none, "Bad-Name", *classes().parent, text);
    EXPECT_TRUE(text.empty());
    const char* const badNamespace[] = {"engine", "x]]os=1--", ""};
    buildClassLuaWrapperText(badNamespace, "Foo", *classes().parent, text);
    EXPECT_TRUE(text.empty());
}

TEST(ClassLuaWrapper, TextRunsInAStateAndGivesNamedAccessors)
{
    test::MapFileSource files;
    files.files["data/script/foo_extra.lub"] = "engine = engine or {} engine.base = engine.base or {}"
                                               " engine.base.Foo = engine.base.Foo or {} extraRan = true";
    LuaState state(&files, nullptr, "global");
    const char* const extra[] = {"data/script/foo_extra.lua", nullptr};
    writeClassLuaWrapper(state, ENGINE_BASE, "Foo", extra, *classes().child);
    lua_State* L = state.getLuaState();
    ASSERT_EQ(luaL_dostring(L, "return extraRan, engine.base.Foo.PropertySpeed, type(engine.base.Foo.setSpeed)"), 0);
    EXPECT_TRUE(lua_toboolean(L, -3));
    EXPECT_EQ(lua_tonumber(L, -2), 3); // the script-declared "speed" comes later and wins
    EXPECT_STREQ(lua_tostring(L, -1), "function");
    lua_settop(L, 0);
}

TEST(ClassLuaWrapper, AppendNamespaceNameEndsWithTheClassAndAnEmptyText)
{
    const char* const* list = appendNamespaceName("Foo", ENGINE_BASE);
    EXPECT_STREQ(list[0], "engine");
    EXPECT_STREQ(list[1], "base");
    EXPECT_STREQ(list[2], "Foo");
    EXPECT_STREQ(list[3], "");
    const char* const empty[] = {""};
    const char* const* bare = appendNamespaceName("Bar", empty);
    EXPECT_STREQ(bare[0], "Bar");
    EXPECT_STREQ(bare[1], "");
}

} // namespace
} // namespace qz::script
