#include "qz/engine/base/handle/ContextHandleUtils.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

namespace qz::engine::base::handle {

using objectbase::ObjectManager;
using treebase::AbstractEditableObjectTreeNode;
using treebase::IEditableObjectTreeNode;

namespace {

constexpr int GLOBAL_LEVEL = 0;
constexpr int STATE_LEVEL = 1;
constexpr int SCENE_LEVEL = 2;

/// The manager handles of a state are read in: the manager itself, or its parent for a
/// scene's manager.
const ObjectManager* stateManagerOf(const ObjectManager* manager)
{
    if (manager == nullptr)
        return nullptr;
    return manager->getLevel() == SCENE_LEVEL ? manager->getParent() : manager;
}

const ObjectManager* rootOf(const ObjectManager* manager)
{
    while (manager->getParent() != nullptr)
        manager = manager->getParent();
    return manager;
}

const AbstractEditableObjectTreeNode* editableParentOf(const AbstractEditableObjectTreeNode* node)
{
    return dynamic_cast<const AbstractEditableObjectTreeNode*>(node->getParent());
}

/// Where the climb out of a scene starts: the final owner's parent for a component, the
/// node's own parent otherwise.
const AbstractEditableObjectTreeNode* climbStartOf(const AbstractEditableObjectTreeNode* object)
{
    if (const ComponentBase* component = ComponentBase::cast(const_cast<AbstractEditableObjectTreeNode*>(object)))
    {
        const InstanceBase* finalOwner = component->getFinalOwner();
        return finalOwner != nullptr ? editableParentOf(finalOwner) : nullptr;
    }
    return editableParentOf(object);
}

} // namespace

StateContextHandle makeStateContextHandle(const AbstractEditableObjectTreeNode* object)
{
    const ObjectManager* manager = object != nullptr ? object->getObjectManager() : nullptr;
    if (manager == nullptr || manager->getLevel() == GLOBAL_LEVEL)
        return SCH_NONE;
    const UH self = object->getUnifiedHandle();
    if (manager->getLevel() == STATE_LEVEL)
        return {UH_NONE, self};
    // The first node up the tree that lies outside the scene is the scene's owner; a scene
    // whose tree ends inside it names its owner through its manager.
    UH context = manager->getOwnerUH();
    for (const AbstractEditableObjectTreeNode* node = climbStartOf(object); node != nullptr;
         node = editableParentOf(node))
    {
        const ObjectManager* nodeManager = node->getObjectManager();
        if (nodeManager == nullptr || nodeManager->getLevel() != SCENE_LEVEL)
        {
            context = node->getUnifiedHandle();
            break;
        }
    }
    if (context == UH_NONE)
        return SCH_NONE;
    return {context, self};
}

GlobalContextHandle makeGlobalContextHandle(const StateContextHandle& handle, const ObjectManager* manager)
{
    const ObjectManager* stateManager = stateManagerOf(manager);
    if (handle == SCH_NONE || stateManager == nullptr || stateManager->getLevel() != STATE_LEVEL)
        return GCH_NONE;
    // The handle must name something of this state before the state is put in front of it.
    const UH named = handle.context != UH_NONE ? handle.context : handle.object;
    if (stateManager->getObjectByUH(named) == nullptr || stateManager->getOwnerUH() == UH_NONE)
        return GCH_NONE;
    return {stateManager->getOwnerUH(), handle.context, handle.object};
}

GlobalContextHandle makeGlobalContextHandle(const AbstractEditableObjectTreeNode* object)
{
    const ObjectManager* manager = object != nullptr ? object->getObjectManager() : nullptr;
    if (manager == nullptr)
        return GCH_NONE;
    if (manager->getLevel() == GLOBAL_LEVEL)
        return {UH_NONE, UH_NONE, object->getUnifiedHandle()};
    return makeGlobalContextHandle(makeStateContextHandle(object), stateManagerOf(manager));
}

IEditableObjectTreeNode* resolveGlobalContextHandle(const GlobalContextHandle& handle, const ObjectManager* manager)
{
    if (handle == GCH_NONE || manager == nullptr)
        return nullptr;
    const ObjectManager* root = rootOf(manager);
    if (handle.state == UH_NONE)
        return root->getObjectByUH(handle.object);
    IEditableObjectTreeNode* representant = root->getObjectByUH(handle.state);
    // A representant stands for a state only while the state's manager is a child of the
    // root: a destroyed state leaves it, so its handles resolve no more.
    const ObjectManager* stateManager = representant != nullptr ? root->findChildOwnedBy(handle.state) : nullptr;
    if (stateManager == nullptr)
        return nullptr;
    const StateContextHandle inState{handle.context, handle.object};
    if (inState == SCH_NONE)
        return representant;
    if (manager != stateManager && manager != root && manager->getParent() != stateManager)
        return nullptr;
    return resolveStateContextHandle(stateManager, inState);
}

bool canResolveGlobalContextHandle(const GlobalContextHandle& handle, const ObjectManager* manager)
{
    return resolveGlobalContextHandle(handle, manager) != nullptr;
}

IEditableObjectTreeNode* resolveStateContextHandle(const ObjectManager* manager, const StateContextHandle& handle)
{
    if (handle == SCH_NONE || manager == nullptr)
        return nullptr;
    const ObjectManager* start = stateManagerOf(manager);
    const ObjectManager* reached = start;
    if (handle.context != UH_NONE)
    {
        if (handle.object == UH_NONE || start->getObjectByUH(handle.context) == nullptr)
            return nullptr;
        const ObjectManager* scene = start->findChildOwnedBy(handle.context);
        if (scene == nullptr || (manager != scene && manager != start))
            return nullptr;
        reached = scene;
    }
    return reached->getObjectByUH(handle.object);
}

bool canResolveStateContextHandle(const ObjectManager* manager, const StateContextHandle& handle)
{
    return resolveStateContextHandle(manager, handle) != nullptr;
}

} // namespace qz::engine::base::handle
