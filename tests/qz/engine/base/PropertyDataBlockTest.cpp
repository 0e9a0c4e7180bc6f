#include "qz/engine/base/PropertyDataBlock.h"

#include "qz/engine/base/PropertyDataLayout.h"
#include "qz/string/DynamicString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

using qz::engine::base::PropertyDataBlock;
using qz::engine::base::PropertyDataLayout;
using qz::engine::base::PropertySlotKind;
using qz::string::DynamicString;
using qz::string::StringRecord;

std::int16_t referenceCount(const DynamicString& text)
{
    return StringRecord::getCount(text.getChars());
}

TEST(ScriptPropertyBlockTest, BlockHoldsThePointerTableThenTheDefaults)
{
    const bool flag = true;
    const float scale = 2.5f;
    PropertyDataLayout layout;
    layout.addValueSlot(&flag, 1);
    layout.addValueSlot(&scale, 4);

    PropertyDataBlock block;
    ASSERT_TRUE(block.create(layout));
    const std::uint32_t table = 2 * sizeof(void*);
    EXPECT_EQ(block.getSize(), table + 5);
    const auto* memory = static_cast<const unsigned char*>(block.getMemory());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(block.getSlot(0), memory + table);
    EXPECT_EQ(block.getSlot(1), memory + table + 1);
    void* first = nullptr;
    std::memcpy(&first, memory, sizeof(first));
    EXPECT_EQ(first, block.getSlot(0));

    bool readFlag = false;
    float readScale = 0.0f;
    ASSERT_TRUE(block.read(0, readFlag));
    ASSERT_TRUE(block.read(1, readScale));
    EXPECT_TRUE(readFlag);
    EXPECT_EQ(readScale, 2.5f);

    // Each block has its own values.
    PropertyDataBlock other;
    ASSERT_TRUE(other.create(layout));
    ASSERT_TRUE(block.write(1, 7.0f));
    ASSERT_TRUE(other.read(1, readScale));
    EXPECT_EQ(readScale, 2.5f);
    ASSERT_TRUE(block.read(1, readScale));
    EXPECT_EQ(readScale, 7.0f);
}

TEST(ScriptPropertyBlockTest, EmptyLayoutAllocatesNothing)
{
    PropertyDataLayout layout;
    PropertyDataBlock block;
    ASSERT_TRUE(block.create(layout));
    EXPECT_EQ(block.getMemory(), nullptr);
    EXPECT_EQ(block.getSize(), 0u);
    EXPECT_EQ(block.getSlot(0), nullptr);
}

TEST(ScriptPropertyBlockTest, SlotsMissingFromAnOlderBlockAreRefused)
{
    const std::int32_t first = 11;
    const std::int32_t second = 22;
    PropertyDataLayout layout;
    layout.addValueSlot(&first, 4);
    PropertyDataBlock older;
    ASSERT_TRUE(older.create(layout));
    layout.addValueSlot(&second, 4);

    EXPECT_EQ(older.getSlot(1), nullptr);
    EXPECT_EQ(older.getSlotSize(1), 0u);
    std::int32_t value = -1;
    EXPECT_FALSE(older.read(1, value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(older.write(1, value));
    EXPECT_FALSE(older.read(0xFFFFFFFFu, value));

    // A read of the wrong width is refused too.
    std::int64_t wide = 0;
    EXPECT_FALSE(older.read(0, wide));
    ASSERT_TRUE(older.read(0, value));
    EXPECT_EQ(value, 11);
}

TEST(ScriptPropertyBlockTest, StringSlotsHoldTheirOwnReferences)
{
    const DynamicString fallback("ScriptPropertyBlockTest default");
    const DynamicString other("ScriptPropertyBlockTest other");
    const std::int16_t fallbackBefore = referenceCount(fallback);
    const std::int16_t otherBefore = referenceCount(other);
    const char pad = 'p';

    PropertyDataLayout layout;
    layout.addValueSlot(&pad, 1); // leaves the string slot unaligned
    layout.addValueSlot(&fallback, sizeof(DynamicString), PropertySlotKind::DynamicString);
    {
        PropertyDataBlock first;
        PropertyDataBlock second;
        ASSERT_TRUE(first.create(layout));
        ASSERT_TRUE(second.create(layout));
        EXPECT_EQ(referenceCount(fallback), fallbackBefore + 2);

        ASSERT_TRUE(first.writeString(1, other));
        ASSERT_TRUE(second.writeString(1, other));
        EXPECT_EQ(referenceCount(fallback), fallbackBefore);
        EXPECT_EQ(referenceCount(other), otherBefore + 2);

        DynamicString read;
        ASSERT_TRUE(first.readString(1, read));
        EXPECT_EQ(read, other);
        EXPECT_EQ(referenceCount(other), otherBefore + 3);
        // Byte access cannot overwrite a counted reference.
        EXPECT_FALSE(first.write(1, static_cast<const char*>(nullptr)));
        EXPECT_FALSE(first.readString(0, read));

        PropertyDataBlock moved(std::move(first));
        EXPECT_EQ(first.getSlot(1), nullptr);
        EXPECT_EQ(referenceCount(other), otherBefore + 3);
    }
    EXPECT_EQ(referenceCount(fallback), fallbackBefore);
    EXPECT_EQ(referenceCount(other), otherBefore);
}

TEST(ScriptPropertyBlockTest, CreatingAgainReleasesThePreviousValues)
{
    const DynamicString fallback("ScriptPropertyBlockTest recreated");
    const std::int16_t before = referenceCount(fallback);
    PropertyDataLayout layout;
    layout.addValueSlot(&fallback, sizeof(DynamicString), PropertySlotKind::DynamicString);
    PropertyDataBlock block;
    ASSERT_TRUE(block.create(layout));
    ASSERT_TRUE(block.create(layout));
    EXPECT_EQ(referenceCount(fallback), before + 1);
    block.destroy();
    EXPECT_EQ(referenceCount(fallback), before);
    EXPECT_EQ(block.getMemory(), nullptr);
}

} // namespace
