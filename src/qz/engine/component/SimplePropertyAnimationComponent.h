#pragma once

#include "qz/engine/component/AbstractPropertyAnimationComponent.h"

#include <cstdint>

namespace qz::engine::component {

/// The base of property-animation nodes that compute output properties from input ones.
/// Its outputs (properties named "Out..." or hinted "EditorHint_Out", the first four) are
/// found once at start and reported to the graph, so that a changed input is pushed on
/// through them at once unless the node opts out.
class SimplePropertyAnimationComponent : public AbstractPropertyAnimationComponent
{
    QZ_OBJECT(SimplePropertyAnimationComponent, AbstractPropertyAnimationComponent)

public:
    static constexpr std::int32_t MAX_OUTPUTS = 4;

    using AbstractPropertyAnimationComponent::AbstractPropertyAnimationComponent;

    bool start() override;
    bool isPropertyAnimationNode() const override { return true; }
    /// The output indices, in property order: 0 while suspended, opted out or not started,
    /// -1 (nothing written) when they do not fit in count.
    std::int32_t getOutputPropertyIndices(std::int32_t* buffer, std::int32_t count) const override;

    /// Recomputes the outputs from the inputs; nothing here.
    virtual void compute() {}
    /// True for a name of at least three characters beginning with "Out".
    virtual bool isOutputPropertyName(const char* name) const;

    bool getRecurseConnectionsImmediately() const { return m_recurseConnectionsImmediately; }
    void setRecurseConnectionsImmediately(bool recurse) { m_recurseConnectionsImmediately = recurse; }

private:
    void collectOutputProperties();

    bool m_outputsCollected = false;
    std::int32_t m_outputCount = 0;
    std::uint8_t m_outputIndices[MAX_OUTPUTS] = {};
    bool m_recurseConnectionsImmediately = true;
};

} // namespace qz::engine::component
