#include "qz/engine/base/TypedObjectProperty.h"
#include "qz/engine/type/AbstractFontType.h"
#include "qz/engine/type/AbstractGameMaterialType.h"
#include "qz/engine/type/AbstractPhysicsMaterialType.h"
#include "qz/gameplay/MaterialManager.h"

#include "../../script/LuaTestSupport.h"
#include "TypeClassTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::type::test {
namespace {

using base::handle::UH;
using base::handle::UH_NONE;
using base::typebase::TypeBase;
using qz::script::test::runChunk;
using qz::string::DynamicString;

class MaterialTypesTest : public ::testing::Test
{
protected:
    MaterialTypesTest() { world.types.world.typeEnv->materialManager = &materials; }
    ~MaterialTypesTest() override
    {
        runChunk(world.L, "font = nil; material = nil; collectgarbage()");
        world.types.world.typeEnv->materialManager = nullptr;
    }

    /// A new type of the class of parent, derived from it, with the material name.
    template <typename C>
    C* derive(const char* name, C* parent, const char* materialName)
    {
        auto* type = static_cast<C*>(world.types.manager.inheritNewType(DynamicString(name), parent, false));
        if (type != nullptr)
            type->setMaterialName(DynamicString(materialName));
        return type;
    }

    TypeClassTestWorld world;
    qz::gameplay::MaterialManager materials{&world.types.manager};
};

TEST_F(MaterialTypesTest, FontAnswersFromItsAccessorsNotFromItsDefaults)
{
    auto* font = world.staticType<AbstractFontType>();
    ASSERT_NE(nullptr, font);
    world.publish("font", font);
    EXPECT_EQ("", runChunk(world.L, R"(
        assert(font:getFontWidth() == 10)
        font:setFontWidth(20)
        assert(font:getFontWidth() == 10)
    )"));
    const base::ObjectProperty* width = font->findPropertyByName(DynamicString("FontWidth"));
    ASSERT_NE(nullptr, width);
    EXPECT_EQ(0, static_cast<const base::IntObjectPropertyBase*>(width)->getDefaultValue());
    EXPECT_EQ(0.0f, font->getColor().r);
    EXPECT_FALSE(font->hasSameFontSettings(nullptr));

    auto* other = static_cast<AbstractFontType*>(
        world.types.manager.inheritNewType(DynamicString("OtherFont"), font, false));
    ASSERT_NE(nullptr, other);
    EXPECT_TRUE(font->hasSameFontSettings(other));
    EXPECT_EQ(nullptr, font->createNewInstanceOrComponent(&world.types.world.stateManager, nullptr));
}

TEST_F(MaterialTypesTest, PhysicsMaterialCombineModes)
{
    auto* material = world.staticType<AbstractPhysicsMaterialType>();
    ASSERT_NE(nullptr, material);
    world.publish("material", material);
    EXPECT_EQ("", runChunk(world.L, R"(
        local T = engine.type.AbstractPhysicsMaterialType
        assert(tostring(material:getRestitutionCombineMode()) == "engine.type.AbstractPhysicsMaterialType.PhysicsMaterialCombineModeAvg")
        assert(material:getFrictionCombineMode() == T.PhysicsMaterialCombineModeAvg)
        assert(T.PhysicsMaterialCombineModeMax:toInt() == 3)
        assert(tostring(T.PhysicsMaterialCombineModeMax) == "engine.type.AbstractPhysicsMaterialType.PhysicsMaterialCombineModeMax")
        material:setRestitutionCombineMode(T.PhysicsMaterialCombineModeMultiply)
    )"));
    EXPECT_EQ(AbstractPhysicsMaterialType::PhysicsMaterialCombineModeMultiply, material->getRestitutionCombineMode());

    EXPECT_NE("", runChunk(world.L, "material:setRestitutionCombineMode(1)"));
    EXPECT_EQ(AbstractPhysicsMaterialType::PhysicsMaterialCombineModeMultiply, material->getRestitutionCombineMode());

    material->findPropertyByName(DynamicString("FrictionCombineMode"))->resetToDefault(material);
    EXPECT_EQ("", runChunk(world.L, "assert(material:getFrictionCombineMode() == "
                                    "engine.type.AbstractPhysicsMaterialType.PhysicsMaterialCombineModeMin)"));

    material->setFrictionCombineMode(static_cast<AbstractPhysicsMaterialType::PhysicsMaterialCombineMode>(7));
    EXPECT_EQ("", runChunk(world.L, "assert(material:getFrictionCombineMode() == nil)"));
    EXPECT_EQ(nullptr, material->createNewInstanceOrComponent(&world.types.world.stateManager, nullptr));
}

TEST_F(MaterialTypesTest, GameMaterialFindsTheFirstPhysicsMaterialOfItsName)
{
    auto* gameStatic = world.staticType<AbstractGameMaterialType>();
    auto* physicsStatic = world.staticType<AbstractPhysicsMaterialType>();
    ASSERT_NE(nullptr, gameStatic);
    ASSERT_NE(nullptr, physicsStatic);
    // Static types are made without inheritance and are not listed.
    EXPECT_EQ(0u, materials.getGameMaterialTypes().size());
    EXPECT_EQ(0u, materials.getPhysicsMaterialTypes().size());

    AbstractGameMaterialType* ice = derive("IceGame", gameStatic, "ice");
    AbstractGameMaterialType* unnamed = derive("UnnamedGame", gameStatic, "");
    AbstractPhysicsMaterialType* stone = derive("StonePhysics", physicsStatic, "stone");
    AbstractPhysicsMaterialType* firstIce = derive("IcePhysics", physicsStatic, "ice");
    AbstractPhysicsMaterialType* secondIce = derive("IcePhysics2", physicsStatic, "ice");
    AbstractPhysicsMaterialType* empty = derive("EmptyPhysics", physicsStatic, "");
    ASSERT_TRUE(ice && unnamed && stone && firstIce && secondIce && empty);
    EXPECT_EQ(2u, materials.getGameMaterialTypes().size());
    EXPECT_EQ(4u, materials.getPhysicsMaterialTypes().size());
    materials.registerPhysicsMaterialType(firstIce->getUnifiedHandle());
    EXPECT_EQ(4u, materials.getPhysicsMaterialTypes().size());

    EXPECT_EQ(firstIce->getUnifiedHandle(), materials.findPhysicsMaterialType(ice->getUnifiedHandle()));
    EXPECT_EQ(UH_NONE, materials.findPhysicsMaterialType(unnamed->getUnifiedHandle()));
    EXPECT_EQ(UH_NONE, materials.findPhysicsMaterialType(firstIce->getUnifiedHandle()));
    EXPECT_EQ(UH_NONE, materials.findPhysicsMaterialType(UH_NONE));
    EXPECT_EQ(nullptr, ice->createNewInstanceOrComponent(&world.types.world.stateManager, nullptr));

    // A deleted type's handle no longer resolves and is passed over.
    world.types.manager.deleteType(firstIce);
    EXPECT_EQ(secondIce->getUnifiedHandle(), materials.findPhysicsMaterialType(ice->getUnifiedHandle()));
}

} // namespace
} // namespace qz::engine::type::test
