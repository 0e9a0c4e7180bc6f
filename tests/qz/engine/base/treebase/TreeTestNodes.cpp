#include "TreeTestNodes.h"

#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/treebase/VectorObjectTreeNodeIterator.h"
#include "qz/script/LuaState.h"

#include "../objectbase/ReflectTestClasses.h"

namespace qz::engine::base::treebase::test {

namespace {

using qz::string::DynamicString;
using Node = TreeTestNode;

} // namespace

TreeTestNode::TreeTestNode(EnvHolderBase* environment) : AbstractEditableObjectTreeNode(environment)
{
    objectbase::test::registeredState();
}

TreeTestNode::~TreeTestNode()
{
    // Children leave their parent when deleted, so the list holds only live nodes.
    if (IObjectTreeNode* parent = getParent())
        parent->removeChild(this);
    for (IObjectTreeNode* child : m_children)
    {
        if (auto* node = dynamic_cast<AbstractEditableObjectTreeNode*>(child))
            node->setParent(nullptr);
    }
}

bool TreeTestNode::addChild(IObjectTreeNode* child)
{
    if (child == nullptr)
        return false;
    m_children.pushBack(child);
    if (auto* node = dynamic_cast<AbstractEditableObjectTreeNode*>(child))
        node->setParent(this);
    return true;
}

bool TreeTestNode::removeChild(IObjectTreeNode* child)
{
    for (std::uint32_t i = 0; i < m_children.size(); ++i)
    {
        if (m_children[i] == child)
        {
            for (std::uint32_t j = i + 1; j < m_children.size(); ++j)
                m_children[j - 1] = m_children[j];
            m_children.popBack();
            if (auto* node = dynamic_cast<AbstractEditableObjectTreeNode*>(child))
                node->setParent(nullptr);
            return true;
        }
    }
    return false;
}

qz::lang::SharedPointer<IConstObjectTreeNodeIterator> TreeTestNode::getChildIterator() const
{
    return qz::lang::SharedPointer<IConstObjectTreeNodeIterator>(new ConstVectorObjectTreeNodeIterator<IObjectTreeNode>(m_children));
}

qz::lang::SharedPointer<IObjectTreeNodeIterator> TreeTestNode::getChildIterator()
{
    return qz::lang::SharedPointer<IObjectTreeNodeIterator>(new VectorObjectTreeNodeIterator<IObjectTreeNode>(m_children));
}

QZ_REFLECT(TreeTestNode, "tTrN", 1, "test.treebase", "")
{
    r.property("Health", &Node::getHealth, &Node::setHealth, 10.0f, "", "Hit points");
    r.property("Count", &Node::getCount, &Node::setCount, 0);
    r.property("Label", &Node::getLabel, &Node::setLabel, DynamicString());
    r.property("Position", &Node::getPosition, &Node::setPosition, qz::math::Vec3<float>(0.0f, 0.0f, 0.0f));
    r.property("Secret", &Node::getSecret, &Node::setSecret, 0, "NoSave");
    r.property("Local", &Node::getLocal, &Node::setLocal, 0.0f, "NoDiffSave");
    r.property("EditorValue", &Node::getEditorValue, &Node::setEditorValue, 0, "NoEditorSave");
    r.property("Note", &Node::getNote, &Node::setNote, qz::string::TemporaryHeapString());
    r.enumProperty("Mood", &Node::getMood, &Node::setMood, Node::MOOD_CALM);
    r.signal("touched", &Node::touchedSignal);
}

QZ_REFLECT(NamedTreeTestNode, "tNaN", 1, "test.treebase", "")
{
}

QZ_REFLECT(HandleHolderTestNode, "tHoN", 1, "test.treebase", "")
{
    r.property("Target", &HandleHolderTestNode::getTarget, &HandleHolderTestNode::setTarget, handle::UH_NONE);
    r.property("Targets", &HandleHolderTestNode::getTargets, &HandleHolderTestNode::setTargets, UHPropertyArray());
}

QZ_REFLECT(TypeTestNode, "tTyN", 2, "test.treebase", "")
{
}

QZ_REFLECT(ResourceTestNode, "tReN", 1, "test.treebase", "")
{
    r.property("Filename", &ResourceTestNode::getFilename, &ResourceTestNode::setFilename, DynamicString());
}

TreeTestWorld::TreeTestWorld()
{
    auto* env = new BaseEnv;
    env->objectManager = &manager;
    env->identityManager = &manager;
    env->luaState = &objectbase::test::registeredState();
    // The top holder owns the record and the table.
    environment = std::make_unique<EnvPointer>(env, nullptr);
    factories.emplace_back(new objectbase::ObjectFactory<TreeTestNode, EnvPointer>(environment.get(), nullptr, false));
    factories.emplace_back(
        new objectbase::ObjectFactory<NamedTreeTestNode, EnvPointer>(environment.get(), nullptr, false));
    factories.emplace_back(
        new objectbase::ObjectFactory<HandleHolderTestNode, EnvPointer>(environment.get(), nullptr, false));
    factories.emplace_back(new objectbase::ObjectFactory<TypeTestNode, EnvPointer>(environment.get(), nullptr, false));
    factories.emplace_back(
        new objectbase::ObjectFactory<ResourceTestNode, EnvPointer>(environment.get(), nullptr, false));
    for (const auto& factory : factories)
        manager.registerFactory(factory.get());
    manager.start();
}

TreeTestWorld::~TreeTestWorld()
{
    std::vector<objectbase::IObject*> remaining;
    for (std::uint32_t kind = 0; kind < objectbase::ObjectManager::KIND_COUNT; ++kind)
    {
        for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
        {
            if (objectbase::IObject* object = manager.getObjectAt(kind, at))
                remaining.push_back(object);
        }
    }
    for (objectbase::IObject* object : remaining)
        manager.deleteObject(object);
    manager.stop();
}

void TreeTestWorld::deleteNode(IObjectTreeNode* node)
{
    manager.deleteObject(node);
}

lua_State* TreeTestWorld::lua() const
{
    return objectbase::test::registeredState().getLuaState();
}

} // namespace qz::engine::base::treebase::test
