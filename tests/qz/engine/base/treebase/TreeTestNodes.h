#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/math/Vec3.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/RecordingLogger.h"
#include "qz/util/Signal1.h"

#include <cstdint>
#include <memory>
#include <vector>

struct lua_State;

namespace qz::engine::base::treebase::test {

/// A tree node with children and a few properties of its own, after the seven every node
/// has (indices 0 to 6):
///   7 "Health" Float, 8 "Count" Int, 9 "Label" DynamicString, 10 "Position" VC3,
///   11 "Secret" Int NoSave, 12 "Local" Float NoDiffSave, 13 "EditorValue" Int NoEditorSave,
///   14 "Note" TemporaryHeapString, 15 "Mood" enum;
/// and one script signal, "touched".
class TreeTestNode : public AbstractEditableObjectTreeNode
{
    QZ_OBJECT(TreeTestNode, AbstractEditableObjectTreeNode)

public:
    static constexpr std::int32_t HEALTH = 7;
    static constexpr std::int32_t COUNT = 8;
    static constexpr std::int32_t LABEL = 9;
    static constexpr std::int32_t POSITION = 10;
    static constexpr std::int32_t SECRET = 11;
    static constexpr std::int32_t LOCAL = 12;
    static constexpr std::int32_t EDITOR_VALUE = 13;
    static constexpr std::int32_t NOTE = 14;
    static constexpr std::int32_t MOOD = 15;
    static constexpr std::int32_t PROPERTY_COUNT = 16;

    enum Mood : std::int32_t
    {
        MOOD_CALM,
        MOOD_UNNAMED,
        MOOD_ANGRY,
    };

    /// Makes sure the classes have registered (their properties exist from then on).
    explicit TreeTestNode(EnvHolderBase* environment = nullptr);
    ~TreeTestNode() override;

    bool addChild(IObjectTreeNode* child) override;
    bool removeChild(IObjectTreeNode* child) override;
    qz::lang::SharedPointer<IConstObjectTreeNodeIterator> getChildIterator() const override;
    qz::lang::SharedPointer<IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override { return static_cast<std::int32_t>(m_children.size()); }
    void onPropertyChanged(std::int32_t propertyIndex) override { changedProperties.push_back(propertyIndex); }

    float getHealth() const { return health; }
    void setHealth(float value) { health = value; }
    std::int32_t getCount() const { return count; }
    void setCount(std::int32_t value) { count = value; }
    qz::string::DynamicString getLabel() const { return label; }
    void setLabel(const qz::string::DynamicString& value) { label = value; }
    qz::math::Vec3<float> getPosition() const { return position; }
    void setPosition(const qz::math::Vec3<float>& value) { position = value; }
    std::int32_t getSecret() const { return secret; }
    void setSecret(std::int32_t value) { secret = value; }
    float getLocal() const { return local; }
    void setLocal(float value) { local = value; }
    std::int32_t getEditorValue() const { return editorValue; }
    void setEditorValue(std::int32_t value) { editorValue = value; }
    qz::string::TemporaryHeapString getNote() const { return note; }
    void setNote(const qz::string::TemporaryHeapString& value) { note = value; }
    Mood getMood() const { return mood; }
    void setMood(Mood value) { mood = value; }

    float health = 10.0f;
    std::int32_t count = 0;
    qz::string::DynamicString label;
    qz::math::Vec3<float> position{0.0f, 0.0f, 0.0f};
    std::int32_t secret = 0;
    float local = 0.0f;
    std::int32_t editorValue = 0;
    qz::string::TemporaryHeapString note;
    Mood mood = MOOD_CALM;
    std::vector<std::int32_t> changedProperties;
    /// The class's one script signal ("touched", index 0); it carries the node itself.
    qz::util::Signal1<void, const TreeTestNode&> touchedSignal;

private:
    qz::container::Vector<IObjectTreeNode*> m_children;
};

/// A named node: the name lives in the node and the object manager renames it.
class NamedTreeTestNode : public TreeTestNode
{
    QZ_OBJECT(NamedTreeTestNode, TreeTestNode)

public:
    using TreeTestNode::TreeTestNode;

    bool hasName() const override { return true; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void storeName(const qz::string::DynamicString& name) override { m_name = name; }

private:
    qz::string::DynamicString m_name;
};

/// A named node with a handle property "Target" and a handle-array property "Targets"
/// (indices 16 and 17).
class HandleHolderTestNode : public NamedTreeTestNode
{
    QZ_OBJECT(HandleHolderTestNode, NamedTreeTestNode)

public:
    static constexpr std::int32_t TARGET = 16;
    static constexpr std::int32_t TARGETS = 17;

    using NamedTreeTestNode::NamedTreeTestNode;

    handle::UH getTarget() const { return target; }
    void setTarget(handle::UH value) { target = value; }
    UHPropertyArray getTargets() const { return targets; }
    void setTargets(const UHPropertyArray& value) { targets = value; }

    handle::UH target;
    UHPropertyArray targets;
};

/// A named node of the state level (kind 2), as types are.
class TypeTestNode : public NamedTreeTestNode
{
    QZ_OBJECT(TypeTestNode, NamedTreeTestNode)

public:
    using NamedTreeTestNode::NamedTreeTestNode;
};

/// A named application-level node with a "Filename", as resources have.
class ResourceTestNode : public NamedTreeTestNode
{
    QZ_OBJECT(ResourceTestNode, NamedTreeTestNode)

public:
    using NamedTreeTestNode::NamedTreeTestNode;

    qz::string::DynamicString getFilename() const { return filename; }
    void setFilename(const qz::string::DynamicString& value) { filename = value; }

    qz::string::DynamicString filename;
};

/// A root object manager with the factories of both test classes, bound to a tree
/// environment whose Lua state is the process's registered test state. Nodes made here have
/// handles and GUIDs; the fixture deletes the ones still registered.
class TreeTestWorld
{
public:
    TreeTestWorld();
    ~TreeTestWorld();

    TreeTestNode* createNode() { return create<TreeTestNode>(); }
    NamedTreeTestNode* createNamedNode() { return create<NamedTreeTestNode>(); }
    /// A new registered node of one of the test classes.
    template <typename T>
    T* create()
    {
        return dynamic_cast<T*>(manager.createObject(T::getStaticObjectClass()->getClassId()));
    }
    void deleteNode(IObjectTreeNode* node);
    lua_State* lua() const;

    qz::sys::test::RecordingLogger logger;
    GUIDGenerator generator{&logger};
    handle::UHTables handles{nullptr, handle::DEFAULT_LEVEL_OF_KIND, &logger};
    objectbase::ObjectManager manager{nullptr, &handles, &handle::DEFAULT_LEVEL_OF_KIND, &generator, &logger};
    std::unique_ptr<EnvPointer> environment;
    std::vector<std::unique_ptr<objectbase::IObjectFactory>> factories;
};

} // namespace qz::engine::base::treebase::test

/// Named as the product layer names its enums: one value without a name.
template <>
struct qz::engine::base::EnumDescription<qz::engine::base::treebase::test::TreeTestNode::Mood>
{
    static constexpr const char* NAME = "Mood";
    static constexpr const char* NAMESPACE[] = {"velanbase", "gameplay", ""};
    static constexpr const char* VALUE_NAMES[] = {"Calm", "", "Angry"};
};
