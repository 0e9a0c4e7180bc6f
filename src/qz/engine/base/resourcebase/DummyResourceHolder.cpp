#include "qz/engine/base/resourcebase/DummyResourceHolder.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treebase/NodeChildVector.h"

namespace qz::engine::base::resourcebase {

DummyResourceHolder::DummyResourceHolder(EnvHolderBase* environment) : AbstractEditableObjectTreeNode(environment) {}

DummyResourceHolder::~DummyResourceHolder()
{
    // Through the rename, so that the object manager drops the name from its index.
    setName(qz::string::DynamicString());
}

bool DummyResourceHolder::addChild(treebase::IObjectTreeNode* /*child*/)
{
    return false;
}

bool DummyResourceHolder::removeChild(treebase::IObjectTreeNode* /*child*/)
{
    return false;
}

qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> DummyResourceHolder::getChildIterator() const
{
    static const qz::container::Vector<DummyResourceHolder*> none;
    return treebase::makeConstChildIterator(none);
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> DummyResourceHolder::getChildIterator()
{
    static const qz::container::Vector<DummyResourceHolder*> none;
    return treebase::makeChildIterator(none);
}

std::int32_t DummyResourceHolder::getNumChildren() const
{
    return 0;
}

bool DummyResourceHolder::hasName() const
{
    return true;
}

const qz::string::DynamicString& DummyResourceHolder::getName() const
{
    return m_name;
}

void DummyResourceHolder::storeName(const qz::string::DynamicString& name)
{
    m_name = name;
}

void DummyResourceHolder::setNameProperty(const qz::string::DynamicString& name)
{
    setName(name);
}

bool DummyResourceHolder::isResourcePlaceholder() const
{
    return true;
}

qz::script::LuaState* DummyResourceHolder::getLuaState() const
{
    return nullptr;
}

QZ_REFLECT(DummyResourceHolder, "DReH", 1, "engine.base.resourcebase", "EditorHint_Icon_DummyResource")
{
    r.property("Name", &DummyResourceHolder::getName, &DummyResourceHolder::setName, qz::string::DynamicString(),
               "ExcludeFromType");
}
QZ_FACTORY(DummyResourceHolder, qz::engine::base::EnvPointer, "qz::engine::base::EnvPointer", 1);

} // namespace qz::engine::base::resourcebase
