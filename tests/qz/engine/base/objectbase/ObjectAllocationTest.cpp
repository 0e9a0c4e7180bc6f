#include "qz/engine/base/objectbase/ObjectAllocation.h"

#include "qz/engine/base/ObjectPropertyKinds.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include "FreshClassId.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using namespace qz::engine::base::objectbase;
using qz::engine::base::ObjectProperty;


TEST(ObjectAllocationTest, BlockHoldsTheObjectAndOneFlagWordPerPropertyRoundedTo16)
{
    ObjectClass* objectClass = test::makeFreshClass("Allocated");
    EXPECT_EQ(getObjectBlockSize(*objectClass, 40), 48u);
    EXPECT_EQ(getObjectBlockSize(*objectClass, 48), 48u);
    for (int i = 0; i < 3; ++i)
        objectClass->addProperty(new qz::engine::base::FloatObjectPropertyContainer(i, "Value", 0.0f, "", ""));
    EXPECT_EQ(getObjectBlockSize(*objectClass, 40), 64u); // 40 + 12 = 52
    EXPECT_EQ(getObjectBlockSize(*objectClass, 36), 48u); // 36 + 12 = 48

    void* block = allocateObjectBlock(*objectClass, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16u, 0u);
    EXPECT_EQ(objectClass->getObjectSize(), 40);
    // The whole block is usable: the flag words sit right after the object.
    std::memset(block, 0xAB, 64);

    objectClass->setObjectSize(-1);
    releaseObjectBlock(*objectClass, 40, block);
    EXPECT_EQ(objectClass->getObjectSize(), 40);
    releaseObjectBlock(*objectClass, 40, nullptr);
}

} // namespace
