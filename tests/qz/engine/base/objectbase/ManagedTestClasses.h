#pragma once

#include "qz/engine/base/EnvContext.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/sys/RecordingLogger.h"

#include "qz/engine/base/TestTreeNode.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace qz::engine::base::objectbase::test {

/// What an environment pointer of the managed test classes points at.
struct TestEnvironment
{
    const char* name;
};

/// The environment pointer names the managed test classes' factories are bound to.
inline constexpr char APPLICATION_POINTER[] = "qz::test::managed::EnvPointer";
inline constexpr char STATE_POINTER[] = "qz::test::managed::StateEnvPointer";
inline constexpr char SCENE_POINTER[] = "qz::test::managed::SceneEnvPointer";

/// Tree nodes made by factories: each remembers the environment it was built with and
/// whether it was initialised, and every live one is listed so tests can tell whether an
/// object was deleted.
class ManagedNode : public qz::engine::base::test::TestTreeNode
{
public:
    explicit ManagedNode(TestEnvironment* environment = nullptr);
    ~ManagedNode() override;

    void initialize() { initialized = true; }
    static bool isAlive(const void* object);

    TestEnvironment* environment;
    bool initialized = false;
};

/// Application level (kind 1), "tMoM", bound to APPLICATION_POINTER.
class ManagedModule : public ManagedNode
{
    QZ_OBJECT(ManagedModule, ManagedNode)
public:
    using ManagedNode::ManagedNode;
};

/// State level (kind 2), "tTyM", bound to STATE_POINTER.
class ManagedType : public ManagedNode
{
    QZ_OBJECT(ManagedType, ManagedNode)
public:
    using ManagedNode::ManagedNode;
};

/// Scene level (kind 3), "tInM", bound to SCENE_POINTER.
class ManagedInstance : public ManagedNode
{
    QZ_OBJECT(ManagedInstance, ManagedNode)
public:
    using ManagedNode::ManagedNode;
};

/// Scene level (kind 3), "tCoM", built without an environment.
class ManagedComponent : public ManagedNode
{
    QZ_OBJECT(ManagedComponent, ManagedNode)
public:
    ManagedComponent() = default;
};

std::uint32_t moduleId();
std::uint32_t typeId();
std::uint32_t instanceId();
std::uint32_t componentId();

/// An application with one state and its scenes, each with its context, environment
/// pointer, handle table and started object manager, factories installed from the
/// process's registrations. Objects still registered are deleted level by level, scenes
/// first, when the tree goes.
class ManagerTree
{
public:
    struct Scene
    {
        TestEnvironment environment{"scene"};
        std::unique_ptr<EnvContext> context;
        std::unique_ptr<handle::UHTables> handles;
        std::unique_ptr<ObjectManager> manager;
    };

    explicit ManagerTree(int sceneCount = 1);
    ~ManagerTree();

    ManagerTree(const ManagerTree&) = delete;
    ManagerTree& operator=(const ManagerTree&) = delete;

    /// A new scene below the state, set up as the others.
    ObjectManager& addScene();
    ObjectManager& scene(std::size_t index) { return *scenes[index]->manager; }

    /// Deletes the objects of the manager's own level (collected first).
    static void deleteOwnObjects(ObjectManager& manager);

    qz::sys::test::RecordingLogger logger;
    GUIDGenerator generator{&logger};
    TestEnvironment applicationEnvironment{"application"};
    TestEnvironment stateEnvironment{"state"};
    EnvContext applicationContext{nullptr, "TestGlobalEnvContext"};
    std::unique_ptr<EnvContext> stateContext;
    handle::UHTables applicationHandles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    std::unique_ptr<handle::UHTables> stateHandles;
    std::unique_ptr<ObjectManager> application;
    std::unique_ptr<ObjectManager> state;
    std::vector<std::unique_ptr<Scene>> scenes;
};

/// Casts what createObject made to the managed node it is.
ManagedNode* asNode(IObject* object);

} // namespace qz::engine::base::objectbase::test
