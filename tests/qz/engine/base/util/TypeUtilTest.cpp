#include "qz/engine/base/util/TypeUtil.h"

#include "../InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::base::test {
namespace {

using qz::string::DynamicString;
using typebase::TypeBase;

class TypeUtilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = scene.staticTypeOf<TestComponentA>();
        special = scene.manager.inheritNewType(DynamicString("SpecialA"), a, false);
        b = scene.staticTypeOf<TestComponentB>();
        crateType = scene.typeOf<TestNamedInstance>("Crate", {b, special});
        crate = scene.instances.createNewInstance(scene.sceneRoot, crateType->getUnifiedHandle());
    }

    InstanceManagerTestWorld scene;
    const typebase::TypeManager* types = &scene.manager;
    TypeBase* a = nullptr;
    TypeBase* special = nullptr;
    TypeBase* b = nullptr;
    TypeBase* crateType = nullptr;
    InstanceBase* crate = nullptr;
};

TEST_F(TypeUtilTest, InheritanceTestsLookOnlyAtTypeHandles)
{
    const handle::UH instance = crate->getUnifiedHandle();
    EXPECT_FALSE(util::isTypeInheritedFromTypeImpl(types, false, instance, instance));
    EXPECT_FALSE(util::isTypeInheritedFromTypeImpl(nullptr, false, a->getUnifiedHandle(), a->getUnifiedHandle()));
    EXPECT_TRUE(util::isTypeInheritedFromTypeImpl(types, false, a->getUnifiedHandle(), a->getUnifiedHandle()));
    EXPECT_FALSE(util::isTypeInheritedFromType(types, special->getUnifiedHandle(), a->getUnifiedHandle(), false));
    EXPECT_TRUE(util::isTypeInheritedFromType(types, special->getUnifiedHandle(), a->getUnifiedHandle()));
    const TypeBase* components = scene.manager.getStaticDefaultType(ComponentBase::getStaticObjectClass()->getClassId());
    EXPECT_TRUE(util::isTypeInheritedFromType(types, special->getUnifiedHandle(), components->getUnifiedHandle()));
    EXPECT_FALSE(util::isTypeInheritedFromType(types, a->getUnifiedHandle(), special->getUnifiedHandle()));

    EXPECT_FALSE(util::anyTypeInheritsFrom(special->getUnifiedHandle(), {}, types));
    qz::container::Vector<handle::UH> bases;
    bases.pushBack(b->getUnifiedHandle());
    bases.pushBack(a->getUnifiedHandle());
    EXPECT_TRUE(util::anyTypeInheritsFrom(special->getUnifiedHandle(), bases, types));
    EXPECT_TRUE(util::isTypeInheritedFromTypeName(DynamicString("SpecialA"), types, special->getUnifiedHandle()));
    EXPECT_TRUE(util::isTypeInheritedFromTypeName(DynamicString("TestComponentA"), types, special->getUnifiedHandle()));
    EXPECT_FALSE(util::isTypeInheritedFromTypeName(DynamicString("Nothing"), types, special->getUnifiedHandle()));

    EXPECT_TRUE(util::doesTypeInheritFromType(crate, types, crateType->getUnifiedHandle()));
    EXPECT_TRUE(util::doesTypeInheritFromType(types, special->getUnifiedHandle(), a->getUnifiedHandle()));
    EXPECT_FALSE(util::doesTypeInheritFromType(types, a->getUnifiedHandle(), special->getUnifiedHandle()));
}

TEST_F(TypeUtilTest, ComponentsAreFoundByTypeNameOrAncestor)
{
    ComponentBase* first = crate->getComponent(0);
    ComponentBase* second = crate->getComponent(1);
    EXPECT_EQ(second, util::findComponentByExactType(types, crate, special->getUnifiedHandle()));
    EXPECT_EQ(nullptr, util::findComponentByExactType(types, crate, a->getUnifiedHandle()));
    EXPECT_EQ(first, util::findComponentByExactTypeName(types, crate, DynamicString("TestComponentB")));
    EXPECT_EQ(second, util::findComponentByTypeOrInherited(types, crate, a->getUnifiedHandle()));
    EXPECT_EQ(second, util::findComponentByTypeNameOrInherited(types, crate, DynamicString("TestComponentA")));
    std::string message;
    EXPECT_EQ(nullptr, util::findComponentByTypeNameOrInherited(types, crate, DynamicString("Gone"), &message));
    EXPECT_EQ("No type exists with given name Gone\".", message);
    EXPECT_EQ(special, util::findComponentTypeByTypeOrInherited(types, crateType, a->getUnifiedHandle()));
    EXPECT_EQ(nullptr, util::findComponentByExactType(types, nullptr, a->getUnifiedHandle()));

    objectbase::ObjectManager* objects = &scene.world.manager;
    EXPECT_TRUE(util::isUHInstance(objects, crate->getUnifiedHandle()));
    EXPECT_FALSE(util::isUHType(objects, crate->getUnifiedHandle()));
    EXPECT_TRUE(util::isUHType(objects, a->getUnifiedHandle()));
    EXPECT_FALSE(util::doesUHExist(objects, handle::UH_NONE));
    EXPECT_FALSE(util::doesUHExist(nullptr, crate->getUnifiedHandle()));
    const handle::UH gone = crate->getUnifiedHandle();
    InstanceBase::deleteInstanceNow(crate);
    EXPECT_FALSE(util::doesUHExist(objects, gone));
}

} // namespace
} // namespace qz::engine::base::test
