#pragma once

#include "qz/engine/ChildlessTreeNode.h"

namespace qz::engine::state {

class IState;

/// Stands for one state in the application's object table, so that a handle of this
/// object names the state. It takes no children.
class StateRepresentantObject : public qz::engine::ChildlessTreeNode
{
    QZ_OBJECT(StateRepresentantObject, qz::engine::base::treebase::AbstractEditableObjectTreeNode)

public:
    /// Works in the Lua state of the environment it is made in.
    explicit StateRepresentantObject(qz::engine::base::EnvHolderBase* environment = nullptr);

    bool start()
    {
        m_started = true;
        return true;
    }
    void stop() { m_started = false; }
    bool isStarted() const { return m_started; }

    IState* getOwnerState() const { return m_ownerState; }
    void setOwnerState(IState* state) { m_ownerState = state; }

private:
    IState* m_ownerState = nullptr;
    bool m_started = false;
};

} // namespace qz::engine::state
