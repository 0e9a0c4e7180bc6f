#include "qz/engine/state/StateRepresentantObject.h"

#include "qz/engine/module/EnvPointer.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"

namespace qz::engine::state {

StateRepresentantObject::StateRepresentantObject(qz::engine::base::EnvHolderBase* environment)
    : ChildlessTreeNode(environment, nullptr)
{
    m_luaState = AbstractEditableObjectTreeNode::getLuaState();
}

QZ_REFLECT(StateRepresentantObject, "StaR", 1, "engine.state", "") {}

QZ_FACTORY(StateRepresentantObject, qz::engine::module::EnvPointer, "qz::engine::module::EnvPointer", 1);

} // namespace qz::engine::state
