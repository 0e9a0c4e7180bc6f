#include "qz/engine/base/ValueTextFormats.h"

#include "PropertyTestClasses.h"
#include "qz/container/BitSetType.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/math/Vec4.h"
#include "qz/script/LuaTestSupport.h"
#include "qz/script/LuaValueTypes.h"
#include "qz/script/LuaVectorTypes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using qz::engine::base::GUID;
using qz::engine::base::handle::UH;
using qz::engine::base::test::Door;
using qz::math::Vec3;
using qz::string::TemporaryHeapString;

std::string componentText(float value)
{
    const qz::engine::base::FormattedComponent component = qz::engine::base::formatComponent(value);
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", component.precision, static_cast<double>(component.rounded));
    return text;
}

TEST(ValueTextTest, ComponentsRoundToFourDecimalsWithoutTrailingZeros)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},          {0.5f, "0.5"},        {2.34567f, "2.3457"}, {123.456f, "123.46"},
        {12345.6f, "12346"},  {-0.00004f, "0"},     {-0.00006f, "-0.0001"}, {100.126f, "100.13"},
        {9999.94f, "9999.9"}, {-2.5f, "-2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(componentText(c.value), c.text) << c.value;
}

TEST(ValueTextTest, CompositeTextsHaveTheirExactForms)
{
    using namespace qz::engine::base;
    EXPECT_STREQ(formatVC3(Vec3<float>(1, 2.5f, -0.125f)).getChars(), "VC3(1, 2.5, -0.125)");
    EXPECT_STREQ(formatVC3(Vec3<float>(10.25f, 100.126f, 1000.5f)).getChars(), "VC3(10.25, 100.13, 1000.5)");
    EXPECT_STREQ(formatVC3(Vec3<float>(12345.5f, 0, 0)).getChars(), "VC3(12346, 0, 0)");
    EXPECT_STREQ(formatVC2(qz::math::Vec2<float>(0.00004f, 3)).getChars(), "VC2(0, 3)");
    EXPECT_STREQ(formatVC4(qz::math::Vec4<float>(1, 0, 0.5f, -1)).getChars(), "VC4(1, 0, 0.5, -1)");
    EXPECT_STREQ(formatCOL(qz::math::Color3<float>(1, 1, 1)).getChars(), "COL(1, 1, 1)");
    EXPECT_STREQ(formatQUAT(qz::math::Quaternion<float>(0, 0, 0, 1)).getChars(), "QUAT(0, 0, 0, 1)");
    EXPECT_STREQ(formatQUAT(qz::math::Quaternion<float>(0.1234567f, 0, -0.5f, 1)).getChars(),
                 "QUAT(0.123457, 0, -0.5, 1)");
    EXPECT_STREQ(formatTime(qz::time::Time(16385.5)).getChars(), "Time('1.500000')");
    EXPECT_STREQ(formatTime(qz::time::Time(-1.0)).getChars(), "Time('-1.000000')");

    // Texts longer than their capacity are cut.
    const float huge = 3.0e38f;
    EXPECT_EQ(formatVC4(qz::math::Vec4<float>(huge, huge, huge, huge)).getLength(), VC4_TEXT_CAPACITY);
}

TEST(ValueTextTest, HandleAndGUIDTexts)
{
    using namespace qz::engine::base;
    char buffer[HANDLE_TEXT_BUFFER_SIZE];
    formatGUID(buffer, sizeof(buffer), GUID_NONE);
    EXPECT_STREQ(buffer, "GUID_NONE");
    formatGUID(buffer, sizeof(buffer), GUID::fromRawWords(1, 2, 3, 4));
    EXPECT_STREQ(buffer, "GUID('0x00000001','0x00000002','0x00000003','0x00000004')");
    formatUH(buffer, sizeof(buffer), handle::UH_NONE);
    EXPECT_STREQ(buffer, "UH_NONE");
    formatUH(buffer, sizeof(buffer), UH(0x60080003u));
    EXPECT_STREQ(buffer, "UH('0x60080003')");
    formatStateContextHandle(buffer, sizeof(buffer), handle::SCH_NONE);
    EXPECT_STREQ(buffer, "StateContextHandle(UH_NONE, UH_NONE)");
    formatGlobalContextHandle(buffer, handle::GlobalContextHandle{UH(1), handle::UH_NONE, UH(2)});
    EXPECT_STREQ(buffer, "GlobalContextHandle(UH('0x00000001'), StateContextHandle(UH_NONE, UH('0x00000002')))");
    EXPECT_EQ(formatUH(buffer, 5, UH(7)), 4u);
    EXPECT_STREQ(buffer, "UH('");

    TemporaryHeapString message("object ");
    appendUHAsText(message, UH(0x10u));
    message.appendText(" in ");
    appendStateContextHandleAsText(message, handle::StateContextHandle{UH(1), UH(2)});
    EXPECT_STREQ(message.getChars(),
                 "object UH('0x00000010') in StateContextHandle(UH('0x00000001'), UH('0x00000002'))");
}

TEST(ValueTextTest, ParseGUIDReportsMalformedTextOnly)
{
    using namespace qz::engine::base;
    bool error = true;
    EXPECT_EQ(parseGUID("GUID_NONE", error), GUID_NONE);
    EXPECT_FALSE(error);
    const GUID valid = GUID::fromRawWords(5, 6, 0x00770000u, 0x00003300u);
    char text[HANDLE_TEXT_BUFFER_SIZE];
    formatGUID(text, sizeof(text), valid);
    GUID::clearInvalidGUIDMark();
    EXPECT_EQ(parseGUID(text, error), valid);
    EXPECT_FALSE(error);
    EXPECT_EQ(parseGUID("GUID('0x1','0x2','0x3')", error), GUID_NONE);
    EXPECT_TRUE(error);
    // Neither a valid nor a malformed text raises the invalid-GUID mark; invalid marker
    // bytes do.
    EXPECT_FALSE(GUID::isInvalidGUIDMarkRaised());
    EXPECT_EQ(parseGUID("GUID('0x1','0x2','0x3','0x4')", error), GUID_NONE);
    EXPECT_FALSE(error);
    EXPECT_TRUE(GUID::isInvalidGUIDMarkRaised());
    GUID::clearInvalidGUIDMark();
    EXPECT_FALSE(GUID::isInvalidGUIDMarkRaised());
}

TEST(ValueTextTest, BitSetTextListsEveryBit)
{
    qz::container::BitSetType collision(qz::string::DynamicString("Collision"), 3);
    collision.setBit(0, qz::string::DynamicString("firetrough"), false);
    collision.setBit(1, qz::string::DynamicString("solid_objects"), false);
    collision.setBit(2, qz::string::DynamicString("line_of_sight"), false);
    qz::container::BitSet bits(collision);
    bits.setBit(0);
    bits.setBit(2);
    std::ostringstream out;
    qz::engine::base::writeBitSet(out, bits);
    EXPECT_EQ(out.str(), "BitSet(\"Collision{ firetrough = 1, solid_objects = 0, line_of_sight = 1 }\")");

    qz::container::BitSetType none(qz::string::DynamicString("Nothing"), 0);
    std::ostringstream empty;
    qz::engine::base::writeBitSet(empty, qz::container::BitSet(none));
    EXPECT_EQ(empty.str(), "BitSet(\"Nothing{  }\")");
}

TEST(ValueTextTest, QuoteStringEscapesQuotesBackslashesAndControlCharacters)
{
    using qz::engine::base::quoteString;
    EXPECT_STREQ(quoteString(TemporaryHeapString("a\"b\\c")).getChars(), "\"a\\\"b\\\\c\"");
    EXPECT_STREQ(quoteString(TemporaryHeapString("line\nnext\r\t1")).getChars(), "\"line\\010next\\013\\0091\"");
    EXPECT_STREQ(quoteString(TemporaryHeapString("")).getChars(), "\"\"");

    // Scripts read every quoted text back as the original bytes.
    qz::script::test::RawLuaState lua;
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    all += "\n7\"\\";
    const TemporaryHeapString quoted = quoteString(TemporaryHeapString(all.c_str()));
    EXPECT_EQ(std::string(quoted.getChars()).find('\n'), std::string::npos);
    // The stream form (the array texts) writes the same characters.
    std::ostringstream streamed;
    qz::engine::base::writeQuotedString(streamed, all.data(), all.size());
    EXPECT_EQ(streamed.str(), quoted.getChars());
    const std::string chunk = std::string("return ") + quoted.getChars();
    ASSERT_EQ(luaL_dostring(lua.L, chunk.c_str()), 0) << lua_tostring(lua.L, -1);
    std::size_t length = 0;
    const char* back = lua_tolstring(lua.L, -1, &length);
    EXPECT_EQ(std::string(back, length), all);
}

class ValueTextPropertyTest : public ::testing::Test
{
protected:
    ValueTextPropertyTest()
    {
        Door::ensureRegistered();
        qz::script::registerVC3ToLua(lua.L);
        qz::script::registerUHToLua(lua.L);
        qz::script::registerHandleConstants(lua.L);
    }

    std::string textOf(const char* name)
    {
        return qz::engine::base::getValueAsText(qz::engine::base::test::doorProperty(name), &door, lua.L)
            .getChars();
    }

    qz::script::test::RawLuaState lua;
    Door door;
};

TEST_F(ValueTextPropertyTest, PropertyValuesBecomeScriptExpressions)
{
    door.setMinHealth(0.25f);
    door.setCount(-3);
    door.setOpen(true);
    door.setPosition(Vec3<float>(10.25f, 100.126f, 1000.5f));
    door.setLabel("say \"hi\"\n");
    door.setTarget(UH(0x20000001u));
    EXPECT_EQ(textOf("MinHealth"), "0.25");
    EXPECT_EQ(textOf("Count"), "-3");
    EXPECT_EQ(textOf("Open"), "true");
    EXPECT_EQ(textOf("Position"), "VC3(10.25, 100.13, 1000.5)");
    EXPECT_EQ(textOf("Label"), "\"say \\\"hi\\\"\\010\"");
    EXPECT_EQ(textOf("Target"), "UH('0x20000001')");
    door.setMinHealth(1.0f);
    EXPECT_EQ(textOf("MinHealth"), "1");
}

TEST_F(ValueTextPropertyTest, NoTextWithoutAWorkingTostring)
{
    ASSERT_EQ(lua.run("tostring = function() error('broken') end"), "");
    EXPECT_EQ(textOf("Count"), "");
    ASSERT_EQ(lua.run("tostring = function() return {} end"), "");
    EXPECT_EQ(textOf("Count"), "");
    ASSERT_EQ(lua.run("tostring = nil"), "");
    EXPECT_EQ(textOf("Count"), "");
    EXPECT_EQ(lua_gettop(lua.L), 0);
}

} // namespace
