#include "qz/engine/base/filter/commonfilter/ObjectFlagFilter.h"

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"

namespace qz::engine::base::filter::commonfilter {

bool ObjectFlagFilter::doesFilterAllow(objectbase::IObject* object) const
{
    auto* node = dynamic_cast<treebase::AbstractEditableObjectTreeNode*>(object);
    if (node == nullptr)
        return false;
    const std::uint32_t flags = node->getFlags();
    return m_anyBit ? (flags & m_mask) != 0 : (flags & m_mask) == m_mask;
}

} // namespace qz::engine::base::filter::commonfilter
