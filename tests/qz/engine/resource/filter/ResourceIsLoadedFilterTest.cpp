#include "qz/engine/resource/filter/ResourceIsLoadedFilter.h"

#include "../../base/resourcebase/ResourceTestWorld.h"

#include <gtest/gtest.h>

namespace qz::engine::resource::filter::test {
namespace {

using qz::engine::base::resourcebase::ResourceBase;
using qz::engine::base::resourcebase::test::ResourceTestWorld;
using qz::engine::base::resourcebase::test::TestTextureResource;

TEST(ResourceIsLoadedFilterTest, AResourceThatIsStillLoadingIsNotLoaded)
{
    ResourceTestWorld world;
    ResourceIsLoadedFilter& filter = ResourceIsLoadedFilter::getShared();
    auto* texture = world.create<TestTextureResource>();
    ASSERT_NE(nullptr, texture);
    EXPECT_FALSE(filter.doesFilterAllow(texture));
    texture->deferLoad = true;
    texture->addReference();
    ASSERT_EQ(ResourceBase::LOAD_STATE_LOADING, texture->getLoadState());
    EXPECT_FALSE(filter.doesFilterAllow(texture));
    texture->finishLoad();
    EXPECT_TRUE(filter.doesFilterAllow(texture));
    EXPECT_FALSE(filter.doesFilterAllow(nullptr));
    texture->release();
}

} // namespace
} // namespace qz::engine::resource::filter::test
