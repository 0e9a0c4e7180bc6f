#pragma once

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/string/DynamicString.h"

namespace qz::engine::base::resourcebase {

/// Stands in for a resource whose class the program does not know or whose object is
/// missing, so that its GUID and name survive a load and a save. Not a resource: it has
/// no children, no load state and no Lua state.
class DummyResourceHolder : public treebase::AbstractEditableObjectTreeNode
{
    QZ_OBJECT(DummyResourceHolder, treebase::AbstractEditableObjectTreeNode)

public:
    explicit DummyResourceHolder(EnvHolderBase* environment = nullptr);
    ~DummyResourceHolder() override;

    bool addChild(treebase::IObjectTreeNode* child) override;
    bool removeChild(treebase::IObjectTreeNode* child) override;
    qz::lang::SharedPointer<treebase::IConstObjectTreeNodeIterator> getChildIterator() const override;
    qz::lang::SharedPointer<treebase::IObjectTreeNodeIterator> getChildIterator() override;
    std::int32_t getNumChildren() const override;
    bool hasName() const override;
    const qz::string::DynamicString& getName() const override;
    void storeName(const qz::string::DynamicString& name) override;
    void setNameProperty(const qz::string::DynamicString& name) override;
    bool isResourcePlaceholder() const override;
    qz::script::LuaState* getLuaState() const override;

    /// The last known file name of the missing resource.
    const qz::string::DynamicString& getRecordedText() const { return m_recordedText; }
    void setRecordedText(const qz::string::DynamicString& text) { m_recordedText = text; }

private:
    qz::string::DynamicString m_name;
    qz::string::DynamicString m_recordedText;
};

using DummyResourceHolderFactory = objectbase::ObjectFactory<DummyResourceHolder, qz::engine::base::EnvPointer>;

} // namespace qz::engine::base::resourcebase
