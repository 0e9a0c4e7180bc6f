#pragma once

#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"

namespace qz::engine::base {
namespace objectbase {
class ObjectManager;
}
namespace treebase {
class AbstractEditableObjectTreeNode;
class IEditableObjectTreeNode;
} // namespace treebase
} // namespace qz::engine::base

namespace qz::engine::base::handle {

// Context handles name an object from outside its own object manager. They hold handles
// only: every resolution looks each half up again through ObjectManager::getObjectByUH,
// so a handle whose object, scene or state is gone resolves to null, never to a stale
// pointer. A scene manager and a state manager know the object they belong to through
// their owner handle (ObjectManager::getOwnerUH).

/// The handle of the object within its state: none for an object of the global manager
/// (or of no manager), (none, object) in a state's manager, (scene owner, object) in a
/// scene's manager.
StateContextHandle makeStateContextHandle(const treebase::AbstractEditableObjectTreeNode* object);

/// The global form of handle, read in manager's state (manager may be the state's manager
/// or one of its scenes'). None when the handle is none or names nothing in that state, or
/// the state has no representant.
GlobalContextHandle makeGlobalContextHandle(const StateContextHandle& handle,
                                            const objectbase::ObjectManager* manager);
/// The global handle of the object: (none, none, object) for an object of the global
/// manager.
GlobalContextHandle makeGlobalContextHandle(const treebase::AbstractEditableObjectTreeNode* object);

/// The object handle names, seen from manager: from any manager for a global object; for
/// an object of a state, from the global manager, that state's manager and its scenes'
/// managers only. Null otherwise, and when any part of it is gone.
treebase::IEditableObjectTreeNode* resolveGlobalContextHandle(const GlobalContextHandle& handle,
                                                              const objectbase::ObjectManager* manager);
bool canResolveGlobalContextHandle(const GlobalContextHandle& handle, const objectbase::ObjectManager* manager);

/// The object handle names, seen from manager: from the state's manager, and for an object
/// of a scene also from that scene's manager (not from a sibling scene's).
treebase::IEditableObjectTreeNode* resolveStateContextHandle(const objectbase::ObjectManager* manager,
                                                             const StateContextHandle& handle);
bool canResolveStateContextHandle(const objectbase::ObjectManager* manager, const StateContextHandle& handle);

} // namespace qz::engine::base::handle
