#include "qz/engine/module/AbstractModuleTreeObject.h"

#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treebase/NodeChildVector.h"
#include <memory>

namespace qz::engine::module {

namespace treebase = qz::engine::base::treebase;

AbstractModuleTreeObject::AbstractModuleTreeObject(qz::engine::base::EnvHolderBase* environment)
    : AbstractEditableObjectTreeNode(environment)
{
}

AbstractModuleTreeObject::~AbstractModuleTreeObject()
{
    if (treebase::IObjectTreeNode* parent = getParent())
        parent->removeChild(this);
    qz::engine::base::objectbase::ObjectManager* manager = getObjectManager();
    while (!m_children.empty())
    {
        AbstractModuleTreeObject* child = m_children[0];
        // A deleted child takes itself off the list; one the manager cannot reach stays
        // alive and is only detached, so the loop always ends.
        if (manager != nullptr)
            manager->deleteObject(child);
        if (!m_children.empty() && m_children[0] == child)
            removeChild(child);
    }
    setName(qz::string::DynamicString());
}

bool AbstractModuleTreeObject::addChild(treebase::IObjectTreeNode* child)
{
    return treebase::adoptChild(*this, m_children, child) != nullptr;
}

bool AbstractModuleTreeObject::removeChild(treebase::IObjectTreeNode* child)
{
    return treebase::releaseChild(m_children, child) != nullptr;
}

qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> AbstractModuleTreeObject::getChildIterator() const
{
    return treebase::makeConstChildIterator(m_children);
}

qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> AbstractModuleTreeObject::getChildIterator()
{
    return treebase::makeChildIterator(m_children);
}

std::int32_t AbstractModuleTreeObject::getNumChildren() const
{
    return static_cast<std::int32_t>(m_children.size());
}

bool AbstractModuleTreeObject::hasName() const
{
    return true;
}

const qz::string::DynamicString& AbstractModuleTreeObject::getName() const
{
    return m_name;
}

void AbstractModuleTreeObject::storeName(const qz::string::DynamicString& name)
{
    m_name = name;
}

void AbstractModuleTreeObject::setNameProperty(const qz::string::DynamicString& name)
{
    setName(name);
}

void AbstractModuleTreeObject::onLoadingFinished() {}

bool AbstractModuleTreeObject::start()
{
    m_started = true;
    return true;
}

void AbstractModuleTreeObject::stop()
{
    m_started = false;
}

void AbstractModuleTreeObject::updatePhase(std::int32_t /*phase*/, float /*seconds*/) {}

void AbstractModuleTreeObject::postUpdatePhase(std::int32_t /*phase*/, float /*seconds*/) {}

void AbstractModuleTreeObject::update(float /*seconds*/) {}

AbstractModuleTreeObject* AbstractModuleTreeObject::getChild(std::int32_t index) const
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= m_children.size())
        return nullptr;
    return m_children[static_cast<std::uint32_t>(index)];
}

void AbstractModuleTreeObject::resetPropertyValue(const char* propertyName)
{
    if (propertyName == nullptr)
        return;
    const qz::engine::base::objectbase::ObjectClass* objectClass = getObjectClass();
    resetPropertyAt(objectClass->findPropertyIndexByName(propertyName));
}

void AbstractModuleTreeObject::resetPropertyAt(std::int32_t index)
{
    qz::engine::base::ObjectProperty* property = getProperty(index);
    if (property == nullptr)
        return;
    const std::unique_ptr<qz::engine::base::ObjectProperty> defaults(property->createContainer(index, nullptr));
    defaults->copyValue(nullptr, *property, this, true);
    setPropertyFlags(index, getPropertyFlags(index) & ~PROPERTY_NOT_INHERITED);
}

QZ_REFLECT(AbstractModuleTreeObject, "AMTO", 0, "engine.module", "")
{
    r.property("Name", &AbstractModuleTreeObject::getName, &AbstractModuleTreeObject::setName,
               qz::string::DynamicString(), "ExcludeFromType");
    r.function("getNumChildren", &AbstractModuleTreeObject::getNumChildren);
    r.function("resetPropertyValue", &AbstractModuleTreeObject::resetPropertyValue);
}

} // namespace qz::engine::module
