#include "qz/engine/base/filter/commonfilter/AllowAllObjectFilter.h"
#include "qz/engine/base/treewalker/filter/commonfilter/CompositeWalkerThreadFilter.h"
#include "qz/filtering/AddComponentTypeDialogSearchFilter.h"
#include "qz/filtering/ChooseObjectDialogClassFilter.h"
#include "qz/filtering/ChooseObjectDialogSearchFilter.h"
#include "qz/filtering/FilterSharedState.h"
#include "qz/filtering/InstanceSearchFilter.h"
#include "qz/filtering/ResourceSearchFilter.h"
#include "qz/filtering/TypeSearchFilter.h"

#include "../engine/base/filter/FilterTestNodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace qz::filtering {
namespace {

using qz::engine::base::filter::test::FilterTestInstance;
using qz::engine::base::filter::test::FilterTestNode;
using qz::engine::base::filter::test::FilterTestRenderComponent;
using qz::engine::base::treewalker::filter::IWalkerThreadFilter;
using qz::engine::base::treewalker::filter::commonfilter::CompositeWalkerThreadFilter;
using qz::string::DynamicString;

/// Restores the shared texts after each test.
class SearchFilter : public ::testing::Test
{
protected:
    ~SearchFilter() override
    {
        for (DynamicString* text : {&getInstanceSearchString(), &getTypeSearchString(), &getResourceSearchString(),
                                    &getChooseObjectDialogSearchString(), &getAddComponentTypeDialogSearchString(),
                                    &getChooseObjectDialogClassString()})
            *text = DynamicString();
    }

    std::unique_ptr<IWalkerThreadFilter> chain(const IWalkerThreadFilter& filter)
    {
        return std::unique_ptr<IWalkerThreadFilter>(filter.createChained(&allowAll));
    }

    CompositeWalkerThreadFilter allowAll{&qz::engine::base::filter::commonfilter::AllowAllObjectFilter::getShared(),
                                         nullptr};
    FilterTestNode crate{"WoodenCrate"};
};

TEST_F(SearchFilter, NewOrEmptyTextPassesEveryNode)
{
    ChainedSearchFilter search;
    search.setNext(&allowAll);
    EXPECT_TRUE(search.doesFilterAllow(&crate));
    search.setSearchText(DynamicString(""));
    EXPECT_TRUE(search.doesFilterAllowReport(&crate));
    EXPECT_TRUE(search.doesFilterAllowChildren(&crate));
}

TEST_F(SearchFilter, AnyOfClassOrObjectNameMatchesIgnoringCaseAndChildrenAreAlwaysWalked)
{
    ChainedSearchFilter search;
    search.setNext(&allowAll);
    struct Case
    {
        const char* text;
        bool passes;
    };
    const Case cases[] = {{"TESTNODE", true}, {"wooden", true}, {"^Wood", true}, {"Metal", false}, {"crate$", true}};
    for (const Case& c : cases)
    {
        search.setSearchText(DynamicString(c.text));
        EXPECT_EQ(c.passes, search.doesFilterAllow(&crate)) << c.text;
        EXPECT_EQ(c.passes, search.doesFilterAllowReport(&crate)) << c.text;
        EXPECT_TRUE(search.doesFilterAllowChildren(&crate)) << c.text;
    }
    // Without next nothing passes.
    ChainedSearchFilter alone;
    EXPECT_FALSE(alone.doesFilterAllow(&crate));
    EXPECT_FALSE(alone.isStandalone());
}

TEST_F(SearchFilter, ChainedCopyTakesTheSharedTextAtTheMomentOfCreation)
{
    const InstanceSearchFilter instances;
    getInstanceSearchString() = DynamicString("crate");
    const auto early = chain(instances);
    getInstanceSearchString() = DynamicString("barrel");
    const auto late = chain(instances);
    EXPECT_TRUE(early->doesFilterAllow(&crate));
    EXPECT_FALSE(late->doesFilterAllow(&crate));

    struct Kind
    {
        const IWalkerThreadFilter* filter;
        DynamicString* text;
    };
    const TypeSearchFilter types;
    const ResourceSearchFilter resources;
    const ChooseObjectDialogSearchFilter chooseObject;
    const AddComponentTypeDialogSearchFilter addComponent;
    const Kind kinds[] = {{&types, &getTypeSearchString()},
                          {&resources, &getResourceSearchString()},
                          {&chooseObject, &getChooseObjectDialogSearchString()},
                          {&addComponent, &getAddComponentTypeDialogSearchString()}};
    for (const Kind& kind : kinds)
    {
        *kind.text = DynamicString("nothing like it");
        EXPECT_FALSE(chain(*kind.filter)->doesFilterAllow(&crate));
        *kind.text = DynamicString("WOOD");
        EXPECT_TRUE(chain(*kind.filter)->doesFilterAllow(&crate));
    }
}

TEST_F(SearchFilter, ChooseObjectDialogClassMatchesClassAncestorsAndComponents)
{
    FilterTestInstance instance;
    FilterTestInstance bare;
    FilterTestRenderComponent model;
    instance.addTestComponent(&model);
    const ChooseObjectDialogClassFilter filter;
    EXPECT_TRUE(filter.isStandalone());
    EXPECT_EQ(nullptr, filter.createChained(&allowAll));

    EXPECT_TRUE(filter.doesFilterAllow(&crate));
    getChooseObjectDialogClassString() = DynamicString("AbstractRenderComponent");
    EXPECT_TRUE(filter.doesFilterAllow(&instance));
    EXPECT_TRUE(filter.doesFilterAllowReport(&model));
    EXPECT_FALSE(filter.doesFilterAllow(&bare));
    EXPECT_FALSE(filter.doesFilterAllowReport(&crate));
    EXPECT_TRUE(filter.doesFilterAllowChildren(&crate));
    getChooseObjectDialogClassString() = DynamicString("abstractrendercomponent");
    EXPECT_FALSE(filter.doesFilterAllow(&instance));
    getChooseObjectDialogClassString() = DynamicString("InstanceBase");
    EXPECT_TRUE(filter.doesFilterAllow(&bare));
}

} // namespace
} // namespace qz::filtering
