#include "ManagedTestClasses.h"

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"

#include <set>

namespace qz::engine::base::objectbase::test {

namespace {

std::set<const void*>& liveNodes()
{
    static std::set<const void*> nodes;
    return nodes;
}

} // namespace

ManagedNode::ManagedNode(TestEnvironment* environment) : environment(environment)
{
    liveNodes().insert(this);
}

ManagedNode::~ManagedNode()
{
    liveNodes().erase(this);
}

bool ManagedNode::isAlive(const void* object)
{
    return liveNodes().count(object) != 0;
}

QZ_REFLECT(ManagedModule, "tMoM", 1, "test.managed", "") {}
QZ_FACTORY(ManagedModule, TestEnvironment, APPLICATION_POINTER, 1);

QZ_REFLECT(ManagedType, "tTyM", 2, "test.managed", "") {}
QZ_FACTORY(ManagedType, TestEnvironment, STATE_POINTER, 2);

QZ_REFLECT(ManagedInstance, "tInM", 3, "test.managed", "") {}
QZ_FACTORY(ManagedInstance, TestEnvironment, SCENE_POINTER, 3);

QZ_REFLECT(ManagedComponent, "tCoM", 3, "test.managed", "") {}
QZ_FACTORY(ManagedComponent, void, nullptr, 3);

std::uint32_t moduleId()
{
    return makeClassId("tMoM");
}

std::uint32_t typeId()
{
    return makeClassId("tTyM");
}

std::uint32_t instanceId()
{
    return makeClassId("tInM");
}

std::uint32_t componentId()
{
    return makeClassId("tCoM");
}

ManagedNode* asNode(IObject* object)
{
    return dynamic_cast<ManagedNode*>(object);
}

ManagerTree::ManagerTree(int sceneCount)
{
    StaticObjectInitializer& registry = *StaticObjectInitializer::getInstance();
    const handle::LevelOfKindTable& levels = handle::DEFAULT_LEVEL_OF_KIND;

    applicationContext.addEnvPointer(APPLICATION_POINTER, &applicationEnvironment);
    application = std::make_unique<ObjectManager>(nullptr, &applicationHandles, &levels, &generator, &logger);
    registry.createFactories(applicationContext, *application, levels, 0);
    application->start();

    stateContext.reset(applicationContext.createChild("GameState"));
    stateContext->addEnvPointer(STATE_POINTER, &stateEnvironment);
    stateHandles = std::make_unique<handle::UHTables>(&applicationHandles, levels, &logger);
    stateHandles->setAttached(true);
    state = std::make_unique<ObjectManager>(application.get(), stateHandles.get(), &levels, &generator, &logger);
    registry.createFactories(*stateContext, *state, levels, 1);
    state->start();

    for (int i = 0; i < sceneCount; ++i)
        addScene();
}

ObjectManager& ManagerTree::addScene()
{
    const handle::LevelOfKindTable& levels = handle::DEFAULT_LEVEL_OF_KIND;
    auto scene = std::make_unique<Scene>();
    scene->context.reset(stateContext->createChild("Scene"));
    scene->context->addEnvPointer(SCENE_POINTER, &scene->environment);
    scene->handles = std::make_unique<handle::UHTables>(stateHandles.get(), levels, &logger);
    scene->handles->setAttached(true);
    scene->manager =
        std::make_unique<ObjectManager>(state.get(), scene->handles.get(), &levels, &generator, &logger);
    StaticObjectInitializer::getInstance()->createFactories(*scene->context, *scene->manager, levels, 2);
    scene->manager->start();
    scenes.push_back(std::move(scene));
    return *scenes.back()->manager;
}

void ManagerTree::deleteOwnObjects(ObjectManager& manager)
{
    std::vector<IObject*> own;
    for (std::uint32_t kind = 0; kind < ObjectManager::KIND_COUNT; ++kind)
    {
        if (manager.getLevelOfKind()[kind] != manager.getLevel())
            continue;
        for (std::uint32_t slot = manager.begin(kind); slot != manager.end(kind); slot = manager.next(kind, slot))
        {
            if (IObject* object = manager.getObjectAt(kind, slot))
                own.push_back(object);
        }
    }
    for (IObject* object : own)
        manager.deleteObject(object);
}

ManagerTree::~ManagerTree()
{
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
    {
        deleteOwnObjects(*(*it)->manager);
        (*it)->manager.reset();
        (*it)->handles.reset();
        (*it)->context.reset();
    }
    deleteOwnObjects(*state);
    state.reset();
    stateHandles.reset();
    stateContext.reset();
    deleteOwnObjects(*application);
    application.reset();
}

} // namespace qz::engine::base::objectbase::test
