#include "qz/engine/base/StringPropertyValue.h"

#include "PropertyTestClasses.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::engine::base::getStringPropertyValue;
using qz::engine::base::ObjectProperty;
using qz::engine::base::test::Door;

const ObjectProperty& property(const char* name)
{
    return qz::engine::base::test::doorProperty(name);
}

TEST(StringPropertyValueTest, StringKindsGiveTheirTextInlineUpTo70Characters)
{
    Door door;
    const std::string seventy(70, 'x');
    door.setLabel(seventy.c_str());
    bool isString = false;
    auto text = getStringPropertyValue(&door, property("Label"), &isString);
    EXPECT_TRUE(isString);
    EXPECT_TRUE(text.isInline());
    EXPECT_EQ(std::string(text.getChars()), seventy);

    const std::string seventyOne = seventy + "y";
    door.setNote(qz::string::TemporaryHeapString(seventyOne.c_str()));
    text = getStringPropertyValue(&door, property("Note"), &isString);
    EXPECT_TRUE(isString);
    EXPECT_FALSE(text.isInline());
    EXPECT_EQ(std::string(text.getChars()), seventyOne);
}

TEST(StringPropertyValueTest, EmptyAndOtherKinds)
{
    Door door;
    bool isString = false;
    EXPECT_TRUE(getStringPropertyValue(&door, property("Note"), &isString).isEmpty());
    EXPECT_TRUE(isString);
    door.setCount(12);
    EXPECT_TRUE(getStringPropertyValue(&door, property("Count"), &isString).isEmpty());
    EXPECT_FALSE(isString);
    EXPECT_TRUE(getStringPropertyValue(&door, property("Count")).isEmpty());
}

} // namespace
