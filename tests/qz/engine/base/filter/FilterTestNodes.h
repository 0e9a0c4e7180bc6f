#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/engine/component/AbstractDebugVisualizerComponent.h"
#include "qz/engine/component/AbstractRenderComponent.h"
#include "qz/string/DynamicString.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "../../component/DebugVisualizerSwitches.h"

namespace qz::engine::base::filter::test {

/// Makes sure every reflected class has registered, so class records know their ancestors.
void ensureClassesRegistered();

/// Children kept in a list (not owned) and a name, for any tree-node base.
template <typename Base>
class TestTreeParts : public Base
{
public:
    template <typename... Args>
    explicit TestTreeParts(Args... args) : Base(args...)
    {
        ensureClassesRegistered();
    }

    bool addChild(treebase::IObjectTreeNode* child) override
    {
        if (child == nullptr)
            return false;
        m_children.pushBack(child);
        if (auto* node = dynamic_cast<treebase::AbstractEditableObjectTreeNode*>(child))
            node->setParent(this);
        return true;
    }
    bool removeChild(treebase::IObjectTreeNode*) override { return false; }
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override
    {
        return qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator>(new ConstIterator(m_children));
    }
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override
    {
        return qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator>(new Iterator(m_children));
    }
    std::int32_t getNumChildren() const override { return static_cast<std::int32_t>(m_children.size()); }

    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return name; }
    qz::string::DynamicString getNameValue() const { return name; }
    void setNameValue(const qz::string::DynamicString& value) { name = value; }

    qz::string::DynamicString name;

private:
    using List = qz::container::Vector<treebase::IObjectTreeNode*>;
    class Iterator : public treebase::IObjectTreeNodeIterator
    {
    public:
        explicit Iterator(const List& list) : m_list(list) {}
        treebase::IObjectTreeNode* next() override { return m_at < m_list.size() ? m_list[m_at++] : nullptr; }

    private:
        const List& m_list;
        std::uint32_t m_at = 0;
    };
    class ConstIterator : public treebase::IConstObjectTreeNodeIterator
    {
    public:
        explicit ConstIterator(const List& list) : m_list(list) {}
        const treebase::IObjectTreeNode* next() override { return m_at < m_list.size() ? m_list[m_at++] : nullptr; }

    private:
        const List& m_list;
        std::uint32_t m_at = 0;
    };

    List m_children;
};

/// What an instance answers: its layer, and components attached through the instance's
/// own component list. A component answers its owner's layer.
template <typename Base>
class TestInstanceParts : public TestTreeParts<Base>
{
public:
    using TestTreeParts<Base>::TestTreeParts;

    Layer getLayer() const override { return owner != nullptr ? owner->getLayer() : layer; }
    /// Attaches the component and makes this its owner for the layer question.
    template <typename Component>
    void addTestComponent(Component* component)
    {
        this->addComponent(component);
        component->owner = this;
    }

    Layer layer = LayerDefault;
    InstanceBase* owner = nullptr;
};

/// A plain node with a "Name" (DynamicString) and a "Count" (Int) property.
class FilterTestNode : public TestTreeParts<treebase::AbstractEditableObjectTreeNode>
{
    QZ_OBJECT(FilterTestNode, TestTreeParts<treebase::AbstractEditableObjectTreeNode>)

public:
    FilterTestNode() = default;
    explicit FilterTestNode(const char* nodeName) { name = nodeName; }

    std::int32_t getCount() const { return count; }
    void setCount(std::int32_t value) { count = value; }
    void onPropertyChanged(std::int32_t) override {}

    std::int32_t count = 0;
};

/// An instance with a "Name" property.
class FilterTestInstance : public TestInstanceParts<InstanceBase>
{
    QZ_OBJECT(FilterTestInstance, TestInstanceParts<InstanceBase>)

public:
    explicit FilterTestInstance(EnvHolderBase* environment = nullptr) : TestInstanceParts(environment) {}
    void onPropertyChanged(std::int32_t) override {}
};

/// A component: an instance that answers its owner's layer.
class FilterTestComponent : public TestInstanceParts<ComponentBase>
{
    QZ_OBJECT(FilterTestComponent, TestInstanceParts<ComponentBase>)

public:
    void onPropertyChanged(std::int32_t) override {}
};

class FilterTestType : public TestTreeParts<typebase::TypeBase>
{
    QZ_OBJECT(FilterTestType, TestTreeParts<typebase::TypeBase>)

public:
    explicit FilterTestType(const char* typeName) { name = typeName; }
    void onPropertyChanged(std::int32_t) override {}
};

class FilterTestRenderComponent : public TestInstanceParts<component::AbstractRenderComponent>
{
    QZ_OBJECT(FilterTestRenderComponent, TestInstanceParts<component::AbstractRenderComponent>)

public:
    void setVisible(bool isShown) override { visible = isShown; }
    bool isVisible() const override
    {
        ++visibilityAsked;
        return visible;
    }
    void onPropertyChanged(std::int32_t) override {}

    bool visible = false;
    mutable int visibilityAsked = 0;
};

class FilterTestVisualizer
    : public component::test::DebugVisualizerSwitches<TestInstanceParts<component::AbstractDebugVisualizerComponent>>
{
    QZ_OBJECT(FilterTestVisualizer,
              component::test::DebugVisualizerSwitches<TestInstanceParts<component::AbstractDebugVisualizerComponent>>)

public:
    void onPropertyChanged(std::int32_t) override {}
};

/// Owns the nodes of a test tree; parents list their children without owning them.
class NodeStore
{
public:
    template <typename T, typename... Args>
    T* make(Args... args)
    {
        auto node = std::make_unique<T>(args...);
        T* raw = node.get();
        m_nodes.push_back(std::move(node));
        return raw;
    }
    /// A FilterTestNode named name, added under parent when one is given.
    FilterTestNode* node(const char* name, treebase::IObjectTreeNode* parent = nullptr)
    {
        FilterTestNode* made = make<FilterTestNode>(name);
        if (parent != nullptr)
            parent->addChild(made);
        return made;
    }

private:
    std::vector<std::unique_ptr<treebase::IObjectTreeNode>> m_nodes;
};

} // namespace qz::engine::base::filter::test
