#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/component/AbstractModelComponent.h"
#include "qz/engine/component/AbstractPhysicsComponent.h"
#include "qz/engine/resource/filter/ResourceSizeExceedsFilter.h"
#include "qz/filtering/EnvPointer.h"
#include "qz/filtering/FilterResource.h"
#include "qz/filtering/FilteringModule.h"
#include "qz/script/LuaState.h"
#include "qz/string/DynamicString.h"

#include "../engine/base/filter/FilterTestNodes.h"
#include "../engine/component/PhysicsTestBody.h"
#include "../engine/component/RecordingModelComponent.h"
#include "../script/LuaTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz::filtering::test {

using qz::engine::base::filter::test::TestInstanceParts;
using qz::engine::base::filter::test::TestTreeParts;

class TestResource;

/// The Lua state every class registered in: the state of tests that call the module's
/// script functions.
qz::script::LuaState& registeredState();

/// An application-level object manager with a resource manager and the filtering
/// environment wired as start-up wires them: the filtering module and filter resource
/// factories bound to the filtering holder, whose table also holds the resource and base
/// environments.
class FilteringTestWorld
{
public:
    explicit FilteringTestWorld(qz::script::LuaState* state);
    ~FilteringTestWorld();

    FilteringTestWorld(const FilteringTestWorld&) = delete;
    FilteringTestWorld& operator=(const FilteringTestWorld&) = delete;

    FilteringModule* createModule();
    /// The filter resource of a data file, made as the resource tree makes it.
    FilterResource* addFilter(const char* fileName);
    /// A plain resource of the environment, made through the object manager.
    TestResource* createTestResource();
    std::vector<FilterResource*> liveFilterResources() const;

    qz::engine::base::EnvTable* getTable() const { return environment->getTable(); }

    qz::script::test::RecordingLogger logger;
    qz::engine::base::GUIDGenerator generator{&logger};
    qz::engine::base::handle::UHTables handles{nullptr, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    qz::engine::base::objectbase::ObjectManager manager{
        nullptr, &handles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    qz::engine::base::resourcebase::ResourceManager resourceManager{&manager};
    qz::engine::base::BaseEnv baseEnv;
    qz::engine::base::resourcebase::ResourceEnv resourceEnv;
    std::unique_ptr<EnvPointer> environment;
    std::unique_ptr<FilteringModuleFactory> moduleFactory;
    std::unique_ptr<FilterResourceFactory> resourceFactory;
    std::unique_ptr<qz::engine::base::objectbase::IObjectFactory> testResourceFactory;
};

/// How many recorded log lines contain text.
inline long countLines(const std::vector<std::string>& lines, const std::string& text)
{
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Stand-ins of the entity, component and resource classes the native filters look for,
// with the class ids of the real classes.

class TestEntity : public TestInstanceParts<qz::engine::base::InstanceBase>
{
    QZ_OBJECT(TestEntity, TestInstanceParts<qz::engine::base::InstanceBase>)

public:
    explicit TestEntity(qz::engine::base::EnvHolderBase* environment = nullptr) : TestInstanceParts(environment) {}
    void onPropertyChanged(std::int32_t) override {}
};

class TestAreaEntity : public TestEntity
{
    QZ_OBJECT(TestAreaEntity, TestEntity)

public:
    using TestEntity::TestEntity;
};

/// An area that is also an audio entity.
class TestAudioEntity : public TestAreaEntity
{
    QZ_OBJECT(TestAudioEntity, TestAreaEntity)

public:
    using TestAreaEntity::TestAreaEntity;
};

class TestLightEntity : public TestEntity
{
    QZ_OBJECT(TestLightEntity, TestEntity)

public:
    using TestEntity::TestEntity;
};

class TestLegacyUnitEntity : public TestEntity
{
    QZ_OBJECT(TestLegacyUnitEntity, TestEntity)

public:
    using TestEntity::TestEntity;
};

class TestHelperEntity : public TestEntity
{
    QZ_OBJECT(TestHelperEntity, TestEntity)

public:
    using TestEntity::TestEntity;
};

class TestTriggerEntity : public TestEntity
{
    QZ_OBJECT(TestTriggerEntity, TestEntity)

public:
    using TestEntity::TestEntity;
};

class TestPhysicsComponent : public qz::engine::component::test::PhysicsTestBody
{
    QZ_OBJECT(TestPhysicsComponent, qz::engine::component::test::PhysicsTestBody)

public:
    explicit TestPhysicsComponent(bool isDynamicBody = false) : dynamic(isDynamicBody) {}
    bool isDynamic() const override { return dynamic; }
    void onPropertyChanged(std::int32_t) override {}

    bool dynamic;
};

class TestModelComponent
    : public qz::engine::component::test::RecordingModelComponent<
          TestInstanceParts<qz::engine::component::AbstractModelComponent>>
{
    QZ_OBJECT(TestModelComponent, qz::engine::component::test::RecordingModelComponent<
                                      TestInstanceParts<qz::engine::component::AbstractModelComponent>>)

public:
    explicit TestModelComponent(bool usesAlpha = false) { alphaBlended = usesAlpha; }
    void onPropertyChanged(std::int32_t) override {}
};

/// A resource that records its sizes (the same for every platform unless set apart) and
/// loads at once.
class TestResource : public qz::engine::base::resourcebase::ResourceBase,
                     public qz::engine::resource::filter::IRecordedResourceSizes
{
    QZ_OBJECT(TestResource, qz::engine::base::resourcebase::ResourceBase)

public:
    explicit TestResource(qz::engine::base::EnvHolderBase* environment = nullptr) : ResourceBase(environment) {}
    TestResource(std::int16_t sizeUnits, std::int16_t graphicsUnits)
    {
        for (std::int32_t platform = 0; platform < 4; ++platform)
        {
            sizes[platform] = sizeUnits;
            graphicsSizes[platform] = graphicsUnits;
        }
    }
    ~TestResource() override { unload(); }

    void doLoad() override { onLoaded(); }
    void doUnload() override { onUnloaded(); }
    void getRecordedSizes(std::int32_t platform, std::int16_t& size, std::int16_t& graphicsSize) const override
    {
        size = sizes[platform];
        graphicsSize = graphicsSizes[platform];
    }

    std::int16_t sizes[4] = {};
    std::int16_t graphicsSizes[4] = {};
};

class TestModelResource : public TestResource
{
    QZ_OBJECT(TestModelResource, TestResource)

public:
    using TestResource::TestResource;
};

class TestTextureResource : public TestResource
{
    QZ_OBJECT(TestTextureResource, TestResource)

public:
    using TestResource::TestResource;
};

class TestAnimationResource : public TestResource
{
    QZ_OBJECT(TestAnimationResource, TestResource)

public:
    using TestResource::TestResource;
};

/// Audio resources have no filter of their own.
class TestAudioResource : public TestResource
{
    QZ_OBJECT(TestAudioResource, TestResource)

public:
    using TestResource::TestResource;
};

} // namespace qz::filtering::test
