#include "qz/engine/component/ModelBoneInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qz::engine::component::test {
namespace {

qz::math::Matrix identity()
{
    qz::math::Matrix matrix;
    return qz::math::setIdentityMatrix(matrix);
}

qz::math::Matrix translation(float x)
{
    qz::math::Matrix matrix = identity();
    matrix.m[3][0] = x;
    return matrix;
}

/// A recording model with named bones and a parent chain: an animation step that advances
/// time keeps the transform from before it, a refresh recomputes without doing so.
class RecordingBoneModel
{
public:
    RecordingBoneModel()
    {
        addBone("root", -1);
        addBone("spine", 0);
        addBone("arm", 1);
        addBone("orphan", 42);
    }

    void addBone(const char* name, std::int32_t parent)
    {
        ModelBoneSource bone;
        bone.name = name;
        bone.parentIndex = parent;
        bone.modelTransform = bone.animatedModelTransform = bone.previousModelTransform = identity();
        bone.length = static_cast<float>(bones.size() + 1);
        bone.thickness = 0.5f;
        bone.restPosition = {0.0f, static_cast<float>(bones.size()), 0.0f};
        bones.push_back(bone);
    }

    void advanceAnimation(float timeStep)
    {
        for (ModelBoneSource& bone : bones)
        {
            bone.previousModelTransform = bone.modelTransform;
            bone.previousTimeStep = timeStep;
            pose(bone);
        }
        time += timeStep;
    }
    void refreshAnimation()
    {
        for (ModelBoneSource& bone : bones)
            pose(bone);
    }
    void setBoneCollision(const char* name, bool enabled)
    {
        for (ModelBoneSource& bone : bones)
            if (std::strcmp(bone.name, name) == 0)
                bone.collisionDisabled = !enabled;
    }
    bool getBoneModelTransformation(const char* name, ModelBoneInfo& info) const
    {
        return fillModelBoneInfo(bones, name, info);
    }

    std::vector<ModelBoneSource> bones;
    float time = 0.0f;

private:
    void pose(ModelBoneSource& bone) const
    {
        bone.modelTransform = bone.animatedModelTransform = translation(time + 1.0f);
    }
};

void expectSame(const ModelBoneInfo& a, const ModelBoneInfo& b)
{
    EXPECT_EQ(a.modelTransform, b.modelTransform);
    EXPECT_EQ(a.animatedModelTransform, b.animatedModelTransform);
    EXPECT_EQ(a.previousModelTransform, b.previousModelTransform);
    EXPECT_EQ(a.restPosition.y, b.restPosition.y);
    EXPECT_EQ(a.previousTimeStep, b.previousTimeStep);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.parentName, b.parentName);
    EXPECT_EQ(a.collisionEnabled, b.collisionEnabled);
}

TEST(ModelBoneInfoTest, NewRecordHoldsIdentitiesAndTheRestPoseOrigin)
{
    const ModelBoneInfo info;
    EXPECT_EQ(identity(), info.modelTransform);
    EXPECT_EQ(identity(), info.animatedModelTransform);
    EXPECT_EQ(identity(), info.previousModelTransform);
    EXPECT_EQ(0.0f, info.restPosition.x);
    EXPECT_EQ(0.0f, info.restPosition.y);
    EXPECT_EQ(0.0f, info.restPosition.z);
    EXPECT_EQ(0.0f, info.restRotation.x);
    EXPECT_EQ(0.0f, info.restRotation.y);
    EXPECT_EQ(0.0f, info.restRotation.z);
    EXPECT_EQ(1.0f, info.restRotation.w);
    EXPECT_EQ(0.0f, info.previousTimeStep);
    EXPECT_EQ(0.0f, info.length);
    EXPECT_EQ(0.0f, info.thickness);
    EXPECT_STREQ("", info.parentName);
    EXPECT_FALSE(info.collisionEnabled);
}

TEST(ModelBoneInfoTest, FailedFillLeavesTheRecordAsItWas)
{
    RecordingBoneModel model;
    model.advanceAnimation(0.25f);
    ModelBoneInfo info;
    ASSERT_TRUE(model.getBoneModelTransformation("arm", info));
    const ModelBoneInfo before = info;
    EXPECT_FALSE(model.getBoneModelTransformation("tail", info));
    EXPECT_FALSE(model.getBoneModelTransformation(nullptr, info));
    EXPECT_FALSE(fillModelBoneInfo({}, "arm", info)); // no renderer model
    expectSame(before, info);
    EXPECT_STREQ("spine", info.parentName);
}

TEST(ModelBoneInfoTest, ParentNamesAndCollision)
{
    RecordingBoneModel model;
    ModelBoneInfo info;
    ASSERT_TRUE(model.getBoneModelTransformation("arm", info));
    EXPECT_STREQ("spine", info.parentName);
    EXPECT_TRUE(info.collisionEnabled);
    EXPECT_EQ(3.0f, info.length);

    // A root bone and a parent index naming no bone both give "" over an earlier name.
    for (const char* name : {"root", "orphan"})
    {
        ASSERT_TRUE(model.getBoneModelTransformation("arm", info));
        ASSERT_TRUE(model.getBoneModelTransformation(name, info));
        EXPECT_STREQ("", info.parentName) << name;
    }

    model.setBoneCollision("spine", false);
    ASSERT_TRUE(model.getBoneModelTransformation("spine", info));
    EXPECT_FALSE(info.collisionEnabled);
}

TEST(ModelBoneInfoTest, PreviousTransformFollowsAdvanceNotRefresh)
{
    RecordingBoneModel model;
    ModelBoneInfo info;
    model.refreshAnimation();
    ASSERT_TRUE(model.getBoneModelTransformation("spine", info));
    EXPECT_EQ(identity(), info.previousModelTransform);
    EXPECT_EQ(0.0f, info.previousTimeStep);
    EXPECT_EQ(info.modelTransform, info.animatedModelTransform);

    const qz::math::Matrix beforeStep = info.modelTransform;
    model.advanceAnimation(0.5f);
    ASSERT_TRUE(model.getBoneModelTransformation("spine", info));
    EXPECT_EQ(beforeStep, info.previousModelTransform);
    EXPECT_EQ(0.5f, info.previousTimeStep);

    model.refreshAnimation();
    ASSERT_TRUE(model.getBoneModelTransformation("spine", info));
    EXPECT_EQ(beforeStep, info.previousModelTransform);
    EXPECT_EQ(0.5f, info.previousTimeStep);
}

} // namespace
} // namespace qz::engine::component::test
