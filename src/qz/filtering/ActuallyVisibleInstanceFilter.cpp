#include "qz/filtering/ActuallyVisibleInstanceFilter.h"

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/treebase/IObjectTreeNode.h"
#include "qz/engine/component/AbstractDebugVisualizerComponent.h"
#include "qz/engine/component/AbstractRenderComponent.h"

namespace qz::filtering {

using qz::engine::base::InstanceBase;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::component::AbstractDebugVisualizerComponent;
using qz::engine::component::AbstractRenderComponent;

namespace {

bool isDrawn(qz::engine::base::objectbase::IObject* object)
{
    auto* instance = dynamic_cast<InstanceBase*>(object);
    if (instance == nullptr)
        return false;
    auto* render = dynamic_cast<AbstractRenderComponent*>(
        instance->findComponentByClass(AbstractRenderComponent::getStaticObjectClass()));
    if (render != nullptr && render->isVisible())
        return true;
    const std::int32_t count = instance->getNumComponents();
    for (std::int32_t i = 0; i < count; ++i)
    {
        auto* visualizer = dynamic_cast<AbstractDebugVisualizerComponent*>(instance->getComponent(i));
        if (visualizer != nullptr && visualizer->isVisible())
            return true;
    }
    return false;
}

} // namespace

bool ActuallyVisibleInstanceFilter::doesFilterAllow(qz::engine::base::objectbase::IObject* object) const
{
    return m_next != nullptr && m_next->doesFilterAllow(object) && isDrawn(object);
}

bool ActuallyVisibleInstanceFilter::doesFilterAllowReport(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return doesFilterAllow(node);
}

bool ActuallyVisibleInstanceFilter::doesFilterAllowChildren(qz::engine::base::treebase::IObjectTreeNode* node) const
{
    return doesFilterAllow(node);
}

IWalkerThreadFilter* ActuallyVisibleInstanceFilter::createChained(IWalkerThreadFilter* previous) const
{
    return new ActuallyVisibleInstanceFilter(previous);
}

} // namespace qz::filtering
