#include "qz/engine/gui/WidgetPointer.h"

#include "WidgetTestWorld.h"

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/gui/NullWidget.h"
#include "qz/script/LuaArguments.h"
#include "qz/script/LuaObjectManagerType.h"
#include "qz/script/ScriptClass.h"

#include "../../script/LuaTestSupport.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <initializer_list>
#include <memory>
#include <string>

namespace qz::engine::gui::test {

namespace {

using base::objectbase::ObjectManager;
using qz::script::test::endsWith;

const char* const DESTROYED_ASSIGNMENT = "Widget has been destroyed, assignment ignored.";

/// The one test state with a world of widgets, the manager as the global "manager" and
/// helpers for the globals a test sets; every global a test may set is cleared at the end.
class LuaWidgetPointer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = world.lua();
        top = lua_gettop(L);
        // Registration is once per state: these find the classes in place after the first.
        qz::script::registerObjectManagerToLua(L);
        WidgetPointer::registerToLua(L);
        WidgetPointer::registerForwardingToLua(L);
        qz::script::pushReference(L, &world.manager, qz::script::getScriptClass<ObjectManager>());
        lua_setglobal(L, "manager");
    }
    void TearDown() override
    {
        for (const char* name : {"manager", "p", "q", "e", "d", "c", "s", "w", "x", "cw", "result"})
        {
            lua_pushnil(L);
            lua_setglobal(L, name);
        }
        lua_gc(L, LUA_GCCOLLECT, 0);
        EXPECT_EQ(top, lua_gettop(L));
    }

    /// Runs code; the error message, or "" when it ran.
    std::string run(const char* code)
    {
        return qz::script::test::runChunk(L, code);
    }

    /// tostring of an expression.
    std::string eval(const char* expression)
    {
        const std::string code = std::string("result = tostring(") + expression + ")";
        const std::string error = run(code.c_str());
        if (!error.empty())
            return "error: " + error;
        lua_getglobal(L, "result");
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    void setWidget(const char* name, Widget* widget)
    {
        widget->getScriptObject(L).push(L);
        lua_setglobal(L, name);
    }

    /// The handle in the global of that name, or null.
    WidgetPointer* pointer(const char* name)
    {
        lua_getglobal(L, name);
        WidgetPointer* result = nullptr;
        if (!qz::script::luaToObject(L, -1, 0u, false, result, WidgetPointer::getScriptClass()))
            result = nullptr;
        lua_pop(L, 1);
        return result;
    }

    WidgetTestWorld world;
    lua_State* L = nullptr;
    int top = 0;
};

TEST_F(LuaWidgetPointer, EmptyPointerHandsOutOnePlaceholderThatNeverCountsAsValid)
{
    ASSERT_EQ("", run("p = WidgetPointer(nil, manager)"));
    EXPECT_EQ("false", eval("WidgetPointer.isValid(p)"));
    EXPECT_EQ("true", eval("WidgetPointer.get(p) == nil"));
    EXPECT_EQ(0u, world.countWidgets());

    ASSERT_EQ("", run("s = WidgetPointer.getSafe(p)"));
    ASSERT_NE(nullptr, pointer("p"));
    EXPECT_TRUE(pointer("p")->isPlaceholder());
    EXPECT_NE(nullptr, dynamic_cast<NullWidget*>(pointer("p")->get()));
    EXPECT_EQ("true", eval("rawequal(s, WidgetPointer.get(p)) and rawequal(s, WidgetPointer.getSafe(p))"));
    EXPECT_EQ("false", eval("WidgetPointer.isValid(p)"));
    EXPECT_EQ(1u, world.countWidgets());

    // Resetting deletes the placeholder; a widget it does not own it only lets go of.
    LabelTestWidget* widget = world.createLabel();
    const base::handle::UH uh = widget->getUnifiedHandle();
    setWidget("w", widget);
    ASSERT_EQ("", run("WidgetPointer.reset(p, w)"));
    EXPECT_EQ("true", eval("WidgetPointer.isValid(p)"));
    EXPECT_EQ(1u, world.countWidgets());
    ASSERT_EQ("", run("WidgetPointer.reset(p, nil)"));
    EXPECT_EQ("false", eval("WidgetPointer.isValid(p)"));
    EXPECT_TRUE(world.isRegistered(uh));
}

TEST_F(LuaWidgetPointer, GetAnswersTheWidgetsOwnPlainObject)
{
    LabelTestWidget* widget = world.createLabel();
    setWidget("w", widget);
    ASSERT_EQ("", run("p = WidgetPointer(w, manager)"));
    EXPECT_EQ("true", eval("rawequal(WidgetPointer.get(p), w) and rawequal(WidgetPointer.getSafe(p), w)"));

    ASSERT_EQ("", run("result = WidgetPointer.get(p)"));
    lua_getglobal(L, "result");
    const qz::script::BoundObject* bound = qz::script::toBoundObject(L, -1);
    ASSERT_NE(nullptr, bound);
    EXPECT_EQ(&LabelTestWidget::getScriptClass(), bound->scriptClass);
    EXPECT_EQ(&widget->getObjectScriptClass(), bound->scriptClass);
    EXPECT_EQ(0u, bound->tag & (qz::script::BOUND_OBJECT_CONST | qz::script::BOUND_OBJECT_ADOPTED));
    lua_pop(L, 1);
}

TEST_F(LuaWidgetPointer, CallsAndFieldsGoToTheWidget)
{
    LabelTestWidget* widget = world.createLabel();
    setWidget("w", widget);
    ASSERT_EQ("", run("p = WidgetPointer(w, manager)"));

    // Calls reach the widget's functions with the widget as self.
    ASSERT_EQ("", run("p:setLabel('hello')"));
    EXPECT_EQ("hello", widget->label);
    EXPECT_EQ("hello", eval("p:getLabel()"));
    ASSERT_EQ("", run("function test.gui.LabelTestWidget:pair(value) return self, value end "
                      "test.gui.LabelTestWidget.kind = 'label'"));
    EXPECT_EQ("2", eval("select('#', p:pair(5))"));
    EXPECT_EQ("true", eval("rawequal((p:pair(5)), w)"));
    EXPECT_EQ("5", eval("select(2, p:pair(5))"));
    // Other values come back as the widget gives them.
    EXPECT_EQ("label", eval("p.kind"));
    EXPECT_EQ("nil", eval("p.missing"));

    // Assignments: a property through its setter, any other name as the widget's data.
    ASSERT_EQ("", run("p.Width = 3.5"));
    EXPECT_FLOAT_EQ(3.5f, widget->width);
    ASSERT_EQ("", run("p.note = 7"));
    const qz::script::ScriptObject* note = widget->findLuaData("note");
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(LUA_TNUMBER, note->getType());
    EXPECT_EQ("Invalid parameter for LabelTestWidget property \"Width\", assignment ignored.", run("p.Width = {}"));
    EXPECT_FLOAT_EQ(3.5f, widget->width);
    EXPECT_EQ("nil", eval("rawget(test.gui.LabelTestWidget, 'note')"));

    ASSERT_EQ("", run("test.gui.LabelTestWidget.pair = nil test.gui.LabelTestWidget.kind = nil"));
}

TEST_F(LuaWidgetPointer, UsingThePointerOfADestroyedWidgetRaises)
{
    LabelTestWidget* widget = world.createLabel();
    setWidget("w", widget);
    ASSERT_EQ("", run("p = WidgetPointer(w, manager)"));
    world.manager.deleteObject(widget);
    ASSERT_NE(nullptr, pointer("p"));
    EXPECT_EQ(nullptr, pointer("p")->get());
    EXPECT_EQ("false", eval("WidgetPointer.isValid(p)"));

    EXPECT_EQ("Widget has been destroyed, function call 'setLabel' ignored.", run("p:setLabel('x')"));
    EXPECT_EQ("Widget has been destroyed, function call 'anything' ignored.", run("local value = p.anything"));
    EXPECT_EQ("Widget has been destroyed, function call '1' ignored.", run("local value = p[1]"));
    EXPECT_EQ(DESTROYED_ASSIGNMENT, run("p.Width = 1"));
    // The placeholder taken by the first use stays with the pointer.
    EXPECT_TRUE(pointer("p")->isPlaceholder());
    EXPECT_EQ(1u, world.countWidgets());
    EXPECT_EQ("false", eval("WidgetPointer.isValid(p)"));
}

TEST_F(LuaWidgetPointer, PointerArgumentsArePassedAsTheirWidgets)
{
    LabelTestWidget* widget = world.createLabel();
    LabelTestWidget* other = world.createLabel();
    setWidget("w", widget);
    setWidget("x", other);
    ASSERT_EQ("", run("p = WidgetPointer(w, manager) q = WidgetPointer(w, manager) "
                      "e = WidgetPointer(nil, manager) d = WidgetPointer(x, manager)"));
    EXPECT_EQ("true", eval("p:isSameAs(q)"));
    EXPECT_EQ("true", eval("p:isSameAs(w)"));
    world.manager.deleteObject(other);

    struct Case
    {
        const char* chunk;
        const char* message;
    };
    const Case cases[] = {
            {"p:isSameAs(e)", "Widget in parameter 2 has been destroyed, function call ignored."},
            {"p:isSameAs(d)", "Widget in parameter 2 has been destroyed, function call ignored."},
            {"local f = p.isSameAs f(e, w)", "Widget in parameter 1 has been destroyed, function call ignored."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, run(c.chunk)) << c.chunk;
    // The empty pointer took its placeholder when it was passed.
    EXPECT_TRUE(pointer("e")->isPlaceholder());
    EXPECT_TRUE(pointer("d")->isPlaceholder());
}

TEST_F(LuaWidgetPointer, OwnedPointerDeletesItsWidgetWhenCollectedOrReset)
{
    LabelTestWidget* first = world.createLabel();
    LabelTestWidget* second = world.createLabel();
    LabelTestWidget* third = world.createLabel();
    const base::handle::UH firstUH = first->getUnifiedHandle();
    const base::handle::UH secondUH = second->getUnifiedHandle();
    const base::handle::UH thirdUH = third->getUnifiedHandle();
    setWidget("w", first);
    setWidget("x", second);
    setWidget("s", third);

    ASSERT_EQ("", run("p = WidgetPointer(w, manager) WidgetPointer.setOwned(p, true) p = nil collectgarbage()"));
    EXPECT_FALSE(world.isRegistered(firstUH));

    // nil reads as false: the pointer owns nothing any more.
    ASSERT_EQ("", run("p = WidgetPointer(x, manager) WidgetPointer.setOwned(p, true) "
                      "WidgetPointer.setOwned(p, nil) p = nil collectgarbage()"));
    EXPECT_TRUE(world.isRegistered(secondUH));

    ASSERT_EQ("", run("p = WidgetPointer(s, manager) WidgetPointer.setOwned(p, true) WidgetPointer.reset(p, x)"));
    EXPECT_FALSE(world.isRegistered(thirdUH));
    EXPECT_TRUE(world.isRegistered(secondUH));
    // Resetting to the widget already held changes nothing.
    ASSERT_EQ("", run("WidgetPointer.reset(p, x)"));
    EXPECT_TRUE(world.isRegistered(secondUH));
}

TEST_F(LuaWidgetPointer, MisuseRaisesTheBridgeAndPointerErrors)
{
    LabelTestWidget* widget = world.createLabel();
    setWidget("w", widget);
    qz::script::pushConstReference(L, widget, LabelTestWidget::getScriptClass());
    lua_setglobal(L, "cw");
    auto constPointer = std::make_unique<WidgetPointer>(widget, &world.manager);
    qz::script::pushConstReference(L, constPointer.get(), WidgetPointer::getScriptClass());
    lua_setglobal(L, "c");
    ASSERT_EQ("", run("p = WidgetPointer(nil, manager)"));

    const std::string noEqual = "Equal operator not registered for WidgetPointer and class does not allow pointer "
                                "comparison (by default).";
    const std::string noOverload = "Could not find a valid overload for constructor WidgetPointer.";
    struct Case
    {
        const char* chunk;
        std::string message;
    };
    const Case cases[] = {
            {"WidgetPointer.isValid(p, 1)", "Function WidgetPointer.isValid expects 0 arguments, received 1."},
            {"WidgetPointer.reset(p)", "Function WidgetPointer.reset expects 1 arguments, received 0."},
            {"WidgetPointer.reset(p, 5)", "Function WidgetPointer.reset argument 1 is of invalid type 'number'."},
            {"WidgetPointer.reset(p, cw)",
             "Function WidgetPointer.reset argument 1 is of invalid type 'test.gui.LabelTestWidget'."},
            {"WidgetPointer.setOwned(p, 'yes')",
             "Function WidgetPointer.setOwned argument 1 is of invalid type 'string'."},
            {"WidgetPointer.reset(c, nil)",
             "Function WidgetPointer.reset called for object of invalid type. Object must not be const."},
            {"WidgetPointer.setOwned(c, true)",
             "Function WidgetPointer.setOwned called for object of invalid type. Object must not be const."},
            {"WidgetPointer.isValid(manager)", "Function WidgetPointer.isValid called for object of invalid type."},
            {"WidgetPointer(5, manager)", noOverload},
            {"WidgetPointer(nil)", noOverload},
            {"WidgetPointer(cw, manager)", noOverload},
            {"getmetatable(p).__index(5, 'x')", "Something terribly wrong with WidgetPointer"},
            {"getmetatable(p).__newindex(manager, 'x', 1)", "Something terribly wrong with WidgetPointer"},
            {"local same = WidgetPointer(nil, manager) == p", noEqual},
            {"local same = c == p", noEqual},
    };
    for (const Case& c : cases)
    {
        const std::string message = run(c.chunk);
        EXPECT_TRUE(endsWith(message, c.message)) << c.chunk << ": " << message;
    }
    // A const pointer still answers the functions that take any pointer.
    EXPECT_EQ("true", eval("WidgetPointer.isValid(c) and rawequal(WidgetPointer.get(c), w)"));
    lua_pushnil(L);
    lua_setglobal(L, "c");
}

TEST_F(LuaWidgetPointer, PointerWithoutAManagerMakesAndDeletesNothing)
{
    LabelTestWidget* widget = world.createLabel();
    const base::handle::UH uh = widget->getUnifiedHandle();
    setWidget("w", widget);
    ASSERT_EQ("", run("p = WidgetPointer(nil, nil)"));
    EXPECT_EQ("true", eval("WidgetPointer.getSafe(p) == nil"));
    EXPECT_EQ("Widget has been destroyed, function call 'anything' ignored.", run("local value = p.anything"));
    EXPECT_EQ(DESTROYED_ASSIGNMENT, run("p.anything = 1"));
    EXPECT_EQ(1u, world.countWidgets());

    ASSERT_EQ("", run("q = WidgetPointer(w, nil) WidgetPointer.setOwned(q, true) q = nil collectgarbage()"));
    EXPECT_TRUE(world.isRegistered(uh));
}

// The native handle, as engine code uses it.
class LuaWidgetPointerNative : public ::testing::Test
{
protected:
    void TearDown() override { WidgetPointer::setGUIReleased(false); }

    WidgetTestWorld world;
};

TEST_F(LuaWidgetPointerNative, DestroyedSignalComesFirstAndEmptiesEveryPointer)
{
    LabelTestWidget* widget = world.createLabel();
    WidgetPointer first(widget, &world.manager);
    WidgetPointer second(widget, &world.manager);
    WidgetPointer late(nullptr, &world.manager);
    bool destroyingSeen = false;
    // A handle told of the widget only now must not take it.
    auto watch = widget->signalDestroyed.connect([&] {
        destroyingSeen = widget->isBeingDestroyed();
        late.reset(widget);
    });
    world.manager.deleteObject(widget);
    EXPECT_TRUE(destroyingSeen);
    EXPECT_EQ(nullptr, first.get());
    EXPECT_EQ(nullptr, second.get());
    EXPECT_EQ(nullptr, late.get());
    EXPECT_FALSE(first.isPlaceholder());
}

TEST_F(LuaWidgetPointerNative, DestroyingThePointerDeletesWhatItOwnsUnlessTheGUIWasReleased)
{
    LabelTestWidget* owned = world.createLabel();
    const base::handle::UH ownedUH = owned->getUnifiedHandle();
    {
        WidgetPointer pointer(owned, &world.manager, true);
        EXPECT_TRUE(pointer.isOwned());
    }
    EXPECT_FALSE(world.isRegistered(ownedUH));

    LabelTestWidget* kept = world.createLabel();
    const base::handle::UH keptUH = kept->getUnifiedHandle();
    {
        WidgetPointer pointer(kept, &world.manager, true);
        WidgetPointer::setGUIReleased(true);
    }
    EXPECT_TRUE(world.isRegistered(keptUH));
}

TEST_F(LuaWidgetPointerNative, PointerKeptPastItsManagerMakesAndDeletesNothing)
{
    auto other = std::make_unique<WidgetTestWorld>();
    WidgetPointer kept(nullptr, &other->manager, true);
    ASSERT_EQ(&other->manager, kept.getObjectManager());
    other.reset();
    EXPECT_EQ(nullptr, kept.getObjectManager());
    EXPECT_EQ(nullptr, kept.getSafe());
    LabelTestWidget* widget = world.createLabel();
    const base::handle::UH uh = widget->getUnifiedHandle();
    kept.reset(widget);
    kept.reset(nullptr);
    EXPECT_TRUE(world.isRegistered(uh));
}

TEST_F(LuaWidgetPointerNative, PlaceholderGoesWhenThePointerIsSetAgain)
{
    WidgetPointer pointer(nullptr, &world.manager);
    Widget* placeholder = pointer.getSafe();
    ASSERT_NE(nullptr, placeholder);
    EXPECT_EQ(base::objectbase::makeClassId("NulW"), placeholder->getObjectClass()->getClassId());
    EXPECT_TRUE(placeholder->isOfClass(Widget::getStaticObjectClass()));
    EXPECT_EQ(base::objectbase::makeClassId("Wdgt"), Widget::getStaticObjectClass()->getClassId());
    const base::handle::UH placeholderUH = placeholder->getUnifiedHandle();
    EXPECT_TRUE(pointer.isPlaceholder());
    EXPECT_FALSE(pointer.isValid());
    EXPECT_EQ(placeholder, pointer.getSafe());

    LabelTestWidget* widget = world.createLabel();
    pointer.reset(widget);
    EXPECT_FALSE(world.isRegistered(placeholderUH));
    EXPECT_TRUE(pointer.isValid());
    EXPECT_FALSE(pointer.isPlaceholder());
}

} // namespace

} // namespace qz::engine::gui::test
