#include "qz/engine/module/AbstractPlatformModule.h"

#include "qz/script/LuaState.h"

#include "../base/objectbase/ReflectTestClasses.h"
#include "../base/treebase/LuaTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qz::engine::module::test {
namespace {

using qz::engine::base::EnumType;

TEST(AbstractPlatformModuleTest, EnumerationsNumberTheirValuesInOrderAndReadNamesExactly)
{
    EXPECT_EQ(15, BuildTypeLastElement);
    EXPECT_EQ(3, PlatformTypeMobile);
    EXPECT_EQ(10, PlatformLastElement);
    EXPECT_EQ(16, EnumType<BuildType>::getInfo().getCount());
    EXPECT_EQ(4, EnumType<PlatformType>::getInfo().getCount());
    EXPECT_EQ(11, EnumType<Platform>::getInfo().getCount());
    EXPECT_EQ(PlatformLinux, EnumType<Platform>::fromName("PlatformLinux"));
    EXPECT_EQ(PlatformNotSet, EnumType<Platform>::fromName("Linux"));
    EXPECT_EQ(BuildTypeNvidiaShield, EnumType<BuildType>::fromName("BuildTypeNvidiaShield"));

    std::ostringstream text;
    EnumType<Platform>::writeName(text, PlatformWindows);
    EXPECT_EQ("engine.module.PlatformWindows", text.str());
    std::ostringstream outside;
    EnumType<Platform>::writeName(outside, 11);
    EXPECT_EQ("", outside.str());
}

TEST(AbstractPlatformModuleTest, TheEnumClassesAreKnownToLua)
{
    lua_State* L = qz::engine::base::objectbase::test::registeredState().getLuaState();
    namespace lt = qz::engine::base::treebase::test;
    EXPECT_EQ("", lt::runLua(L, "platformValue = engine.module.PlatformOSX:toInt();"
                                "sameValue = engine.module.Platform(2) == engine.module.PlatformOSX"));
    EXPECT_EQ("2", lt::luaGlobalText(L, "platformValue"));
    EXPECT_EQ("true", lt::luaGlobalText(L, "sameValue"));
    EXPECT_EQ("", lt::runLua(L, "assert(engine.module.AbstractPlatformModule.getStaticClassId() ~= nil)"));
    lt::clearLuaGlobals(L, {"platformValue", "sameValue"});
}

} // namespace
} // namespace qz::engine::module::test
