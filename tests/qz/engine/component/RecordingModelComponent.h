#pragma once

#include "qz/engine/component/AbstractModelComponent.h"
#include "qz/engine/component/ModelBoneInfo.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace qz::engine::component::test {

/// A recording model component over a list of named bones with a parent chain, shaped as
/// the engine's model component behaves: a renderer model exists once started (or after
/// forceModelLoad), bone questions answer only after the start, the position can be
/// locked, physics following is counted and "Scale" emits its signal only on a change.
template <typename Base>
class RecordingModelComponent : public Base
{
public:
    using UH = AbstractModelComponent::UH;
    using Name = AbstractModelComponent::Name;
    using Vec2 = AbstractModelComponent::Vec2;
    using Vec3 = AbstractModelComponent::Vec3;
    using Quaternion = AbstractModelComponent::Quaternion;
    using Color = AbstractModelComponent::Color;
    using Matrix = AbstractModelComponent::Matrix;

    using Base::Base;

    /// The bone as forced: its transform, weight and whether forcing is on.
    struct Forcing
    {
        Matrix transform;
        float weight = 1.0f;
        bool on = false;
    };

    bool start() override
    {
        const bool startedWell = Base::start();
        started = true;
        rendererModel = true;
        return startedWell;
    }

    bool getAllowZeroScaleAsInvisibility() const override { return allowZeroScale; }
    UH getModel() const override { return model; }
    const Vec3& getScale() const override { return scale; }
    bool isVisibilityEnabled() const override { return visibilityEnabled; }
    bool isVisibleInGame() const override { return visibleInGame; }
    void setPosition(const Vec3& value) override
    {
        if (!positionLocked)
            position = value;
    }
    const Vec3& getPosition() const override { return position; }
    const Vec3& getPositionOffset() const override { return positionOffset; }
    void setRotation(const Quaternion& value) override { rotation = value; }
    const Quaternion& getRotation() const override { return rotation; }
    const Quaternion& getRotationOffset() const override { return rotationOffset; }
    void setCollisionEnabledImpl(bool value) override { collisionEnabled = value; }
    bool isCollisionEnabled() const override { return collisionEnabled; }
    void setCullingEnabledImpl(bool value) override { cullingEnabled = value; }
    bool isCullingEnabled() const override { return cullingEnabled; }
    void setForceAnimationUpdateImpl(bool value) override { forceAnimationUpdate = value; }
    bool isForceAnimationUpdate() const override { return forceAnimationUpdate; }
    void setSelfIlluminationImpl(const Color& value) override { selfIllumination = value; }
    const Color& getSelfIllumination() const override { return selfIllumination; }
    void setSelfIlluminationFactorImpl(float value) override { selfIlluminationFactor = value; }
    float getSelfIlluminationFactor() const override { return selfIlluminationFactor; }
    Vec3 getPositionWithOffset() const override { return position + rotation.getRotated(positionOffset); }
    Quaternion getRotationWithOffset() const override { return rotation * rotationOffset; }
    void setScaleUV(const Vec2& value) override { scaleUV = value; }
    void getBoundingBox(Vec3& min, Vec3& max) override { min = max = position; }
    void getCachedBoundingBox(Vec3& min, Vec3& max) override { min = max = position; }
    void setSelfIlluminationColor(const Color& value) override { glow = value; }
    void applySelfIllumination() override
    {
        glow = Color(selfIllumination.r * selfIlluminationFactor, selfIllumination.g * selfIlluminationFactor,
                     selfIllumination.b * selfIlluminationFactor);
    }
    Matrix getHelperBoneMatrix(const Name&) override
    {
        Matrix matrix;
        return qz::math::setIdentityMatrix(matrix);
    }
    Vec3 getHelperBonePosition(std::int32_t) override { return Vec3(); }
    Vec3 getHelperBonePosition(const Name&) override { return Vec3(); }
    void getHelperBoneTransformation(const Name&, Vec3&, Quaternion&) override {}
    float getHelperBoneLength(const Name&) override { return 0.0f; }
    Vec3 getHelperPosition(std::int32_t) override { return Vec3(); }
    Vec3 getHelperPosition(const Name&) override { return Vec3(); }
    Matrix getBoneMatrix(const Name& name) override { return boneMatrixAt(name, 0.0f); }
    Matrix getBoneCenterMatrix(const Name& name) override { return boneMatrixAt(name, 0.5f); }
    Vec3 getBonePosition(const Name& name) override
    {
        const ModelBoneSource* bone = startedBone(name);
        return bone != nullptr ? toWorld(pointOn(*bone, 0.5f)) : position;
    }
    Quaternion getBoneRotation(const Name& name) override
    {
        return startedBone(name) != nullptr ? getRotationWithOffset() : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    }
    Vec3 getRealBonePosition(const Name& name) override
    {
        const ModelBoneSource* bone = startedBone(name);
        return bone != nullptr ? toWorld(pointOn(*bone, 0.0f)) : position;
    }
    std::int32_t getBoneIndexByName(const Name& name) override
    {
        const ModelBoneSource* bone = startedBone(name);
        return bone != nullptr ? static_cast<std::int32_t>(bone - bones.data()) : -1;
    }
    void getBonePositionAndRotation(const Name& name, Vec3& out, Quaternion& turn, float fraction) override
    {
        if (!started)
        {
            out = Vec3();
            turn = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
        }
        if (const ModelBoneSource* bone = startedBone(name))
        {
            out = toWorld(pointOn(*bone, fraction));
            turn = getRotationWithOffset();
        }
    }
    void getBonePositionAndRotationWithoutForcedTransform(const Name& name, Vec3& out, Quaternion& turn,
                                                          float fraction) override
    {
        getBonePositionAndRotation(name, out, turn, fraction);
    }
    float getBoneLength(const Name& name) override
    {
        const ModelBoneSource* bone = startedBone(name);
        return bone != nullptr ? bone->length : 0.0f;
    }
    Vec3 globalToLocalPosition(const Vec3& point) override
    {
        return getRotationWithOffset().getConjugate().getRotated(point - getPositionWithOffset());
    }
    Vec3 localToGlobalPosition(const Vec3& point) override { return toWorld(point); }
    Quaternion globalToLocalRotation(const Quaternion& turn) override
    {
        return getRotationWithOffset().getConjugate() * turn;
    }
    Quaternion localToGlobalRotation(const Quaternion& turn) override { return getRotationWithOffset() * turn; }
    bool getBoneModelTransformation(const Name& name, ModelBoneInfo& info) override
    {
        return rendererModel && fillModelBoneInfo(bones, name.getChars(), info);
    }
    bool getBoneModelTransformationWithoutForcedTransform(const Name& name, Matrix& transform) override
    {
        ModelBoneInfo info;
        if (!getBoneModelTransformation(name, info))
            return false;
        transform = info.animatedModelTransform;
        return true;
    }
    void setBoneForceTransformation(const Name& name, const Matrix& transform, float weight) override
    {
        if (const ModelBoneSource* bone = startedBone(name))
            forcing[bone - bones.data()] = {transform, weight, weight >= AbstractModelComponent::MIN_FORCE_WEIGHT};
    }
    void clearBoneForceTransformation(const Name& name) override
    {
        if (const ModelBoneSource* bone = startedBone(name))
        {
            Forcing released;
            qz::math::setIdentityMatrix(released.transform);
            forcing[bone - bones.data()] = released;
        }
    }
    void updateBoneTransformations() override {}
    void refreshAnimation() override {}
    void advanceAnimation(float seconds) override
    {
        for (ModelBoneSource& bone : bones)
        {
            bone.previousModelTransform = bone.modelTransform;
            bone.previousTimeStep = seconds;
        }
    }
    float getRenderFrameTime() override { return frameTime; }
    void setPositionLocked(bool locked) override { positionLocked = locked; }
    void suspendPhysicsFollowing() override { ++physicsSuspensions; }
    void resumePhysicsFollowing() override
    {
        if (physicsSuspensions > 0)
            --physicsSuspensions;
    }
    void resetPhysicsFollowing() override {}
    void setInterpolationFrameCount(std::int32_t count) override { interpolationFrameCount = count; }
    std::int32_t getInterpolationFrameCount() override { return interpolationFrameCount; }
    Vec3 transformPointByModel(const Vec3& point) override { return point; }
    void forceModelLoad() override
    {
        if (!rendererModel)
            setModelImpl(getModel());
        rendererModel = true;
    }
    bool hasAlphaBlendedObjects() const override { return alphaBlended; }
    void setAllowZeroScaleAsInvisibilityImpl(bool value) override { allowZeroScale = value; }
    void setVisibilityEnabledImpl(bool value) override { visibilityEnabled = value; }
    void setVisibleInGameImpl(bool value) override { visibleInGame = value; }
    void setModelImpl(UH value) override { model = value; }
    void setScaleImpl(const Vec3& value) override
    {
        if (value == scale)
            return;
        scale = value;
        this->scaleChangedSignal.emit(scale);
    }
    void setPositionOffsetImpl(const Vec3& value) override { positionOffset = value; }
    void setRotationOffsetImpl(const Quaternion& value) override { rotationOffset = value; }
    void setVisible(bool shown) override { visible = shown; }
    bool isVisible() const override { return visible; }

    /// Whether the model currently follows its physics body.
    bool isFollowingPhysics() const { return physicsSuspensions == 0; }

    std::vector<ModelBoneSource> bones;
    std::vector<Forcing> forcing;
    bool started = false;
    bool rendererModel = false;
    bool alphaBlended = false;
    bool visible = false;
    bool positionLocked = false;
    std::int32_t physicsSuspensions = 0;
    std::int32_t interpolationFrameCount = 0;
    float frameTime = 0.0f;
    Vec2 scaleUV;
    Color glow;

private:
    const ModelBoneSource* startedBone(const Name& name) const
    {
        if (!started || !rendererModel)
            return nullptr;
        for (const ModelBoneSource& bone : bones)
            if (std::strcmp(bone.name, name.getChars()) == 0)
                return &bone;
        return nullptr;
    }
    static Vec3 pointOn(const ModelBoneSource& bone, float fraction)
    {
        const auto& m = bone.modelTransform.m;
        const float along = bone.length * fraction;
        return Vec3(m[3][0] + m[2][0] * along, m[3][1] + m[2][1] * along, m[3][2] + m[2][2] * along);
    }
    Vec3 toWorld(const Vec3& local) const { return getPositionWithOffset() + getRotationWithOffset().getRotated(local); }
    Matrix boneMatrixAt(const Name& name, float fraction)
    {
        Matrix matrix;
        qz::math::setIdentityMatrix(matrix);
        Vec3 at;
        Quaternion turn(0.0f, 0.0f, 0.0f, 1.0f);
        getBonePositionAndRotation(name, at, turn, fraction);
        matrix.m[3][0] = at.x;
        matrix.m[3][1] = at.y;
        matrix.m[3][2] = at.z;
        return matrix;
    }

    UH model;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 position;
    Vec3 positionOffset;
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    Quaternion rotationOffset{0.0f, 0.0f, 0.0f, 1.0f};
    Color selfIllumination;
    float selfIlluminationFactor = 1.0f;
    bool allowZeroScale = false;
    bool collisionEnabled = true;
    bool visibilityEnabled = true;
    bool cullingEnabled = true;
    bool forceAnimationUpdate = false;
    bool visibleInGame = true;
};

} // namespace qz::engine::component::test
