#include "qz/engine/base/treebase/ChildlessBenchNode.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/TreeNodeHandle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// What scripts keep of a tree node (an iterator's entries, a depth pair) resolves through
// the manager's link, so that it reads as gone once the manager is; the baseline is the
// manager's own handle look-up of the same 4096 nodes.

namespace qz::bench::treenodehandle {

using qz::engine::base::BaseEnv;
using qz::engine::base::EnvPointer;
using qz::engine::base::GUIDGenerator;
using qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UHTables;
using qz::engine::base::objectbase::ObjectFactory;
using qz::engine::base::objectbase::ObjectManager;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::engine::base::treebase::TreeNodeHandle;

/// An application-level node without children, built with the bench's environment.
class BenchHandleNode : public AbstractEditableObjectTreeNode
{
    QZ_OBJECT(BenchHandleNode, AbstractEditableObjectTreeNode)
public:
    using AbstractEditableObjectTreeNode::AbstractEditableObjectTreeNode;
    QZ_BENCH_CHILDLESS_NODE
};

QZ_REFLECT(BenchHandleNode, "bHaN", 1, "bench.treenodehandle", "") {}

/// A root manager whose environment names it, with 4096 nodes.
struct World
{
    World()
    {
        auto* env = new BaseEnv;
        env->objectManager = &manager;
        env->identityManager = &manager;
        environment = std::make_unique<EnvPointer>(env, nullptr);
        factory = std::make_unique<ObjectFactory<BenchHandleNode, EnvPointer>>(environment.get(), nullptr, false);
        manager.registerFactory(factory.get());
        for (int i = 0; i < 4096; ++i)
            nodes.push_back(static_cast<BenchHandleNode*>(
                    manager.createObject(BenchHandleNode::getStaticObjectClass()->getClassId())));
    }
    ~World()
    {
        for (BenchHandleNode* node : nodes)
            manager.deleteObject(node);
    }

    GUIDGenerator generator{nullptr};
    UHTables handles{nullptr, DEFAULT_LEVEL_OF_KIND, nullptr};
    ObjectManager manager{nullptr, &handles, &DEFAULT_LEVEL_OF_KIND, &generator, nullptr};
    std::unique_ptr<EnvPointer> environment;
    std::unique_ptr<ObjectFactory<BenchHandleNode, EnvPointer>> factory;
    std::vector<BenchHandleNode*> nodes;
};

void BM_TreeNodeHandleResolve(benchmark::State& state)
{
    World world;
    std::vector<TreeNodeHandle> handles;
    for (BenchHandleNode* node : world.nodes)
        handles.emplace_back(node);
    for (auto _ : state)
    {
        for (const TreeNodeHandle& handle : handles)
            benchmark::DoNotOptimize(handle.resolve());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(handles.size()));
}
BENCHMARK(BM_TreeNodeHandleResolve);

void BM_TreeNodeHandleBaselineManagerLookup(benchmark::State& state)
{
    World world;
    std::vector<UH> handles;
    for (BenchHandleNode* node : world.nodes)
        handles.push_back(node->getUnifiedHandle());
    for (auto _ : state)
    {
        for (const UH uh : handles)
            benchmark::DoNotOptimize(world.manager.getObjectByUH(uh));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(handles.size()));
}
BENCHMARK(BM_TreeNodeHandleBaselineManagerLookup);

} // namespace qz::bench::treenodehandle
