#pragma once

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/script/ScriptObject.h"
#include "qz/util/Signal0.h"

#include <cstdint>
#include <map>
#include <string>

struct lua_State;

namespace qz::engine::base {
class EnvHolderBase;
}

namespace qz::engine::gui {

/// The base of every GUI widget (class id "Wdgt", Lua class engine.gui.Widget): a state-level
/// tree node that tells the handles holding it when it goes away. Scripts reach a widget
/// through the class it reports (getObjectScriptClass, its own class's); arguments that
/// name a widget are read with the class of "Widget". Widgets are made and deleted through
/// the object manager; the base class has no factory of its own and no children.
class Widget : public qz::engine::base::treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(Widget, AbstractEditableObjectTreeNode)

public:
    /// environment: the holder the widget's factory was built with (may be null).
    explicit Widget(qz::engine::base::EnvHolderBase* environment = nullptr);
    /// Marks the widget as being destroyed, then emits signalDestroyed, so that every
    /// handle still holding it lets go before anything of it is torn down.
    ~Widget() override;

    // IObjectTreeNode: the base widget keeps no children.
    bool addChild(qz::engine::base::treebase::IObjectTreeNode* child) override;
    bool removeChild(qz::engine::base::treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<qz::engine::base::treebase::IConstObjectTreeNodeIterator> getChildIterator()
            const override;
    qz::lang::SharedPointer<qz::engine::base::treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;

    /// Assigns the Lua value at valueIndex to the widget's field key: a reflected property of
    /// that name through its setter, any other name as script data kept under the key. False
    /// when the property refuses the value (nothing changes then). Raises nothing.
    bool assignByName(lua_State* L, const char* key, int valueIndex);
    /// The script data stored under key, or null.
    const qz::script::ScriptObject* findLuaData(const char* key) const;

    /// True from the first statement of the destructor on: such a widget must not be held.
    bool isBeingDestroyed() const { return m_beingDestroyed; }

    /// Emitted once, at the start of the destructor.
    qz::util::Signal0<void> signalDestroyed;

private:
    std::map<std::string, qz::script::ScriptObject> m_luaData;
    bool m_beingDestroyed = false;
};

} // namespace qz::engine::gui
