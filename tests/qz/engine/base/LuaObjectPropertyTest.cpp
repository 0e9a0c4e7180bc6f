#include "qz/engine/base/LuaObjectProperty.h"

#include "qz/engine/base/PropertyDataBlock.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/script/LuaState.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/ScriptObject.h"

#include "qz/engine/base/TestTreeNode.h"
#include "qz/engine/base/objectbase/ReflectTestClasses.h"

#include "../../script/LuaTestSupport.h"

#include "qz/script/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace qz::engine::base::test {

// Two scene-like classes whose start-up scripts declare properties. Scene gets exactly the
// declarations of the layout example; Actor gets everything else. The subclass registers
// with Actor, before any declaration.

/// Stands in for the tree node's initialisation: the block is made from the class's layout
/// as it is now.
class ScriptPropertyNode : public TestTreeNode
{
public:
    void initialize() { getPropertyData().create(getObjectClass()->getPropertyDataLayout()); }
};

class ScriptPropertyScene : public ScriptPropertyNode
{
    QZ_OBJECT(ScriptPropertyScene, ScriptPropertyNode)
};

class ScriptPropertyActor : public ScriptPropertyNode
{
    QZ_OBJECT(ScriptPropertyActor, ScriptPropertyNode)
};

class ScriptPropertyEarlyActor : public ScriptPropertyActor
{
    QZ_OBJECT(ScriptPropertyEarlyActor, ScriptPropertyActor)
};

QZ_REFLECT(ScriptPropertyScene, "tSPS", 2, "test.scriptproperty", "")
{
    if (lua_State* L = r.getLuaState())
        bindAddPropertyFunction<ScriptPropertyScene>(L);
}

QZ_REFLECT(ScriptPropertyActor, "tSPA", 3, "test.scriptproperty", "")
{
    if (lua_State* L = r.getLuaState())
        bindAddPropertyFunction<ScriptPropertyActor>(L);
}

QZ_REFLECT(ScriptPropertyEarlyActor, "tSPE", 3, "test.scriptproperty", "") {}

namespace {

using qz::script::test::endsWith;
using qz::string::DynamicString;
using qz::string::StringRecord;

lua_State* registeredLua()
{
    return objectbase::test::registeredState().getLuaState();
}

/// Runs a chunk in the registered state; the error text, or "" on success.
std::string run(const std::string& code)
{
    return qz::script::test::runChunk(registeredLua(), code.c_str());
}

ObjectProperty* findProperty(const objectbase::ObjectClass& objectClass, const char* name)
{
    for (ObjectProperty* property : objectClass.getProperties())
        if (property->getName() == name)
            return property;
    return nullptr;
}

/// The actor's declarations, once per run.
void declareActorProperties()
{
    static const std::string error = run("local A = test.scriptproperty.ScriptPropertyActor\n"
                                         "A.addProperty(engine.TypeInt, 'Count', 'not a number', '', '')\n"
                                         "A.addProperty(engine.TypeInt, 'Level', -3.7, 'NoEdit', 'Level')\n"
                                         "A.addProperty(engine.TypeBool, 'Flag', nil, '', '')\n"
                                         "A.addProperty(engine.TypeUH, 'Target', UH('5'), '', '')\n"
                                         "A.addProperty(engine.TypeUH, 'NoTarget', 3, '', '')\n"
                                         "A.addProperty(engine.TypeString, 'Title', 'ScriptPropertyTest title', "
                                         "'', 'The title')\n"
                                         "A.addProperty(engine.TypeFloat, 'Speed', 1.5, 'NoSave|NoNetSync', '')\n");
    ASSERT_EQ(error, "");
}

std::int16_t referenceCount(const DynamicString& text)
{
    return StringRecord::getCount(text.getChars());
}

TEST(ScriptPropertyTest, DeclarationsLayOutOneSlotEach)
{
    static const std::string error = run("local S = test.scriptproperty.ScriptPropertyScene\n"
                                         "S.addProperty(engine.TypeBool, 'Visible', true, 'NoSave', 'Shown')\n"
                                         "S.addProperty(engine.TypeFloat, 'Scale', 2.5, '', '')\n");
    ASSERT_EQ(error, "");
    const objectbase::ObjectClass& scene = *ScriptPropertyScene::getStaticObjectClass();
    const PropertyDataLayout& layout = scene.getPropertyDataLayout();
    ASSERT_EQ(layout.getSlotCount(), 2u);
    EXPECT_EQ(layout.getEntry(0).offset, 0u);
    EXPECT_EQ(layout.getEntry(0).size, 1u);
    EXPECT_EQ(layout.getEntry(1).offset, 1u);
    EXPECT_EQ(layout.getEntry(1).size, 4u);
    EXPECT_EQ(layout.getTotalSize(), 5u);
    EXPECT_EQ(layout.getPointerTableSize(), 2 * sizeof(void*));

    ObjectProperty* visible = findProperty(scene, "Visible");
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->getValueType(), ObjectProperty::TYPE_BOOL);
    EXPECT_EQ(visible->getFlags(), 0xAu); // NoSave and LuaProperty
    EXPECT_STREQ(visible->getFlagText(), "NoSave");
    EXPECT_STREQ(visible->getDescription(), "Shown");
    EXPECT_EQ(visible->getIndex(), scene.getPropertyCount() - 2);

    ScriptPropertyScene node;
    node.initialize();
    EXPECT_EQ(node.getPropertyData().getSize(), 2 * sizeof(void*) + 5);
    EXPECT_TRUE(visible->getBool(&node));
    EXPECT_EQ(findProperty(scene, "Scale")->getFloat(&node), 2.5f);
}

TEST(ScriptPropertyTest, DefaultsOfTheWrongKindAreTheZeroValue)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    ScriptPropertyActor node;
    node.initialize();
    EXPECT_EQ(findProperty(actor, "Count")->getInt(&node), 0);
    EXPECT_EQ(findProperty(actor, "Level")->getInt(&node), -3);
    EXPECT_FALSE(findProperty(actor, "Flag")->getBool(&node));
    EXPECT_EQ(findProperty(actor, "Target")->getUH(&node), handle::UH(5));
    EXPECT_EQ(findProperty(actor, "NoTarget")->getUH(&node), handle::UH_NONE);
    EXPECT_EQ(findProperty(actor, "Title")->getDynamicString(&node), "ScriptPropertyTest title");
    EXPECT_EQ(findProperty(actor, "Speed")->getFloat(&node), 1.5f);
    EXPECT_EQ(findProperty(actor, "Speed")->getFlags(), 0x2Au);
    EXPECT_EQ(findProperty(actor, "Level")->getFlags(), 0x6u);
}

TEST(ScriptPropertyTest, TypedSetsWriteTheObjectsOwnSlotAndNotify)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    ObjectProperty* level = findProperty(actor, "Level");
    ScriptPropertyActor first;
    ScriptPropertyActor second;
    first.initialize();
    second.initialize();

    level->setInt(&first, 42);
    EXPECT_EQ(level->getInt(&first), 42);
    EXPECT_EQ(level->getInt(&second), -3);
    ASSERT_EQ(first.changedProperties.size(), 1u);
    EXPECT_EQ(first.changedProperties[0], level->getIndex());

    // The non-notifying store.
    static_cast<LuaIntObjectPropertyBase*>(level)->setValue(&first, 7);
    EXPECT_EQ(level->getInt(&first), 7);
    EXPECT_EQ(first.changedProperties.size(), 1u);
    // Other kinds' pairs keep the base behaviour.
    level->setFloat(&first, 3.0f);
    EXPECT_EQ(level->getInt(&first), 7);
}

TEST(ScriptPropertyTest, StringValuesKeepTheirReferencesBalanced)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    ObjectProperty* title = findProperty(actor, "Title");
    const DynamicString fallback = title->getDynamicString(nullptr);
    const DynamicString other("ScriptPropertyTest other title");
    const std::int16_t fallbackBefore = referenceCount(fallback);
    const std::int16_t otherBefore = referenceCount(other);
    {
        ScriptPropertyActor first;
        ScriptPropertyActor second;
        first.initialize();
        second.initialize();
        title->setDynamicString(&first, other);
        title->setDynamicString(&second, other);
        EXPECT_EQ(title->getDynamicString(&first), other);
    }
    EXPECT_EQ(referenceCount(fallback), fallbackBefore);
    EXPECT_EQ(referenceCount(other), otherBefore);
}

TEST(ScriptPropertyTest, ObjectsInitialisedBeforeADeclarationHaveNoSlotForIt)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    ScriptPropertyActor older;
    older.initialize();
    const std::uint32_t olderSize = older.getPropertyData().getSize();

    // A fresh name per run, as declarations stay for the run.
    static int declarations = 0;
    const std::string name = "Late" + std::to_string(++declarations);
    ASSERT_EQ(run("test.scriptproperty.ScriptPropertyActor.addProperty(engine.TypeString, '" + name +
                  "', 'ScriptPropertyTest late', '', '')"),
              "");
    ObjectProperty* late = findProperty(actor, name.c_str());
    ASSERT_NE(late, nullptr);

    // The older object reads the default and ignores writes.
    EXPECT_EQ(late->getDynamicString(&older), "ScriptPropertyTest late");
    late->setDynamicString(&older, DynamicString("ScriptPropertyTest ignored"));
    EXPECT_EQ(late->getDynamicString(&older), "ScriptPropertyTest late");
    EXPECT_EQ(older.getPropertyData().getSize(), olderSize);

    ScriptPropertyActor newer;
    newer.initialize();
    late->setDynamicString(&newer, DynamicString("ScriptPropertyTest kept"));
    EXPECT_EQ(late->getDynamicString(&newer), "ScriptPropertyTest kept");
}

TEST(ScriptPropertyTest, AnInvalidTypeIsRefusedAndAddsNothing)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    const std::int32_t count = actor.getPropertyCount();
    const std::uint32_t slots = actor.getPropertyDataLayout().getSlotCount();
    const std::string refused = run("test.scriptproperty.ScriptPropertyActor.addProperty(engine.LuaPropertyType(7), "
                                    "'Broken', 1, '', '')");
    EXPECT_TRUE(endsWith(refused, "qz::engine::base::StaticObjectInitializer::addLuaProperty - Invalid type given "
                                  "for property Broken"))
        << refused;
    EXPECT_EQ(actor.getPropertyCount(), count);
    EXPECT_EQ(actor.getPropertyDataLayout().getSlotCount(), slots);
}

TEST(ScriptPropertyTest, PropertyTypeIsAGlobalAndAnEngineMember)
{
    EXPECT_EQ(run("assert(LuaPropertyType == engine.LuaPropertyType)\n"
                  "assert(LuaPropertyType(4):toInt() == 4 and LuaPropertyType(4) == engine.TypeString)"),
              "");
    const std::string refused = run("test.scriptproperty.ScriptPropertyActor.addProperty(LuaPropertyType(7), "
                                    "'BrokenGlobal', 1, '', '')");
    EXPECT_TRUE(endsWith(refused, "Invalid type given for property BrokenGlobal")) << refused;
    // The enum's functions name it without its namespace.
    const std::string extra = run("engine.TypeInt:toInt(1)");
    EXPECT_TRUE(endsWith(extra, "Function LuaPropertyType.toInt expects 0 arguments, received 1.")) << extra;
    const std::string invalid = run("LuaPropertyType.toInt(5)");
    EXPECT_TRUE(endsWith(invalid, "Function LuaPropertyType.toInt called for object of invalid type.")) << invalid;
}

TEST(ScriptPropertyTest, ANumberAsTextDefaultGivesAnEmptyText)
{
    // A fresh name per run, as declarations stay for the run.
    static int declarations = 0;
    const std::string name = "NumberTitle" + std::to_string(++declarations);
    ASSERT_EQ(run("test.scriptproperty.ScriptPropertyActor.addProperty(engine.TypeString, '" + name +
                  "', 12, '', '')"),
              "");
    ObjectProperty* title = findProperty(*ScriptPropertyActor::getStaticObjectClass(), name.c_str());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getDynamicString(nullptr), "");
}

TEST(ScriptPropertyTest, ScriptFunctionChecksItsArguments)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    const std::int32_t count = actor.getPropertyCount();
    struct Case
    {
        const char* arguments;
        const char* expected;
    };
    const Case cases[] = {
            {"engine.TypeInt, 'Short'", "addProperty expects 5 arguments, received 2."},
            {"0, 'Numbered', 1, '', ''", "addProperty argument 1 is of invalid type 'number'."},
            {"engine.TypeInt, nil, 1, '', ''", "addProperty argument 2 is of invalid type 'nil'."},
            {"engine.TypeInt, 'NoFlags', 1, {}, ''", "addProperty argument 4 is of invalid type 'table'."},
            {"engine.TypeInt, 'NoText', 1, '', true", "addProperty argument 5 is of invalid type 'boolean'."},
    };
    for (const Case& c : cases)
    {
        const std::string error =
                run(std::string("test.scriptproperty.ScriptPropertyActor.addProperty(") + c.arguments + ")");
        EXPECT_TRUE(endsWith(error, std::string("Function test.scriptproperty.ScriptPropertyActor.") + c.expected))
            << c.arguments << " gave " << error;
    }
    EXPECT_EQ(actor.getPropertyCount(), count);
}

TEST(ScriptPropertyTest, SubclassRegisteredBeforeTheDeclarationsHasNoSlots)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& early = *ScriptPropertyEarlyActor::getStaticObjectClass();
    EXPECT_EQ(early.getPropertyDataLayout().getSlotCount(), 0u);
    EXPECT_EQ(findProperty(early, "Level"), nullptr);
}

TEST(ScriptPropertyTest, ScriptPropertiesAreNotClonedButMakeContainers)
{
    ASSERT_NO_FATAL_FAILURE(declareActorProperties());
    const objectbase::ObjectClass& actor = *ScriptPropertyActor::getStaticObjectClass();
    ObjectProperty* speed = findProperty(actor, "Speed");
    EXPECT_EQ(speed->clone(), nullptr);

    ScriptPropertyActor node;
    node.initialize();
    speed->setFloat(&node, 9.0f);
    ObjectProperty* container = speed->createContainer(3, &node);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getIndex(), 3);
    EXPECT_EQ(container->getValueType(), ObjectProperty::TYPE_FLOAT);
    EXPECT_EQ(container->getFloat(nullptr), 9.0f);
    EXPECT_TRUE(container->hasFlags(ObjectProperty::FLAG_CONTAINER_PROPERTY));
    delete container;
}

} // namespace
} // namespace qz::engine::base::test
