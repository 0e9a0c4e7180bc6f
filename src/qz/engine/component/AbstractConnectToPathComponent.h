#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/PropertyArrayTypes.h"

namespace qz::engine::component {

/// The interface of path drivers: the objects they move along a path of points and how.
/// Every setting belongs to the placed instance, never to its type.
class AbstractConnectToPathComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractConnectToPathComponent, qz::engine::base::ComponentBase)

public:
    using UHPropertyArray = qz::engine::base::UHPropertyArray;

    using ComponentBase::ComponentBase;

    virtual bool isEnabled() const = 0;
    virtual bool isForceGravityOff() const = 0;
    virtual bool isLoop() const = 0;
    virtual bool isReverseBack() const = 0;
    virtual float getAcceleration() const = 0;
    virtual float getMaxVelocity() const = 0;
    virtual bool isUseLinearPath() const = 0;
    virtual bool isUseVelocityDrive() const = 0;
    virtual float getNodeRadius() const = 0;
    virtual const UHPropertyArray& getConnectedObjectsArray() const = 0;
    virtual const UHPropertyArray& getPathPointsArray() const = 0;
    virtual void setEnabledImpl(bool enabled) = 0;
    virtual void setForceGravityOffImpl(bool off) = 0;
    virtual void setLoopImpl(bool loop) = 0;
    virtual void setReverseBackImpl(bool reverseBack) = 0;
    virtual void setAccelerationImpl(float acceleration) = 0;
    virtual void setMaxVelocityImpl(float velocity) = 0;
    virtual void setUseLinearPathImpl(bool linear) = 0;
    virtual void setUseVelocityDriveImpl(bool drive) = 0;
    virtual void setNodeRadiusImpl(float radius) = 0;
    /// The implementation keeps a copy of the array.
    virtual void setConnectedObjectsArrayImpl(const UHPropertyArray& objects) = 0;
    /// The implementation keeps a copy of the array.
    virtual void setPathPointsArrayImpl(const UHPropertyArray& points) = 0;
};

} // namespace qz::engine::component
