#pragma once

#include "qz/engine/base/errortag/IErrorTaggerParentManager.h"

namespace qz::engine::base {

/// Errors of components are reported on the instance that finally holds them, not on a
/// component that owns them; other nodes report on their parent.
class ComponentErrorTagParentManager : public errortag::IErrorTaggerParentManager
{
public:
    treebase::IObjectTreeNode* getErrorParent(objectbase::IObject* node) override;
};

} // namespace qz::engine::base
