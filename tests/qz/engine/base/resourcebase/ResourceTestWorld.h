#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/resourcebase/DummyResourceHolder.h"
#include "qz/engine/base/resourcebase/EnvPointer.h"
#include "qz/engine/base/resourcebase/IBuildTypeSource.h"
#include "qz/engine/base/resourcebase/ResourceBase.h"
#include "qz/engine/base/resourcebase/ResourceManager.h"
#include "qz/engine/base/resourcebase/ResourcePathNode.h"
#include "qz/engine/base/resourcebase/ResourceRoot.h"
#include "qz/engine/base/resourcebase/ResourceStatsManager.h"
#include "qz/file/FileManager.h"
#include "qz/sys/RecordingLogger.h"

#include "../../../file/MemoryFilePackage.h"

#include <cstdint>
#include <memory>

namespace qz::engine::base::resourcebase::test {

/// The platform module's running build, as tests set it.
class FixedBuildType : public IBuildTypeSource
{
public:
    std::int32_t build = 6; // "BuildTypeLinux"
    std::int32_t getBuildTypeIndex() const override { return build; }
};

/// The renderer's texture totals, as tests set them.
class FakeRendererTextures : public IRendererTextureStats
{
public:
    std::int32_t memory = 0;
    std::int32_t count = 0;
    std::int32_t getTotalTextureMemory() const override { return memory; }
    std::int32_t getTextureCount() const override { return count; }
};

/// A resource class whose loading a test drives: doLoad finishes at once unless
/// deferLoad is set (then finishLoad does); both hooks are counted. Loading sets the
/// figures in bytes and graphicsBytes first, as resource classes do.
class TestTextureResource : public ResourceBase
{
    QZ_OBJECT(TestTextureResource, ResourceBase)

public:
    static constexpr std::int32_t STATISTICS_CATEGORY = 2;

    explicit TestTextureResource(EnvHolderBase* environment = nullptr);
    ~TestTextureResource() override;

    void doLoad() override;
    void doUnload() override;
    void finishLoad();

    bool deferLoad = false;
    std::int32_t bytes = 0;
    std::int32_t graphicsBytes = 0;
    int loads = 0;
    int unloads = 0;
};

/// A second resource class, of another category.
class TestModelResource : public TestTextureResource
{
    QZ_OBJECT(TestModelResource, TestTextureResource)

public:
    explicit TestModelResource(EnvHolderBase* environment = nullptr);
};

/// An object manager, a file manager over one memory package and a resource manager, with
/// the resource environment (statistics, build type) and the factories of the resource
/// tree and the test classes. The root is made and set.
class ResourceTestWorld
{
public:
    ResourceTestWorld();
    ~ResourceTestWorld();

    ResourceTestWorld(const ResourceTestWorld&) = delete;
    ResourceTestWorld& operator=(const ResourceTestWorld&) = delete;

    template <typename T>
    T* create()
    {
        return dynamic_cast<T*>(manager.createObject(T::getStaticObjectClass()->getClassId()));
    }
    TestTextureResource* addTexture(const char* fileName)
    {
        return dynamic_cast<TestTextureResource*>(resourceManager.manuallyAddFile(qz::string::DynamicString(fileName)));
    }
    /// The object count of the resources' kind.
    std::uint32_t countObjects() const;

    static std::uint32_t textureClassId() { return TestTextureResource::getStaticObjectClass()->getClassId(); }
    static std::uint32_t modelClassId() { return TestModelResource::getStaticObjectClass()->getClassId(); }

    qz::sys::test::RecordingLogger logger;
    GUIDGenerator generator{&logger};
    handle::UHTables handles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    objectbase::ObjectManager manager{nullptr, &handles, &handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    qz::file::test::MemoryFilePackage* files = new qz::file::test::MemoryFilePackage;
    qz::file::FileManager fileManager;
    std::unique_ptr<ResourceManager> resourceManagerHolder;
    ResourceManager& resourceManager;
    ResourceStatsManager stats;
    FakeRendererTextures renderer;
    FixedBuildType buildType;
    BaseEnv baseEnv;
    ResourceEnv* resourceEnv = nullptr;
    std::unique_ptr<EnvPointer> environment;
    std::unique_ptr<ResourcePathNodeFactory> folderFactory;
    std::unique_ptr<ResourceRootFactory> rootFactory;
    std::unique_ptr<DummyResourceHolderFactory> dummyFactory;
    std::unique_ptr<objectbase::ObjectFactory<TestTextureResource, EnvPointer>> textureFactory;
    std::unique_ptr<objectbase::ObjectFactory<TestModelResource, EnvPointer>> modelFactory;
    ResourceRoot* root = nullptr;
};

} // namespace qz::engine::base::resourcebase::test
