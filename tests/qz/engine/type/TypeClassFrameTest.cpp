#include "qz/engine/type/TypeClassFrame.h"

#include "qz/engine/base/typebase/TypeRoot.h"

#include "../../script/LuaTestSupport.h"
#include "TypeClassTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::engine::type::test {
namespace {

using base::objectbase::ObjectClass;
using base::typebase::TypeBase;
using qz::script::test::endsWith;
using qz::script::test::runChunk;

class TypeClassFrameTest : public ::testing::Test
{
protected:
    ~TypeClassFrameTest() override { runChunk(world.L, "typeUnderTest = nil; collectgarbage()"); }

    TypeClassTestWorld world;
};

TEST_F(TypeClassFrameTest, StaticTypeIsMadeUnderItsParentsOnceAndIsAnObjectOfItsClass)
{
    base::typebase::TypeManager& manager = world.types.manager;
    auto* effect = world.staticType<AbstractParticleEffectType>();
    ASSERT_NE(nullptr, effect);
    TypeBase* particle = manager.getStaticDefaultType(AbstractParticleType::getStaticObjectClass()->getClassId());
    ASSERT_NE(nullptr, particle);
    EXPECT_EQ(particle, effect->getParentType());
    EXPECT_EQ(AbstractParticleType::getStaticObjectClass(), particle->getObjectClass());
    EXPECT_EQ(AbstractParticleEffectType::getStaticObjectClass(), effect->getObjectClass());
    EXPECT_STREQ("AbstractParticleEffectType", effect->getName().getChars());
    EXPECT_EQ(manager.getTypeRoot(), particle->getParent());
    EXPECT_TRUE(effect->isStaticType());

    const std::int32_t rootChildren = manager.getTypeRoot()->getNumChildren();
    const std::int32_t particleChildren = particle->getNumChildren();
    EXPECT_EQ(effect, world.staticType<AbstractParticleEffectType>());
    EXPECT_EQ(rootChildren, manager.getTypeRoot()->getNumChildren());
    EXPECT_EQ(particleChildren, particle->getNumChildren());

    // Static type names shorter than the class name.
    EXPECT_STREQ("AbstractFont", world.staticType<AbstractFontType>()->getName().getChars());
    auto* physics = world.staticType<AbstractPhysicsMaterialType>();
    EXPECT_STREQ("AbstractPhysicsMaterial", physics->getName().getChars());
    EXPECT_STREQ("AbstractMaterial", physics->getParentType()->getName().getChars());
}

TEST_F(TypeClassFrameTest, EveryClassStartsAbstractForEditorAndGame)
{
    const ObjectClass* classes[] = {
        AbstractNavigationMeshType::getStaticObjectClass(),  AbstractFontType::getStaticObjectClass(),
        AbstractMaterialType::getStaticObjectClass(),        AbstractGameMaterialType::getStaticObjectClass(),
        AbstractPhysicsMaterialType::getStaticObjectClass(), AbstractParticleType::getStaticObjectClass(),
        AbstractParticleEffectType::getStaticObjectClass(),  AbstractParticleEffectCollectionType::getStaticObjectClass(),
    };
    for (const ObjectClass* objectClass : classes)
    {
        EXPECT_EQ(2, objectClass->getKind()) << objectClass->getName().getChars();
        TypeBase* type = world.types.manager.createTypeObjectByClassId(objectClass->getClassId());
        ASSERT_NE(nullptr, type) << objectClass->getName().getChars();
        EXPECT_TRUE(type->isAbstractType()) << objectClass->getName().getChars();
        EXPECT_TRUE(type->isGameAbstractType()) << objectClass->getName().getChars();
        world.publish("typeUnderTest", type);
        EXPECT_EQ("", runChunk(world.L, "assert(typeUnderTest:getAbstractType() and typeUnderTest:getGameAbstractType())"))
            << objectClass->getName().getChars();
        runChunk(world.L, "typeUnderTest = nil; collectgarbage()");
        world.types.world.stateManager.deleteObject(type);
    }
}

TEST_F(TypeClassFrameTest, IsOfClassFollowsTheClassChain)
{
    auto* game = world.staticType<AbstractGameMaterialType>();
    ASSERT_NE(nullptr, game);
    EXPECT_TRUE(game->isOfClass(AbstractGameMaterialType::getStaticObjectClass()));
    EXPECT_TRUE(game->isOfClass(AbstractMaterialType::getStaticObjectClass()));
    EXPECT_TRUE(game->isOfClass(TypeBase::getStaticObjectClass()));
    EXPECT_FALSE(game->isOfClass(AbstractPhysicsMaterialType::getStaticObjectClass()));

    auto* effect = world.staticType<AbstractParticleEffectType>();
    EXPECT_TRUE(effect->isOfClass(AbstractParticleType::getStaticObjectClass()));
    EXPECT_FALSE(effect->isOfClass(AbstractParticleEffectCollectionType::getStaticObjectClass()));
}

TEST_F(TypeClassFrameTest, StaticLuaFunctionsCheckTheirCount)
{
    const std::string error = runChunk(world.L, "engine.type.AbstractFontType.getStaticObjectClass(1)");
    EXPECT_TRUE(endsWith(error, "Function engine.type.AbstractFontType.getStaticObjectClass expects 0 arguments, "
                                "received 1."))
        << error;
    ASSERT_EQ(0, luaL_dostring(world.L, "return engine.type.AbstractNavigationMeshType.getStaticClassId()"));
    qz::script::BoundObject* classId = qz::script::toBoundObject(world.L, -1);
    ASSERT_NE(nullptr, classId);
    EXPECT_EQ(0x54614E41u, *static_cast<std::uint32_t*>(classId->object)); // 'ANaT'
    lua_pop(world.L, 1);
}

TEST_F(TypeClassFrameTest, NavigationMeshAndParticleTypesReadTheirDefaultsAndSetThroughTheProperty)
{
    auto* mesh = world.staticType<AbstractNavigationMeshType>();
    auto* effect = world.staticType<AbstractParticleEffectType>();
    ASSERT_NE(nullptr, mesh);
    ASSERT_NE(nullptr, effect);
    world.publish("mesh", mesh);
    world.publish("effect", effect);
    EXPECT_EQ("", runChunk(world.L, R"(
        assert(mesh:getCellSize() == 0.125)
        assert(mesh:getMaxVertsPerPoly() == 6)
        assert(mesh:getEnabled() == false and mesh:getMonotonePartitioning() == false)
        assert(math.abs(effect:getParticleLifetime() - 0.1) < 1e-6)
        assert(effect:getCollisionResponseFactor() == 1 and effect:getInternalDrainRate() == 1)
        assert(tostring(effect:getSymmetry()) == "engine.type.AbstractParticleEffectType.SymmetryNone")
        assert(engine.type.AbstractParticleEffectType.SymmetryAlongForwardBackwardVector:toInt() == 5)
        assert(effect:getCustomEffectName() == "")
    )"));

    // Member setters go through the reflected property: the type marks the value its own.
    const std::int32_t tileIndex = mesh->findPropertyByName(qz::string::DynamicString("TileSizeArea"))->getIndex();
    mesh->setTileSizeArea(32.5f);
    EXPECT_EQ(32.5f, mesh->getTileSizeArea());
    EXPECT_NE(0u, mesh->getPropertyFlags(tileIndex) & TypeBase::PROPERTY_CUSTOMIZED);
    effect->setSymmetry(AbstractParticleEffectType::SymmetryAroundUpVector);
    effect->setCustomEffectName(qz::string::DynamicString("sparks"));
    effect->setMaxParticleAmount(64);
    EXPECT_EQ(AbstractParticleEffectType::SymmetryAroundUpVector, effect->getSymmetry());
    EXPECT_EQ("", runChunk(world.L, "assert(effect:getCustomEffectName() == 'sparks' and effect:getMaxParticleAmount() == 64)"));

    effect->storeSymmetry(static_cast<AbstractParticleEffectType::Symmetry>(6));
    EXPECT_EQ("", runChunk(world.L, "assert(effect:getSymmetry() == nil)"));
    runChunk(world.L, "mesh = nil; effect = nil; collectgarbage()");
}

TEST_F(TypeClassFrameTest, CollectionStoresAnyHandles)
{
    auto* collection = world.staticType<AbstractParticleEffectCollectionType>();
    auto* font = world.staticType<AbstractFontType>();
    ASSERT_NE(nullptr, collection);
    base::UHPropertyArray effects;
    effects.pushBack(font->getUnifiedHandle());
    collection->setEffectArray(effects);
    ASSERT_EQ(1u, collection->getEffectArray().getSize());
    EXPECT_EQ(font->getUnifiedHandle(), collection->getEffectArray()[0]);
}

} // namespace
} // namespace qz::engine::type::test
