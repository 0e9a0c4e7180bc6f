#include "qz/engine/base/PropertyDataLayout.h"

#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <gtest/gtest.h>

namespace {

using qz::engine::base::PropertyDataLayout;
using qz::engine::base::PropertySlotKind;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::objectbase::ObjectClass;

TEST(ScriptPropertyLayoutTest, SlotsArePackedInDeclarationOrder)
{
    const bool flag = true;
    const float scale = 2.5f;
    PropertyDataLayout layout;
    EXPECT_EQ(layout.addValueSlot(&flag, 1), 0);
    EXPECT_EQ(layout.addValueSlot(&scale, 4), 1);

    ASSERT_EQ(layout.getSlotCount(), 2u);
    EXPECT_EQ(layout.getEntry(0).offset, 0u);
    EXPECT_EQ(layout.getEntry(0).size, 1u);
    EXPECT_EQ(layout.getEntry(0).defaultValue, &flag);
    EXPECT_EQ(layout.getEntry(1).offset, 1u);
    EXPECT_EQ(layout.getEntry(1).size, 4u);
    EXPECT_EQ(&layout.getLastEntry(), &layout.getEntry(1));
    EXPECT_EQ(layout.getTotalSize(), 5u);
    EXPECT_EQ(layout.getPointerTableSize(), 2 * sizeof(void*));
    // Layouts grow one entry at a time, never doubling.
    EXPECT_EQ(layout.getSlots().capacity(), 2u);
}

TEST(ScriptPropertyLayoutTest, CopyFromPlacesTheParentsSlotsFirst)
{
    const int a = 1;
    const float b = 2.0f;
    const char c = 'c';
    PropertyDataLayout parent;
    parent.addValueSlot(&a, 4);
    parent.addValueSlot(&b, 4, PropertySlotKind::Plain);

    PropertyDataLayout child;
    child.copyFrom(parent);
    ASSERT_EQ(child.getSlotCount(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(child.getEntry(i).offset, parent.getEntry(i).offset);
        EXPECT_EQ(child.getEntry(i).size, parent.getEntry(i).size);
        EXPECT_EQ(child.getEntry(i).defaultValue, parent.getEntry(i).defaultValue);
    }
    EXPECT_EQ(child.getTotalSize(), parent.getTotalSize());
    EXPECT_EQ(child.getPointerTableSize(), parent.getPointerTableSize());

    EXPECT_EQ(child.addValueSlot(&c, 1), 2);
    EXPECT_EQ(child.getEntry(2).offset, 8u);
    // Appending to a non-empty layout places the parent's slots after its own.
    PropertyDataLayout other;
    other.addValueSlot(&c, 1);
    other.copyFrom(parent);
    EXPECT_EQ(other.getEntry(1).offset, 1u);
    EXPECT_EQ(other.getEntry(2).offset, 5u);
    EXPECT_EQ(other.getTotalSize(), 9u);
}

TEST(ScriptPropertyLayoutTest, SubclassesInheritTheSlotsPresentWhenTheyRegister)
{
    // Records stay for the run: start each from a fresh registration.
    const auto fresh = [](const char* name, std::uint32_t id) {
        ObjectClass::findOrCreate(name, 3, id, "");
        ObjectClass::initializeStatic(name, 3, id, "");
        return ObjectClass::findByClassId(id);
    };
    ObjectClass* parent = fresh("ScriptLayoutParent", makeClassId("SLpa"));
    ObjectClass* early = fresh("ScriptLayoutEarly", makeClassId("SLea"));
    ObjectClass* late = fresh("ScriptLayoutLate", makeClassId("SLla"));
    static const float value = 1.0f;

    early->inheritFrom(parent, "");
    parent->getPropertyDataLayout().addValueSlot(&value, 4);
    parent->getPropertyDataLayout().addValueSlot(&value, 4);
    late->inheritFrom(parent, "");

    EXPECT_EQ(early->getPropertyDataLayout().getSlotCount(), 0u);
    ASSERT_EQ(late->getPropertyDataLayout().getSlotCount(), 2u);
    EXPECT_EQ(late->getPropertyDataLayout().getEntry(1).offset, 4u);
    EXPECT_EQ(late->getPropertyDataLayout().getTotalSize(), 8u);
}

} // namespace
