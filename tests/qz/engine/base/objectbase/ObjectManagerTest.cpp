#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/IGUIDResolver.h"

#include "ManagedTestClasses.h"

#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/IObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace qz::engine::base::objectbase;
using namespace qz::engine::base::objectbase::test;
using qz::engine::base::GUID;
using qz::engine::base::GUID_NONE;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UH_NONE;
using qz::engine::base::handle::UHTables;
using qz::engine::base::treebase::IEditableObjectTreeNode;

/// The first objects of a process: reports each difference on stderr and returns their
/// number.
int checkFirstObjectsOfAProcess()
{
    int differences = 0;
    auto expect = [&](bool same, const char* what) {
        if (!same)
        {
            std::fprintf(stderr, "differs: %s\n", what);
            ++differences;
        }
    };
    expect(ObjectManager::getCreationCounter() == 0, "counter before the first creation");
    ManagerTree tree;

    ManagedNode* first = asNode(tree.state->createObject(typeId()));
    if (first == nullptr)
        return 1;
    expect(first->getGUID().getWord0() == 1u, "first GUID number");
    expect(first->getGUID().getByte(9) == 2u, "kind byte");
    expect(first->getGUID().getByte(10) == GUID::MARKER_MADE, "marker byte");
    expect(first->getGUID().getByte(13) == GUID::ORIGIN_RUN_TIME, "origin byte");
    // A GUID the manager made for a new object leaves HasGUID clear.
    expect(first->lastGUIDGenerated, "generated flag");

    ManagedNode* sceneObject = asNode(tree.scene(0).createObject(instanceId()));
    if (sceneObject == nullptr)
        return differences + 1;
    expect(sceneObject->getGUID().getWord0() == 2u, "second GUID number");
    expect(sceneObject->getUnifiedHandle() == UH(0x60080000u), "first scene handle");
    expect(tree.scene(0).getCreatedCount() == 1, "scene's created count");
    expect(ObjectManager::getCreationCounter() == 2u, "counter after two creations");
    return differences;
}

TEST(ObjectManagerTest, FirstObjectsOfAProcessGetTheFirstCounterValueAndSlotZero)
{
    // The threadsafe style runs the check in a new run of the test program, where no
    // object was created before it, whichever tests ran here first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checkFirstObjectsOfAProcess()), testing::ExitedWithCode(0), "");
}

TEST(ObjectManagerTest, ObjectsAreMadeByTheirLevelsFactoryWithItsEnvironment)
{
    ManagerTree tree;
    const std::uint32_t before = ObjectManager::getCreationCounter();

    ManagedNode* module = asNode(tree.application->createObject(moduleId()));
    ManagedNode* type = asNode(tree.state->createObject(typeId()));
    ManagedNode* instance = asNode(tree.scene(0).createObject(instanceId()));
    ManagedNode* component = asNode(tree.scene(0).createObject(componentId()));
    ASSERT_TRUE(module && type && instance && component);

    EXPECT_EQ(module->environment, &tree.applicationEnvironment);
    EXPECT_EQ(type->environment, &tree.stateEnvironment);
    EXPECT_EQ(instance->environment, &tree.scenes[0]->environment);
    EXPECT_EQ(component->environment, nullptr);
    EXPECT_TRUE(module->initialized && type->initialized && instance->initialized && component->initialized);
    EXPECT_EQ(instance->getGUID().getWord0(), before + 3);
    // The handle's kind is the class's kind.
    EXPECT_EQ(qz::engine::base::handle::getKind(module->getUnifiedHandle()), 1u);
    EXPECT_EQ(qz::engine::base::handle::getKind(type->getUnifiedHandle()), 2u);
    EXPECT_EQ(qz::engine::base::handle::getKind(component->getUnifiedHandle()), 3u);
}

TEST(ObjectManagerTest, ClassOfAnotherLevelOrUnknownClassGivesNullSilently)
{
    ManagerTree tree;
    struct Case
    {
        ObjectManager* manager;
        std::uint32_t classId;
    };
    const Case cases[] = {
        {&tree.scene(0), typeId()},     {&tree.scene(0), moduleId()},       {tree.state.get(), instanceId()},
        {tree.application.get(), typeId()}, {&tree.scene(0), makeClassId("none")},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.manager->createObject(c.classId), nullptr) << c.classId;
        EXPECT_EQ(c.manager->getCreatedCount(), 0);
    }
    EXPECT_TRUE(tree.logger.lines.empty());
}

TEST(ObjectManagerTest, StateObjectHasOneHandleInEveryScene)
{
    ManagerTree tree(2);
    IObject* created = tree.state->createObject(typeId());
    auto* type = asNode(created);
    ASSERT_NE(type, nullptr);
    const UH uh = type->getUnifiedHandle();
    const GUID guid = type->getGUID();

    for (ObjectManager* manager : {tree.state.get(), &tree.scene(0), &tree.scene(1)})
    {
        EXPECT_EQ(manager->getObjectByUH(uh), type);
        EXPECT_EQ(manager->getObjectByGUID(guid), type);
    }
    // The application is above the state: it neither holds nor resolves the object.
    EXPECT_EQ(tree.application->getObjectByUH(uh), nullptr);
    EXPECT_EQ(tree.application->getObjectByGUID(guid), nullptr);
}

TEST(ObjectManagerTest, DeletedObjectResolvesNowhereWhicheverManagerDeletesIt)
{
    for (const bool throughScene : {true, false})
    {
        ManagerTree tree(2);
        IObject* type = tree.state->createObject(typeId());
        ASSERT_NE(type, nullptr);
        const UH uh = asNode(type)->getUnifiedHandle();
        const GUID guid = asNode(type)->getGUID();

        (throughScene ? tree.scene(1) : *tree.state).deleteObject(type);

        EXPECT_FALSE(ManagedNode::isAlive(type)) << throughScene;
        for (ObjectManager* manager : {tree.state.get(), &tree.scene(0), &tree.scene(1)})
        {
            EXPECT_EQ(manager->getObjectByUH(uh), nullptr) << throughScene;
            EXPECT_FALSE(manager->isUHValidInContext(uh)) << throughScene;
            EXPECT_EQ(manager->getObjectByGUID(guid), nullptr) << throughScene;
        }
        EXPECT_EQ(tree.state->getCreatedCount(), 0);
        EXPECT_EQ(tree.state->getRegisteredCount(), 0);
        EXPECT_EQ(tree.scene(0).getRegisteredCount(), 0);
    }
}

TEST(ObjectManagerTest, ReusedSlotGetsTheNextGenerationAndTheOldHandleStaysDead)
{
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    IObject* first = scene.createObject(instanceId());
    const UH firstUH = asNode(first)->getUnifiedHandle();
    ASSERT_EQ(firstUH, UH(0x60080000u));
    scene.deleteObject(first);

    IObject* second = scene.createObject(instanceId());
    EXPECT_EQ(asNode(second)->getUnifiedHandle(), UH(0x60100000u));
    EXPECT_EQ(scene.getObjectByUH(firstUH), nullptr);
    EXPECT_EQ(scene.getObjectByUH(UH(0x60100000u)), asNode(second));
}

TEST(ObjectManagerTest, ObjectsOutOfReachStayAlive)
{
    ManagerTree tree(2);
    IObject* inFirst = tree.scene(0).createObject(instanceId());
    IObject* inSecond = tree.scene(1).createObject(instanceId());
    ASSERT_TRUE(inFirst && inSecond);
    // Both scenes gave out slot 0 with the same handle.
    ASSERT_EQ(asNode(inFirst)->getUnifiedHandle(), asNode(inSecond)->getUnifiedHandle());

    // A state does not delete scene objects.
    tree.state->deleteObject(inFirst);
    EXPECT_TRUE(ManagedNode::isAlive(inFirst));
    EXPECT_EQ(tree.scene(0).getObjectByUH(asNode(inFirst)->getUnifiedHandle()), asNode(inFirst));

    // Nor does a sibling scene, although it has the class's factory and a slot 0.
    tree.scene(1).deleteObject(inFirst);
    EXPECT_TRUE(ManagedNode::isAlive(inFirst));
    EXPECT_EQ(tree.scene(1).getObjectByUH(asNode(inSecond)->getUnifiedHandle()), asNode(inSecond));
    EXPECT_EQ(tree.scene(1).getCreatedCount(), 1);
}

TEST(ObjectManagerTest, NewManagerStartsAsAMirrorOfItsParent)
{
    ManagerTree tree(0);
    std::vector<IObject*> types;
    for (int i = 0; i < 10; ++i)
        types.push_back(tree.state->createObject(typeId()));

    ObjectManager& scene = tree.addScene();

    EXPECT_EQ(scene.getRegisteredCount(), 10);
    EXPECT_EQ(scene.getCreatedCount(), 0);
    EXPECT_EQ(scene.getTable(2).getSlots().getUsedCount(), 10u);
    for (IObject* type : types)
        EXPECT_EQ(scene.getObjectByUH(asNode(type)->getUnifiedHandle()), asNode(type));
}

TEST(ObjectManagerTest, GUIDSearchBelowAManager)
{
    ManagerTree tree(2);
    IObject* type = tree.state->createObject(typeId());
    IObject* instance = tree.scene(1).createObject(instanceId());
    const GUID typeGUID = asNode(type)->getGUID();
    const GUID instanceGUID = asNode(instance)->getGUID();

    EXPECT_EQ(tree.state->getObjectByGUID(instanceGUID), nullptr);
    EXPECT_EQ(tree.state->findObjectByGUIDInChildren(instanceGUID), asNode(instance));
    EXPECT_EQ(tree.state->findObjectByGUIDInDescendants(instanceGUID), asNode(instance));
    // Grandchildren are searched by the descendants' search only.
    EXPECT_EQ(tree.application->findObjectByGUIDInChildren(instanceGUID), nullptr);
    EXPECT_EQ(tree.application->findObjectByGUIDInDescendants(instanceGUID), asNode(instance));
    // The descendants' search leaves out the manager it is called on.
    EXPECT_EQ(tree.scene(1).findObjectByGUIDInDescendants(instanceGUID), nullptr);
    EXPECT_EQ(tree.state->findObjectByGUIDInChildren(typeGUID), asNode(type));
}

/// Answers one GUID with one object and counts the questions.
class OneGUIDResolver : public IGUIDResolver
{
public:
    OneGUIDResolver(const GUID& guid, IEditableObjectTreeNode* object) : m_guid(guid), m_object(object) {}
    IEditableObjectTreeNode* resolveGUID(const GUID& guid) override
    {
        ++asked;
        return guid == m_guid ? m_object : nullptr;
    }
    int asked = 0;

private:
    GUID m_guid;
    IEditableObjectTreeNode* m_object;
};

TEST(ObjectManagerTest, ExternalResolversAreAskedHereThenUpTheChain)
{
    ManagerTree tree;
    ManagedComponent outsideScene;
    ManagedComponent outsideState;
    const GUID sceneGUID = GUID::fromName("outside scene", 3);
    const GUID stateGUID = GUID::fromName("outside state", 2);
    OneGUIDResolver sceneResolver(sceneGUID, &outsideScene);
    OneGUIDResolver stateResolver(stateGUID, &outsideState);
    ObjectManager& scene = tree.scene(0);
    scene.addGUIDResolver(&sceneResolver);
    scene.addGUIDResolver(&sceneResolver);
    tree.state->addGUIDResolver(&stateResolver);

    EXPECT_EQ(scene.findObjectByGUIDThroughResolvers(sceneGUID), &outsideScene);
    EXPECT_EQ(scene.findObjectByGUIDThroughResolvers(stateGUID), &outsideState);
    // A resolver listed twice is asked once; none is asked for the none GUID.
    EXPECT_EQ(sceneResolver.asked, 2);
    EXPECT_EQ(scene.findObjectByGUIDThroughResolvers(GUID_NONE), nullptr);
    EXPECT_EQ(sceneResolver.asked, 2);
    // A parent does not ask its children's resolvers; the tables are not the resolvers'.
    EXPECT_EQ(tree.state->findObjectByGUIDThroughResolvers(sceneGUID), nullptr);
    EXPECT_EQ(scene.getObjectByGUID(sceneGUID), nullptr);

    scene.removeGUIDResolver(&sceneResolver);
    EXPECT_EQ(scene.findObjectByGUIDThroughResolvers(sceneGUID), nullptr);
    EXPECT_EQ(scene.findObjectByGUIDThroughResolvers(stateGUID), &outsideState);
}

TEST(ObjectManagerTest, GUIDsWithoutTheMarkerOrOfAnotherKindByte)
{
    ManagerTree tree;
    IObject* instance = tree.scene(0).createObject(instanceId());
    const GUID guid = asNode(instance)->getGUID();

    GUID unmarked = guid;
    unmarked.setByte(10, 0);
    EXPECT_EQ(tree.scene(0).getObjectByGUID(unmarked), nullptr);
    EXPECT_EQ(tree.scene(0).getObjectByGUID(GUID_NONE), nullptr);

    // A kind byte of 4 or more reads as kind 0; the object is then found in its own table.
    GUID oddKind = guid;
    oddKind.setByte(9, 7);
    ASSERT_TRUE(tree.scene(0).updateObjectGUID(asNode(instance), guid, oddKind));
    EXPECT_EQ(asNode(instance)->getGUID(), oddKind);
    EXPECT_EQ(tree.scene(0).getObjectByGUID(oddKind), asNode(instance));
    EXPECT_EQ(tree.scene(0).getObjectByGUID(guid), nullptr);
}

/// A factory that counts its calls; it makes ManagedComponents, or plain objects that are
/// not tree nodes.
class CountingFactory : public IObjectFactory
{
public:
    explicit CountingFactory(std::uint32_t classId, std::uint32_t kind = 3) : m_classId(classId), m_kind(kind) {}

    bool isContextIndependent() const override { return false; }
    IObjectFactory* createForContext(const qz::engine::base::EnvContext*) const override { return nullptr; }
    IObject* create() override
    {
        ++created;
        if (failCreate)
            return nullptr;
        if (makePlain)
            return new PlainObject();
        return new ManagedComponent();
    }
    void destroy(IObject* object) override
    {
        ++destroyed;
        delete object;
    }
    void onManagerStart() override { ++starts; }
    void onManagerStop() override { ++stops; }
    std::uint32_t getKind() const override { return m_kind; }
    std::uint32_t getClassId() const override { return m_classId; }

    /// Reflected, but not a tree node.
    class PlainObject : public IObject
    {
    public:
        bool isOfClass(const ObjectClass* objectClass) const override { return objectClass == getObjectClass(); }
        qz::engine::base::errortag::ErrorTagger* getErrorTagger() const override { return nullptr; }
        void reservedHook() override {}
    };

    int created = 0;
    int destroyed = 0;
    int starts = 0;
    int stops = 0;
    bool failCreate = false;
    bool makePlain = false;

private:
    std::uint32_t m_classId;
    std::uint32_t m_kind;
};

TEST(ObjectManagerTest, ObjectsThatAreNotTreeNodesAndFailedCreationsAreNotRegistered)
{
    // Factories outlive the managers they are registered with.
    CountingFactory factory(makeClassId("tCnt"));
    ManagerTree tree;
    ObjectManager& scene = tree.scene(0);
    scene.registerFactory(&factory);
    const std::uint32_t counter = ObjectManager::getCreationCounter();

    factory.makePlain = true;
    IObject* plain = scene.createObject(makeClassId("tCnt"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<IEditableObjectTreeNode*>(plain), nullptr);

    factory.failCreate = true;
    EXPECT_EQ(scene.createObject(makeClassId("tCnt")), nullptr);

    EXPECT_EQ(ObjectManager::getCreationCounter(), counter);
    EXPECT_EQ(scene.getCreatedCount(), 0);
    EXPECT_EQ(scene.getRegisteredCount(), 0);
    EXPECT_EQ(factory.created, 2);
    delete plain;
}

TEST(ObjectManagerTest, FactoryOfAnotherLevelsKindRegisteredHereIsNeverRun)
{
    // Deletions climb to the kind's level, so an object made elsewhere could never go.
    CountingFactory scenes(makeClassId("tCnS"), 3);
    CountingFactory types(makeClassId("tCnT"), 2);
    ManagerTree tree;
    tree.application->registerFactory(&scenes);
    tree.scene(0).registerFactory(&types);
    EXPECT_EQ(tree.application->createObject(makeClassId("tCnS")), nullptr);
    EXPECT_EQ(tree.scene(0).createObject(makeClassId("tCnT")), nullptr);
    EXPECT_EQ(scenes.created + types.created, 0);
    EXPECT_EQ(tree.application->getCreatedCount() + tree.scene(0).getCreatedCount(), 0);
}

TEST(ObjectManagerTest, FullKindTableRefusesAndDestroysTheNewObject)
{
    qz::sys::test::RecordingLogger logger;
    qz::engine::base::GUIDGenerator generator(&logger);
    // A root whose level makes every kind, so that the kind-3 factory may run here.
    const qz::engine::base::handle::LevelOfKindTable allAtRoot{{0, 0, 0, 0}};
    UHTables handles(nullptr, allAtRoot, &logger);
    ObjectManager manager(nullptr, &handles, &allAtRoot, &generator, &logger);
    CountingFactory factory(makeClassId("tCnt"));
    manager.registerFactory(&factory);

    // Registrations of one node fill the table without making objects; the manager
    // deletes none of them when it goes.
    ManagedComponent filler;
    for (std::uint32_t i = 0; i < ObjectManager::MAX_OBJECTS_PER_KIND; ++i)
        ASSERT_NE(manager.addObjectToList(3, &filler), UH_NONE);
    const std::int32_t registered = manager.getRegisteredCount();

    EXPECT_EQ(manager.createObject(makeClassId("tCnt")), nullptr);
    EXPECT_EQ(factory.created, 1);
    EXPECT_EQ(factory.destroyed, 1);
    EXPECT_EQ(manager.getCreatedCount(), 0);
    // The attempt counts as a registration.
    EXPECT_EQ(manager.getRegisteredCount(), registered + 1);
    EXPECT_EQ(manager.getTable(3).getSlots().getUsedCount(), ObjectManager::MAX_OBJECTS_PER_KIND);
    // Another kind still has room.
    EXPECT_NE(manager.addObjectToList(2, &filler), UH_NONE);
}

TEST(ObjectManagerTest, StartAndStopCallEveryFactoryOnceAndStopDetaches)
{
    CountingFactory first(makeClassId("tCn1"));
    CountingFactory second(makeClassId("tCn2"));
    ManagerTree tree(2);
    ObjectManager& scene = tree.scene(0);
    scene.registerFactory(&first);
    scene.registerFactory(&second);

    scene.start();
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 1);
    EXPECT_TRUE(scene.isStarted());

    scene.stop();
    EXPECT_EQ(first.stops, 1);
    EXPECT_EQ(second.stops, 1);
    EXPECT_FALSE(scene.isStarted());
    EXPECT_EQ(scene.getParent(), nullptr);
    ASSERT_EQ(tree.state->getChildren().size(), 1u);
    EXPECT_EQ(tree.state->getChildren()[0], &tree.scene(1));

    // A stopped scene no longer hears of the state's registrations.
    IObject* type = tree.state->createObject(typeId());
    EXPECT_EQ(scene.getObjectByGUID(asNode(type)->getGUID()), nullptr);
    EXPECT_EQ(tree.scene(1).getObjectByGUID(asNode(type)->getGUID()), asNode(type));
}

TEST(ObjectManagerTest, DestroyedManagerLeavesItsParentAndItsChildren)
{
    ManagerTree tree(0);
    UHTables handles(tree.stateHandles.get(), qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &tree.logger);
    handles.setAttached(true);
    {
        // Never started: it still leaves its parent's children.
        ObjectManager scene(tree.state.get(), &handles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND,
                            &tree.generator, &tree.logger);
        EXPECT_EQ(tree.state->getChildren().size(), 1u);
    }
    EXPECT_TRUE(tree.state->getChildren().empty());

    auto parent = std::make_unique<ObjectManager>(nullptr, &tree.applicationHandles,
                                                  &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &tree.generator,
                                                  &tree.logger);
    UHTables childHandles(&tree.applicationHandles, qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND, &tree.logger);
    childHandles.setAttached(true);
    ObjectManager child(parent.get(), &childHandles, &qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND,
                        &tree.generator, &tree.logger);
    parent.reset();
    EXPECT_EQ(child.getParent(), nullptr);
}

TEST(ObjectManagerTest, LaterFactoryForAClassReplacesTheEarlierAndOwnedOnesAreDeleted)
{
    const std::uint32_t id = makeClassId("tCnt");
    CountingFactory kept(id);
    ManagerTree tree(0);
    ObjectManager& scene = tree.addScene();
    scene.registerFactory(&kept);
    scene.adoptFactory(new CountingFactory(id));
    EXPECT_NE(scene.getFactory(id), &kept);
    // Replacing the adopted factory deletes it (the sanitizer build sees a leak otherwise).
    scene.registerFactory(&kept);
    EXPECT_EQ(scene.getFactory(id), &kept);
    scene.adoptFactory(new CountingFactory(makeClassId("tCn3")));
}

} // namespace
