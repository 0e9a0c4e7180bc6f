#pragma once

#include "qz/engine/base/handle/UH.h"
#include "qz/engine/component/AbstractRenderComponent.h"
#include "qz/engine/component/ComponentPropertySetter.h"
#include "qz/engine/component/ModelBoneInfo.h"
#include "qz/math/Color3.h"
#include "qz/math/Matrix.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/string/DynamicString.h"
#include "qz/util/Signal.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of the component that shows a model resource for its instance: the
/// model's settings as reflected properties, and the operations that place it, answer for
/// its bones and helpers, convert between world and model space, force bone transforms,
/// drive its animation clock and follow a physics body. A bone or helper that cannot be
/// found (no renderer model, no such name or index, or, for bones, not started yet) gives
/// the fallback each operation names and changes nothing else.
class AbstractModelComponent : public AbstractRenderComponent
{
    QZ_OBJECT(AbstractModelComponent, AbstractRenderComponent)

public:
    using UH = qz::engine::base::handle::UH;
    using Name = qz::string::DynamicString;
    using Vec2 = qz::math::Vec2<float>;
    using Vec3 = qz::math::Vec3<float>;
    using Quaternion = qz::math::Quaternion<float>;
    using Color = qz::math::Color3<float>;
    using Matrix = qz::math::Matrix;

    using AbstractRenderComponent::AbstractRenderComponent;
    ~AbstractModelComponent() override;

    virtual bool getAllowZeroScaleAsInvisibility() const = 0;
    virtual UH getModel() const = 0;
    virtual const Vec3& getScale() const = 0;
    virtual bool isVisibilityEnabled() const = 0;
    virtual bool isVisibleInGame() const = 0;
    /// Stores the world position and places the renderer model; ignored while locked.
    virtual void setPosition(const Vec3& position) = 0;
    virtual const Vec3& getPosition() const = 0;
    virtual const Vec3& getPositionOffset() const = 0;
    virtual void setRotation(const Quaternion& rotation) = 0;
    virtual const Quaternion& getRotation() const = 0;
    virtual const Quaternion& getRotationOffset() const = 0;
    virtual void setCollisionEnabledImpl(bool enabled) = 0;
    virtual bool isCollisionEnabled() const = 0;
    virtual void setCullingEnabledImpl(bool enabled) = 0;
    virtual bool isCullingEnabled() const = 0;
    virtual void setForceAnimationUpdateImpl(bool force) = 0;
    virtual bool isForceAnimationUpdate() const = 0;
    virtual void setSelfIlluminationImpl(const Color& color) = 0;
    virtual const Color& getSelfIllumination() const = 0;
    virtual void setSelfIlluminationFactorImpl(float factor) = 0;
    virtual float getSelfIlluminationFactor() const = 0;
    /// The world position plus the world rotation applied to "PositionOffset".
    virtual Vec3 getPositionWithOffset() const = 0;
    /// The world rotation times "RotationOffset".
    virtual Quaternion getRotationWithOffset() const = 0;
    virtual void setScaleUV(const Vec2& scale) = 0;
    /// The world box computed anew; both corners the world position without a renderer model.
    virtual void getBoundingBox(Vec3& min, Vec3& max) = 0;
    virtual void getCachedBoundingBox(Vec3& min, Vec3& max) = 0;
    virtual void setSelfIlluminationColor(const Color& color) = 0;
    virtual void applySelfIllumination() = 0;
    virtual Matrix getHelperBoneMatrix(const Name& name) = 0;
    /// Not found: the zero vector.
    virtual Vec3 getHelperBonePosition(std::int32_t helperIndex) = 0;
    virtual Vec3 getHelperBonePosition(const Name& name) = 0;
    /// Not found: the outputs are left as they are.
    virtual void getHelperBoneTransformation(const Name& name, Vec3& position, Quaternion& rotation) = 0;
    virtual float getHelperBoneLength(const Name& name) = 0;
    virtual Vec3 getHelperPosition(std::int32_t helperIndex) = 0;
    virtual Vec3 getHelperPosition(const Name& name) = 0;
    virtual Matrix getBoneMatrix(const Name& name) = 0;
    virtual Matrix getBoneCenterMatrix(const Name& name) = 0;
    /// The middle of the bone; not found: the component's world position.
    virtual Vec3 getBonePosition(const Name& name) = 0;
    /// Not found: the identity.
    virtual Quaternion getBoneRotation(const Name& name) = 0;
    /// The bone's origin; not found: the component's world position.
    virtual Vec3 getRealBonePosition(const Name& name) = 0;
    /// -1 when the model has no such bone.
    virtual std::int32_t getBoneIndexByName(const Name& name) = 0;
    /// The point at fraction of the bone's length and its world rotation. Before the start
    /// the outputs are first set to zero and the identity; not found leaves them as they are.
    virtual void getBonePositionAndRotation(const Name& name, Vec3& position, Quaternion& rotation,
                                            float fraction) = 0;
    virtual void getBonePositionAndRotationWithoutForcedTransform(const Name& name, Vec3& position,
                                                                  Quaternion& rotation, float fraction) = 0;
    /// Not found: 0.
    virtual float getBoneLength(const Name& name) = 0;
    virtual Vec3 globalToLocalPosition(const Vec3& position) = 0;
    virtual Vec3 localToGlobalPosition(const Vec3& position) = 0;
    virtual Quaternion globalToLocalRotation(const Quaternion& rotation) = 0;
    virtual Quaternion localToGlobalRotation(const Quaternion& rotation) = 0;
    /// Fills info (see fillModelBoneInfo); false, info untouched, without a renderer model
    /// or such a bone. Answers as soon as a renderer model exists, started or not.
    virtual bool getBoneModelTransformation(const Name& name, ModelBoneInfo& info) = 0;
    virtual bool getBoneModelTransformationWithoutForcedTransform(const Name& name, Matrix& transform) = 0;
    /// Forces the bone towards transform; a weight below MIN_FORCE_WEIGHT switches it off.
    virtual void setBoneForceTransformation(const Name& name, const Matrix& transform, float weight) = 0;
    /// Releases the forcing; nothing for an empty name.
    virtual void clearBoneForceTransformation(const Name& name) = 0;
    virtual void updateBoneTransformations() = 0;
    /// Updates the animation at once without advancing time.
    virtual void refreshAnimation() = 0;
    virtual void advanceAnimation(float seconds) = 0;
    virtual float getRenderFrameTime() = 0;
    /// While locked, setPosition is ignored.
    virtual void setPositionLocked(bool locked) = 0;
    /// Counted: the model follows its physics body only while the count is 0.
    virtual void suspendPhysicsFollowing() = 0;
    virtual void resumePhysicsFollowing() = 0;
    virtual void resetPhysicsFollowing() = 0;
    virtual void setInterpolationFrameCount(std::int32_t count) = 0;
    virtual std::int32_t getInterpolationFrameCount() = 0;
    virtual Vec3 transformPointByModel(const Vec3& point) = 0;
    /// Makes the renderer model exist now, also while "VisibleInGame" is false.
    virtual void forceModelLoad() = 0;
    /// Whether a material of the model is alpha-blended, or the alpha pass is forced.
    virtual bool hasAlphaBlendedObjects() const = 0;
    virtual void setAllowZeroScaleAsInvisibilityImpl(bool allow) = 0;
    virtual void setVisibilityEnabledImpl(bool enabled) = 0;
    virtual void setVisibleInGameImpl(bool visible) = 0;
    /// Releases the renderer model and, when started, creates the new one.
    virtual void setModelImpl(UH model) = 0;
    /// Emits scaleChangedSignal when the scale changed.
    virtual void setScaleImpl(const Vec3& scale) = 0;
    virtual void setPositionOffsetImpl(const Vec3& offset) = 0;
    virtual void setRotationOffsetImpl(const Quaternion& offset) = 0;

    QZ_COMPONENT_PROPERTY_SETTER(bool, AllowZeroScaleAsInvisibility)
    QZ_COMPONENT_PROPERTY_SETTER(UH, Model)
    QZ_COMPONENT_PROPERTY_SETTER(Vec3, Scale)
    QZ_COMPONENT_PROPERTY_SETTER(bool, CollisionEnabled)
    QZ_COMPONENT_PROPERTY_SETTER(bool, VisibilityEnabled)
    QZ_COMPONENT_PROPERTY_SETTER(bool, CullingEnabled)
    QZ_COMPONENT_PROPERTY_SETTER(bool, ForceAnimationUpdate)
    QZ_COMPONENT_PROPERTY_SETTER(bool, VisibleInGame)
    QZ_COMPONENT_PROPERTY_SETTER(Vec3, PositionOffset)
    QZ_COMPONENT_PROPERTY_SETTER(Quaternion, RotationOffset)
    QZ_COMPONENT_PROPERTY_SETTER(Color, SelfIllumination)
    QZ_COMPONENT_PROPERTY_SETTER(float, SelfIlluminationFactor)

    /// Below this weight a forced bone transformation is switched off.
    static constexpr float MIN_FORCE_WEIGHT = 0.01f;

    /// Emitted by the implementation after "Scale" changed, with the new scale.
    qz::util::Signal<void(const Vec3&)> scaleChangedSignal;
};

} // namespace qz::engine::component
