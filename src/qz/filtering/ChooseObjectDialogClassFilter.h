#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"

namespace qz::filtering {

/// The choose-object dialog's class filter: passes and reports objects whose class, or an
/// ancestor class, has the dialog's class name, and instances with such a component (an
/// empty name passes everything). The walk descends everywhere. The name is read during the
/// walk.
class ChooseObjectDialogClassFilter : public qz::engine::base::treewalker::filter::IWalkerThreadFilter
{
public:
    bool doesFilterAllow(qz::engine::base::objectbase::IObject* object) const override;
    bool doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const override;
    bool doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode*) const override { return true; }
    bool isStandalone() const override { return true; }
    qz::engine::base::treewalker::filter::IWalkerThreadFilter* createChained(
        qz::engine::base::treewalker::filter::IWalkerThreadFilter*) const override
    {
        return nullptr;
    }
};

} // namespace qz::filtering
