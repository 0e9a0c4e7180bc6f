#include "qz/engine/component/ModelBoneInfo.h"

#include <cstring>

namespace qz::engine::component {

bool fillModelBoneInfo(std::span<const ModelBoneSource> bones, const char* boneName, ModelBoneInfo& info)
{
    if (boneName == nullptr)
        return false;
    for (const ModelBoneSource& bone : bones)
    {
        if (bone.name == nullptr || std::strcmp(bone.name, boneName) != 0)
            continue;
        ModelBoneInfo filled;
        filled.modelTransform = bone.modelTransform;
        filled.animatedModelTransform = bone.animatedModelTransform;
        filled.length = bone.length;
        filled.thickness = bone.thickness;
        filled.restPosition = bone.restPosition;
        filled.restRotation = bone.restRotation;
        filled.previousModelTransform = bone.previousModelTransform;
        filled.previousTimeStep = bone.previousTimeStep;
        filled.collisionEnabled = !bone.collisionDisabled;
        if (bone.parentIndex >= 0 && static_cast<std::size_t>(bone.parentIndex) < bones.size() &&
            bones[bone.parentIndex].name != nullptr)
            filled.parentName = bones[bone.parentIndex].name;
        info = filled;
        return true;
    }
    return false;
}

} // namespace qz::engine::component
