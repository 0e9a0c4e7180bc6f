#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/engine/component/AbstractAreaHandlingComponent.h"

#define QZ_AREA_TEST_PARTS_WITHOUT_NODES
#include "../../../../tests/qz/engine/component/AreaTestParts.h"

#include <benchmark/benchmark.h>

namespace {

using qz::engine::base::treebase::IConstObjectTreeNodeIterator;
using qz::engine::base::treebase::IObjectTreeNode;
using qz::engine::base::treebase::IObjectTreeNodeIterator;
using qz::engine::component::AbstractAreaComponent;
using qz::engine::component::AbstractAreaHandlingComponent;
using qz::engine::component::AreaEvent;

/// The tree-node answers of a node without children or name.
template <typename Base>
class BenchNode : public Base
{
public:
    bool addChild(IObjectTreeNode*) override { return false; }
    bool removeChild(IObjectTreeNode*) override { return false; }
    qz::lang::SharedPointer<IConstObjectTreeNodeIterator> getChildIterator() const override { return {}; }
    qz::lang::SharedPointer<IObjectTreeNodeIterator> getChildIterator() override { return {}; }
    std::int32_t getNumChildren() const override { return 0; }
    bool hasName() const override { return false; }
    const qz::string::DynamicString& getName() const override { return m_name; }
    void onPropertyChanged(std::int32_t) override {}

private:
    qz::string::DynamicString m_name;
};

using BenchArea = qz::engine::component::test::BasicScriptedArea<BenchNode<AbstractAreaComponent>>;

/// A handler that only counts.
class CountingHandler final : public BenchNode<AbstractAreaHandlingComponent>
{
public:
    void onAreaEnter(const AreaEvent&) override { ++count; }
    void onAreaExit(const AreaEvent&) override { ++count; }
    int count = 0;
};

// An overlap beginning and ending, passed through a bound handler (list kept, hooks called).
void BM_AreaHandlerEnterExit(benchmark::State& state)
{
    BenchArea area;
    BenchArea other;
    CountingHandler handler;
    handler.addComponent(&area);
    if (!handler.start())
        state.SkipWithError("the handler did not bind");
    for (auto _ : state)
    {
        area.enter(other);
        area.exit(other);
    }
    benchmark::DoNotOptimize(handler.count);
    handler.removeComponent(&area);
}
BENCHMARK(BM_AreaHandlerEnterExit);

// Baseline: the same two signals reaching plain callbacks.
void BM_AreaSignalsToPlainCallbacks(benchmark::State& state)
{
    BenchArea area;
    BenchArea other;
    int count = 0;
    auto enter = area.enterSignal.connect([&count](const AreaEvent&) { ++count; });
    auto exit = area.exitSignal.connect([&count](const AreaEvent&) { ++count; });
    for (auto _ : state)
    {
        area.enter(other);
        area.exit(other);
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_AreaSignalsToPlainCallbacks);

} // namespace
