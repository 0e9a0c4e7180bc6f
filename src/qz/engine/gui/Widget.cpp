#include "qz/engine/gui/Widget.h"

#include "qz/container/Vector.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/treebase/VectorObjectTreeNodeIterator.h"
#include "qz/string/DynamicString.h"

#include <utility>

namespace qz::engine::gui {

namespace {

using qz::engine::base::treebase::ConstVectorObjectTreeNodeIterator;
using qz::engine::base::treebase::IConstObjectTreeNodeIterator;
using qz::engine::base::treebase::IObjectTreeNode;
using qz::engine::base::treebase::IObjectTreeNodeIterator;
using qz::engine::base::treebase::VectorObjectTreeNodeIterator;

/// What the iterators of a widget without children walk.
const qz::container::Vector<Widget*>& noChildren()
{
    static const qz::container::Vector<Widget*> none;
    return none;
}

} // namespace

Widget::Widget(qz::engine::base::EnvHolderBase* environment) : AbstractEditableObjectTreeNode(environment) {}

Widget::~Widget()
{
    // Handles check the flag before they take a widget, so one reached from a slot of the
    // signal below is never held again.
    m_beingDestroyed = true;
    signalDestroyed.emit();
}

bool Widget::addChild(IObjectTreeNode* /*child*/)
{
    return false;
}

bool Widget::removeChild(IObjectTreeNode* /*child*/)
{
    return false;
}

qz::lang::SharedPointer<IConstObjectTreeNodeIterator> Widget::getChildIterator() const
{
    return qz::lang::SharedPointer<IConstObjectTreeNodeIterator>(
            new ConstVectorObjectTreeNodeIterator<Widget>(noChildren()));
}

qz::lang::SharedPointer<IObjectTreeNodeIterator> Widget::getChildIterator()
{
    return qz::lang::SharedPointer<IObjectTreeNodeIterator>(new VectorObjectTreeNodeIterator<Widget>(noChildren()));
}

std::int32_t Widget::getNumChildren() const
{
    return 0;
}

bool Widget::assignByName(lua_State* L, const char* key, int valueIndex)
{
    qz::engine::base::ObjectProperty* property = findPropertyByName(qz::string::DynamicString(key));
    qz::script::ScriptObject object(L);
    object.setFromIndex(L, valueIndex);
    if (property != nullptr)
        return property->setFromLua(this, object);
    m_luaData[key] = std::move(object);
    return true;
}

const qz::script::ScriptObject* Widget::findLuaData(const char* key) const
{
    const auto found = m_luaData.find(key);
    return found != m_luaData.end() ? &found->second : nullptr;
}

QZ_REFLECT(Widget, "Wdgt", 2, "engine.gui", "")
{
}

} // namespace qz::engine::gui
