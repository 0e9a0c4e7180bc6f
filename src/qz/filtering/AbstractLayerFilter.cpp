#include "qz/filtering/AbstractLayerFilter.h"

#include "qz/engine/base/Layer.h"
#include "qz/engine/base/filter/commonfilter/ObjectLayerFilter.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"

namespace qz::filtering {

using qz::engine::base::filter::commonfilter::ObjectLayerFilter;

AbstractLayerFilter::AbstractLayerFilter()
    : m_layerMask(qz::engine::base::ALL_LAYERS_MASK), m_layerTest(new ObjectLayerFilter(m_layerMask))
{
}

AbstractLayerFilter::~AbstractLayerFilter()
{
    delete m_layerTest;
}

void AbstractLayerFilter::setLayerMask(std::uint32_t mask)
{
    delete m_layerTest;
    m_layerMask = mask;
    m_layerTest = new ObjectLayerFilter(mask);
}

bool AbstractLayerFilter::passesLayerTest(qz::engine::base::objectbase::IObject* object) const
{
    return m_layerTest->doesFilterAllow(object);
}

bool AbstractLayerFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    return passesLayerTest(object);
}

bool AbstractLayerFilter::doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return passesLayerTest(node);
}

bool AbstractLayerFilter::doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return passesLayerTest(node);
}

} // namespace qz::filtering
