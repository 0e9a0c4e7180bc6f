#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/component/AbstractAttachToHelperComponent.h"
#include "qz/engine/component/AbstractAudioComponent.h"
#include "qz/engine/component/AbstractAudioListenerComponent.h"
#include "qz/engine/component/AbstractParticleApplierComponent.h"
#include "qz/engine/component/AbstractParticleCollisionComponent.h"
#include "qz/engine/component/AbstractParticleCustomEmitterShapeComponent.h"
#include "qz/engine/component/AbstractParticleDrainComponent.h"
#include "qz/engine/component/AbstractParticleEmitterComponent.h"
#include "qz/engine/component/AbstractParticleForceComponent.h"
#include "qz/engine/component/AbstractParticleRenderComponent.h"
#include "qz/engine/component/AbstractParticleSyncerComponent.h"

#include "../base/filter/FilterTestNodes.h"
#include "../base/objectbase/ReflectTestClasses.h"
#include "../base/typebase/TypeManagerTestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qz::engine::component::test {
namespace {

using base::ComponentBase;
using base::handle::UH;
using base::objectbase::ObjectClass;
using base::typebase::TypeBase;

/// An attachment that refuses one handle and counts its change hook.
class RecordingAttachment final : public base::filter::test::TestInstanceParts<AbstractAttachToHelperComponent>
{
public:
    bool getLocalPose(qz::math::Matrix& pose) override
    {
        qz::math::setIdentityMatrix(pose);
        return true;
    }
    bool acceptsParentInstance(UH handle) override { return handle != refused; }
    void onParentInstanceChanged() override { ++changes; }
    void onPropertyChanged(std::int32_t) override {}

    UH refused{7};
    int changes = 0;
};

TEST(AttachToHelperComponentTest, RefusedParentKeepsThePreviousAndTheSameParentStillNotifies)
{
    RecordingAttachment attachment;
    EXPECT_TRUE(attachment.getRotateAttachedModel());
    EXPECT_TRUE(attachment.getScaleAttachedModel());
    EXPECT_FALSE(attachment.getDisableIfNoParentInstance());
    EXPECT_EQ(UH(), attachment.getParentInstance());

    attachment.setParentInstance(UH(5));
    EXPECT_EQ(UH(5), attachment.getParentInstance());
    EXPECT_EQ(1, attachment.changes);

    attachment.setParentInstance(attachment.refused);
    EXPECT_EQ(UH(5), attachment.getParentInstance());
    EXPECT_EQ(1, attachment.changes);

    attachment.setParentInstance(UH(5));
    EXPECT_EQ(2, attachment.changes);

    attachment.setHelperName(qz::string::DynamicString("hand"));
    attachment.setScaleAttachedModel(false);
    attachment.setPhysicsComponentTypeToAddIfNoParentInstance(UH(9));
    EXPECT_STREQ("hand", attachment.getHelperName().getChars());
    EXPECT_FALSE(attachment.getScaleAttachedModel());
    EXPECT_EQ(UH(9), attachment.getPhysicsComponentTypeToAddIfNoParentInstance());

    ObjectClass* objectClass = AbstractAttachToHelperComponent::getStaticObjectClass();
    const std::int32_t inherited = ComponentBase::getStaticObjectClass()->getPropertyCount();
    EXPECT_EQ(inherited, objectClass->findPropertyIndexByName("ParentInstance"));
    EXPECT_EQ(inherited + 6, objectClass->findPropertyIndexByName("PhysicsComponentTypeToAddIfNoParentInstance"));
}

/// A concrete audio component of a class the caller never names.
class RecordingAudio final : public base::filter::test::TestInstanceParts<AbstractAudioComponent>
{
public:
    std::int32_t postEvent(const qz::string::DynamicString& eventName) override
    {
        if (eventName.getChars()[0] == '\0')
            return 0;
        posted.emplace_back(eventName.getChars());
        return 1;
    }
    void setSwitch(const qz::string::DynamicString&, const qz::string::DynamicString&) override {}
    void setRTPCValue(const qz::string::DynamicString&, float) override {}
    void resetRTPCValue(const qz::string::DynamicString&) override {}
    std::int32_t queryInt(std::int32_t) override { return -1; }
    void applyTwoValues(std::int32_t, std::int32_t) override {}
    void applyValue(std::int32_t) override {}
    void onPropertyChanged(std::int32_t) override {}

    std::vector<std::string> posted;
};

TEST(AudioComponentInterfaceTest, ComponentFoundByTheInterfaceClassPostsEvents)
{
    RecordingAudio audio;
    ComponentBase* found = &audio;
    ASSERT_TRUE(found->isOfClass(AbstractAudioComponent::getStaticObjectClass()));
    EXPECT_FALSE(found->isOfClass(AbstractAudioListenerComponent::getStaticObjectClass()));
    auto* player = static_cast<AbstractAudioComponent*>(found);
    EXPECT_EQ(1, player->postEvent(qz::string::DynamicString("door_open")));
    EXPECT_EQ(0, player->postEvent(qz::string::DynamicString("")));
    EXPECT_EQ(std::vector<std::string>{"door_open"}, audio.posted);
    EXPECT_EQ(3, AbstractAudioListenerComponent::getStaticObjectClass()->getKind());
}

/// A particle component of each role plus the effect, which alone acts on updates.
template <typename Interface>
class RecordingParticles final : public base::filter::test::TestInstanceParts<Interface>
{
public:
    void onPropertyChanged(std::int32_t) override {}
};

class RecordingEffect final : public base::filter::test::TestInstanceParts<AbstractParticleComponent>
{
public:
    void updateParticles(std::int32_t value) override { updates.push_back(value); }
    void onPropertyChanged(std::int32_t) override {}
    std::vector<std::int32_t> updates;
};

struct ParticleRole
{
    ObjectClass* (*objectClass)();
    const char* id;
    std::int32_t kind;
};

const ParticleRole PARTICLE_ROLES[] = {
    {&AbstractParticleApplierComponent::getStaticObjectClass, "APAC", 2},
    {&AbstractParticleCollisionComponent::getStaticObjectClass, "APCc", 3},
    {&AbstractParticleCustomEmitterShapeComponent::getStaticObjectClass, "APes", 2},
    {&AbstractParticleDrainComponent::getStaticObjectClass, "APDc", 3},
    {&AbstractParticleEmitterComponent::getStaticObjectClass, "APEc", 2},
    {&AbstractParticleForceComponent::getStaticObjectClass, "APFc", 3},
    {&AbstractParticleRenderComponent::getStaticObjectClass, "APRc", 2},
    {&AbstractParticleSyncerComponent::getStaticObjectClass, "APSs", 2},
};

std::uint32_t idOf(const char* text)
{
    std::uint32_t id = 0;
    std::memcpy(&id, text, sizeof(id)); // class ids are the four characters in memory order
    return id;
}

TEST(ParticleComponentInterfacesTest, EveryRoleIsAParticleComponentWithItsTypeUnderAPCo)
{
    base::test::TypeManagerTestWorld world(false);
    ObjectClass* particle = AbstractParticleComponent::getStaticObjectClass();
    TypeBase* particleType = world.manager.createStaticType(particle, false);
    ASSERT_NE(nullptr, particleType);
    TypeBase* componentType = world.manager.getStaticDefaultType(ComponentBase::getStaticObjectClass()->getClassId());
    EXPECT_EQ(componentType, particleType->getParentType());
    EXPECT_EQ(3, particle->getKind());
    EXPECT_EQ(idOf("APCo"), particle->getClassId());

    for (const ParticleRole& role : PARTICLE_ROLES)
    {
        ObjectClass* objectClass = role.objectClass();
        EXPECT_EQ(idOf(role.id), objectClass->getClassId()) << role.id;
        EXPECT_EQ(role.kind, objectClass->getKind()) << role.id;
        EXPECT_TRUE(objectClass->isOfClass(particle)) << role.id;
        TypeBase* type = world.manager.createStaticType(objectClass, false);
        ASSERT_NE(nullptr, type) << role.id;
        EXPECT_EQ(particleType, type->getParentType()) << role.id;
    }
    EXPECT_EQ(sizeof(ComponentBase), sizeof(AbstractParticleEmitterComponent));
}

TEST(ParticleComponentInterfacesTest, OnlyTheEffectActsOnUpdates)
{
    RecordingParticles<AbstractParticleEmitterComponent> emitter;
    RecordingParticles<AbstractParticleDrainComponent> drain;
    RecordingEffect effect;
    for (AbstractParticleComponent* component :
         std::vector<AbstractParticleComponent*>{&emitter, &drain, &effect})
    {
        EXPECT_TRUE(component->isOfClass(AbstractParticleComponent::getStaticObjectClass()));
        component->updateParticles(16);
    }
    EXPECT_EQ(std::vector<std::int32_t>{16}, effect.updates);
}

} // namespace
} // namespace qz::engine::component::test
