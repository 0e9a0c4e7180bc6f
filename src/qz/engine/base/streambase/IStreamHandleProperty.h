#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/GlobalContextHandle.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base::objectbase {
class IObject;
}

namespace qz::engine::base::streambase {

/// The side of a reflected handle-valued property that deferred reference resolution
/// writes through: a handle read from a stream is only known once every object of the
/// stream exists, so the value is set later, through the property, on its node.
class IStreamHandleProperty
{
public:
    /// Value-type codes of the handle-valued properties.
    static constexpr int TYPE_UH = 10;
    static constexpr int TYPE_UH_ARRAY = 23;
    static constexpr int TYPE_SCH = 31;
    static constexpr int TYPE_SCH_ARRAY = 32;
    static constexpr int TYPE_GCH = 33;
    static constexpr int TYPE_GCH_ARRAY = 34;

    virtual ~IStreamHandleProperty() = default;

    /// The property's name, as shown in resolution messages.
    virtual const char* getName() const = 0;
    /// The property's value-type code; streams set only the handle codes above.
    virtual int getValueTypeCode() const = 0;
    /// Sets a single handle on the node, notifying it as any property write does.
    virtual void setUH(objectbase::IObject* node, handle::UH value) = 0;
    /// Replaces the node's handle array, notifying it as any property write does.
    virtual void setUHArray(objectbase::IObject* node, const qz::container::Vector<handle::UH>& values) = 0;
    virtual void setSCH(objectbase::IObject* node, const handle::StateContextHandle& value) = 0;
    virtual void setSCHArray(objectbase::IObject* node,
                             const qz::container::Vector<handle::StateContextHandle>& values) = 0;
    virtual void setGCH(objectbase::IObject* node, const handle::GlobalContextHandle& value) = 0;
    virtual void setGCHArray(objectbase::IObject* node,
                             const qz::container::Vector<handle::GlobalContextHandle>& values) = 0;
};

} // namespace qz::engine::base::streambase
