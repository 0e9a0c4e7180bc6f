#include "qz/engine/instance/DummyEntityHolder.h"
#include "qz/engine/instance/Entity.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/component/AbstractTargetComponent.h"
#include "qz/engine/component/TransformComponent.h"
#include "qz/engine/instance/actor/ActorEntity.h"
#include "qz/engine/instance/dummy/DummyNodeEntity.h"
#include "qz/engine/instance/effect/EffectEntity.h"
#include "qz/engine/instance/prefab/PrefabEntity.h"
#include "qz/engine/instance/projectile/ProjectileEntity.h"

#include "../base/InstanceManagerTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::instance::test {

/// A concrete target component.
class TestTargetComponent : public component::AbstractTargetComponent
{
    QZ_OBJECT(TestTargetComponent, component::AbstractTargetComponent)

public:
    using AbstractTargetComponent::AbstractTargetComponent;
};

QZ_REFLECT(TestTargetComponent, "tTgC", 3, "test.instance", "")
{
}

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::test;
using component::TransformComponent;
using Vec3 = qz::math::Vec3<float>;
using Quat = qz::math::Quaternion<float>;

class EntityKindsTest : public ::testing::Test
{
protected:
    EntityKindsTest()
    {
        scene.world.addFactory<TransformComponent>();
        scene.world.addFactory<Entity>();
        scene.world.addFactory<DummyEntityHolder>();
        scene.world.addFactory<actor::ActorEntity>();
        scene.world.addFactory<dummy::DummyNodeEntity>();
        scene.world.addFactory<effect::EffectEntity>();
        scene.world.addFactory<prefab::PrefabEntity>();
        scene.world.addFactory<projectile::ProjectileEntity>();
        scene.world.addFactory<TestTargetComponent>();
    }

    template <typename T>
    T* make(InstanceBase* parent = nullptr)
    {
        typebase::TypeBase* type = scene.staticTypeOf<T>();
        return dynamic_cast<T*>(scene.instances.createNewInstance(parent != nullptr ? parent : scene.sceneRoot,
                                                                  type->getUnifiedHandle()));
    }

    InstanceManagerTestWorld scene;
};

TEST_F(EntityKindsTest, KindsAreMadeByTheirClassIdsAndHaveOneStaticTypeWithATransform)
{
    constexpr std::uint32_t prefabId = 0x45625250u;     // 'PRbE'
    constexpr std::uint32_t projectileId = 0x6E457250u; // 'PrEn'
    objectbase::IObject* prefab = scene.world.manager.createObject(prefabId);
    objectbase::IObject* projectile = scene.world.manager.createObject(projectileId);
    EXPECT_NE(dynamic_cast<prefab::PrefabEntity*>(prefab), nullptr);
    EXPECT_NE(dynamic_cast<projectile::ProjectileEntity*>(projectile), nullptr);
    scene.world.manager.deleteObject(prefab);
    scene.world.manager.deleteObject(projectile);

    typebase::TypeBase* first = scene.manager.createStaticType(prefab::PrefabEntity::getStaticObjectClass(), false);
    EXPECT_EQ(scene.manager.createStaticType(prefab::PrefabEntity::getStaticObjectClass(), false), first);
    prefab::PrefabEntity* entity = make<prefab::PrefabEntity>();
    ASSERT_NE(entity, nullptr);
    EXPECT_NE(entity->getTransformComponent(), nullptr);
    EXPECT_TRUE(entity->checkGuardWord(false));
    entity->getKindGuard().corruptForTest();
    EXPECT_FALSE(entity->checkGuardWord(false));
    entity->checkGuardWord(true);
    entity->corruptGuardWordForTest();
    EXPECT_FALSE(entity->checkGuardWord(false));
}

TEST_F(EntityKindsTest, AnActorBindsItsLatestTargetUntilThatOneGoes)
{
    actor::ActorEntity* actor = make<actor::ActorEntity>();
    EXPECT_EQ(actor->getTargetComponent(), nullptr);
    EXPECT_TRUE(actor->start());
    auto* first = scene.world.make<TestTargetComponent>();
    auto* second = scene.world.make<TestTargetComponent>();
    ASSERT_TRUE(actor->addComponent(first));
    EXPECT_EQ(actor->getTargetComponent(), first);
    ASSERT_TRUE(actor->addComponent(second));
    EXPECT_EQ(actor->getTargetComponent(), second);
    ASSERT_TRUE(actor->removeComponent(second));
    EXPECT_EQ(actor->getTargetComponent(), nullptr);
    scene.world.manager.deleteObject(second);
}

TEST_F(EntityKindsTest, AnEffectAnnouncesOnlyASuccessfulStart)
{
    effect::EffectEntity* effect = make<effect::EffectEntity>();
    int started = 0;
    auto connection = effect->startedSignal.connect([&] { ++started; });
    EXPECT_TRUE(effect->start());
    EXPECT_EQ(started, 1);

    // Without its required transform an effect cannot start.
    auto* bare = scene.world.make<effect::EffectEntity>();
    auto other = bare->startedSignal.connect([&] { ++started; });
    EXPECT_FALSE(bare->start());
    EXPECT_EQ(started, 1);
    scene.world.manager.deleteObject(bare);
}

TEST_F(EntityKindsTest, APinnedDummyNodeSnapsBackToItsBoxCentre)
{
    dummy::DummyNodeEntity* node = make<dummy::DummyNodeEntity>();
    TransformComponent* transform = node->getTransformComponent();
    ASSERT_NE(transform, nullptr);
    transform->setPosition(Vec3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(transform->getPositionRef(), Vec3(7.0f, 0.0f, 0.0f));

    node->setBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(2.0f, 4.0f, 6.0f));
    node->setPinMarker(0);
    int moves = 0;
    auto connection = transform->positionSignal.connect([&](const Vec3&) { ++moves; });
    transform->setPosition(Vec3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(transform->getPositionRef(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(moves, 2); // the move and the one correction
    transform->setRotation(Quat(0.0f, 0.0f, 0.6f, 0.8f));
    EXPECT_EQ(transform->getRotation().w, 1.0f);
    EXPECT_EQ(transform->getPositionRef(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(EntityKindsTest, AHolderHandsItsPlaceToAnInstanceOfTheRealType)
{
    Entity* parent = make<Entity>();
    DummyEntityHolder* holder = make<DummyEntityHolder>(parent);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getOriginalType(), handle::UH());
    EXPECT_FALSE(holder->isActive());
    holder->getTransformComponent()->setPosition(Vec3(1.0f, 2.0f, 3.0f));
    holder->getTransformComponent()->setRotation(Quat(0.0f, 0.6f, 0.0f, 0.8f));
    const GUID guid = holder->getGUID();
    EXPECT_EQ(parent->getDummyEntityHolderTypeUH(scene.manager),
              scene.staticTypeOf<DummyEntityHolder>()->getUnifiedHandle());

    InstanceBase* replacement = holder->replaceWithType(scene.staticTypeOf<actor::ActorEntity>()->getUnifiedHandle());
    auto* actor = dynamic_cast<actor::ActorEntity*>(replacement);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getGUID(), guid);
    EXPECT_EQ(actor->getParent(), parent);
    EXPECT_EQ(actor->getTransformComponent()->getPositionRef(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(actor->getTransformComponent()->getRotation().isSameRotation(Quat(0.0f, 0.6f, 0.0f, 0.8f)));
    EXPECT_EQ(parent->getNumChildren(), 1);

    DummyEntityHolder* second = make<DummyEntityHolder>(parent);
    EXPECT_EQ(second->replaceWithType(handle::UH()), nullptr);
    EXPECT_EQ(parent->getNumChildren(), 1);
}

} // namespace
} // namespace qz::engine::instance::test
