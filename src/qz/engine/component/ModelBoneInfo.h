#pragma once

#include "qz/math/Matrix.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

#include <cstdint>
#include <span>

namespace qz::engine::component {

/// What a model component knows about one bone of its skeleton, handed out in one call.
/// The record owns nothing: parentName points at the renderer model's copy of the name.
struct ModelBoneInfo
{
    ModelBoneInfo()
    {
        qz::math::setIdentityMatrix(modelTransform);
        qz::math::setIdentityMatrix(animatedModelTransform);
        qz::math::setIdentityMatrix(previousModelTransform);
    }

    /// The current transform in model space as drawn (a forced transformation applied).
    qz::math::Matrix modelTransform;
    /// The current transform in model space from the animation alone.
    qz::math::Matrix animatedModelTransform;
    qz::math::Vec3<float> restPosition;
    qz::math::Quaternion<float> restRotation{0.0f, 0.0f, 0.0f, 1.0f};
    /// modelTransform before the latest animation step that advanced time.
    qz::math::Matrix previousModelTransform;
    /// The length in seconds of that step.
    float previousTimeStep = 0.0f;
    float length = 0.0f;
    float thickness = 0.0f;
    /// The parent bone's name; "" for a root bone.
    const char* parentName = "";
    bool collisionEnabled = false;
};

/// One bone as a renderer model keeps it: what a fill copies out.
struct ModelBoneSource
{
    const char* name = "";
    std::int32_t parentIndex = -1;
    bool collisionDisabled = false;
    qz::math::Matrix modelTransform;
    qz::math::Matrix animatedModelTransform;
    qz::math::Vec3<float> restPosition;
    qz::math::Quaternion<float> restRotation{0.0f, 0.0f, 0.0f, 1.0f};
    qz::math::Matrix previousModelTransform;
    float previousTimeStep = 0.0f;
    float length = 0.0f;
    float thickness = 0.0f;
};

/// Fills info for the first bone of bones named boneName. False when there is none, and
/// then info is left exactly as it was: the record is made whole before it is assigned.
/// A root bone, or a parent index that names no bone, gives the parent name "".
bool fillModelBoneInfo(std::span<const ModelBoneSource> bones, const char* boneName, ModelBoneInfo& info);

} // namespace qz::engine::component
