#include "qz/engine/component/ModelBoneInfo.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Filling a bone record by name over a 40-bone skeleton (the bone looked for is the last,
// the worst case), beside copying the same fields straight out of a bone already in hand.

namespace {

using qz::engine::component::ModelBoneInfo;
using qz::engine::component::ModelBoneSource;

constexpr int BONES = 40;

struct Skeleton
{
    Skeleton()
    {
        for (int i = 0; i < BONES; ++i)
            names.push_back("Bip01_Bone" + std::to_string(i));
        for (int i = 0; i < BONES; ++i)
        {
            ModelBoneSource bone;
            bone.name = names[i].c_str();
            bone.parentIndex = i - 1;
            bone.length = static_cast<float>(i);
            bones.push_back(bone);
        }
    }
    std::vector<std::string> names;
    std::vector<ModelBoneSource> bones;
};

void BM_ModelBoneInfoFillByName(benchmark::State& state)
{
    const Skeleton skeleton;
    const char* wanted = skeleton.names.back().c_str();
    ModelBoneInfo info;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(qz::engine::component::fillModelBoneInfo(skeleton.bones, wanted, info));
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_ModelBoneInfoFillByName);

void BM_ModelBoneInfoPlainCopyBaseline(benchmark::State& state)
{
    const Skeleton skeleton;
    const ModelBoneSource* bone = &skeleton.bones.back();
    ModelBoneInfo info;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bone);
        info.modelTransform = bone->modelTransform;
        info.animatedModelTransform = bone->animatedModelTransform;
        info.previousModelTransform = bone->previousModelTransform;
        info.restPosition = bone->restPosition;
        info.restRotation = bone->restRotation;
        info.previousTimeStep = bone->previousTimeStep;
        info.length = bone->length;
        info.thickness = bone->thickness;
        info.parentName = skeleton.bones[bone->parentIndex].name;
        info.collisionEnabled = !bone->collisionDisabled;
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_ModelBoneInfoPlainCopyBaseline);

} // namespace
