#pragma once

#include "qz/engine/base/InstanceBase.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::base {

/// The base of every component: an instance that belongs to an owner instance (or to
/// another component) and reaches the game through it. Its layer and its network-sync
/// answers follow its owner; its errors are reported on its final owner.
class ComponentBase : public InstanceBase
{
    QZ_OBJECT(ComponentBase, InstanceBase)

public:
    // Component flag bits set by the instance layer.
    /// Made for an instance from the instance's type.
    static constexpr std::uint32_t COMPONENT_FROM_TYPE = 0x1;
    /// Its type is missing from the instance's new type.
    static constexpr std::uint32_t COMPONENT_NOT_IN_NEW_TYPE = 0x2;
    /// Being removed by a type change.
    static constexpr std::uint32_t COMPONENT_REMOVED_BY_TYPE_CHANGE = 0x4;

    explicit ComponentBase(EnvHolderBase* environment = nullptr);
    explicit ComponentBase(EnvTable* environment);
    /// Leaves the owner that still lists it.
    ~ComponentBase() override;

    /// False: components own components, not children.
    bool addChild(treebase::IObjectTreeNode* child) override;
    /// The instance description, then " (owner ", the owner's description and ")".
    qz::string::TemporaryHeapString getDescription() const override;
    bool start() override;
    void stop() override;
    bool isEventNetSyncEnabled() const override;
    bool isPropertyNetSyncEnabled() const override;
    bool isNetSyncActive() const override;
    bool isNetSyncEnabled() const override;
    /// The final owner's layer; LayerDefault without one.
    Layer getLayer() const override;

    virtual bool isPropertyAnimationNode() const;
    virtual std::int32_t getOutputPropertyIndices(std::int32_t* buffer, std::int32_t count) const;
    virtual void suspend();
    virtual void resume();
    /// Sets the owner and the final owner (the first object up the chain that is not a
    /// component), then brings the final owners of its own components up to date.
    virtual void setOwner(InstanceBase* owner);
    /// Where components bind the siblings they depend on.
    virtual void onSiblingAttached(ComponentBase* sibling);

    InstanceBase* getOwner() const { return m_owner; }
    InstanceBase* getFinalOwner() const { return m_finalOwner; }
    bool hasOwner() const { return m_owner != nullptr; }
    bool hasFinalOwner() const { return m_finalOwner != nullptr; }
    std::uint32_t getComponentFlags() const { return m_componentFlags; }
    void setComponentFlags(std::uint32_t flags) { m_componentFlags = flags; }
    const qz::string::DynamicString& getEditorMetaString() const { return m_editorMetaString; }
    /// Through the "EditorMetaString" property, so that the change is reported.
    void setEditorMetaString(const qz::string::DynamicString& text);

    // The Lua side: the owner's cached object, or nil without owner or for a value that is
    // not a component.
    static int getOwnerToLua(lua_State* L);
    static int getFinalOwnerToLua(lua_State* L);

    /// The component itself when object is a component, else null (also for null).
    static ComponentBase* cast(objectbase::IObject* object);

    /// The property's setter itself.
    void setEditorMetaStringValue(const qz::string::DynamicString& text) { m_editorMetaString = text; }

private:

    InstanceBase* m_owner = nullptr;
    InstanceBase* m_finalOwner = nullptr;
    std::uint32_t m_componentFlags = 0;
    qz::string::DynamicString m_editorMetaString;
};

} // namespace qz::engine::base
