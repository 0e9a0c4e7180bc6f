#include "qz/engine/base/objectbase/ClassId.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qz::engine::base::objectbase;

static_assert(makeClassId("RooT") == 0x546f6f52u, "the first character is the lowest byte");

std::string textOf(std::uint32_t classId)
{
    char text[CLASS_ID_TEXT_SIZE];
    formatClassId(classId, text);
    return text;
}

TEST(ClassIdTest, FirstCharacterIsTheLowestByte)
{
    struct Case
    {
        std::uint32_t id;
        std::uint32_t expected;
    } cases[] = {
        {makeClassId("RooT"), 0x546f6f52u},
        {makeClassId("HeaC"), 0x43616548u},
        {makeClassId("AAHC"), 0x43484141u},
        {makeClassId("IObj"), 0x6a624f49u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, c.expected);
}

TEST(ClassIdTest, PrintsHexThenCharactersLowestByteFirst)
{
    EXPECT_EQ(textOf(0x546f6f52u), "0x546f6f52 'RooT'");
    EXPECT_EQ(textOf(makeClassId("Comp")), "0x706d6f43 'Comp'");
}

} // namespace
