#include "qz/engine/base/treebase/ChildlessBenchNode.h"
#include "qz/engine/base/EnvContext.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ClassId.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Creating and deleting an object touches its manager and every manager below it once;
// a handle resolves in constant time in every one of them. Both are timed for a state
// object with 0, 4 and 16 scenes below the state.

namespace qz::bench::objectmanager {

using qz::engine::base::EnvContext;
using qz::engine::base::GUIDGenerator;
using qz::engine::base::StaticObjectInitializer;
using qz::engine::base::handle::DEFAULT_LEVEL_OF_KIND;
using qz::engine::base::handle::UH;
using qz::engine::base::handle::UHTables;
using qz::engine::base::objectbase::IObject;
using qz::engine::base::objectbase::ObjectManager;
using qz::engine::base::objectbase::makeClassId;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;

/// A state-level node without children.
class BenchStateNode : public AbstractEditableObjectTreeNode
{
    QZ_OBJECT(BenchStateNode, AbstractEditableObjectTreeNode)
public:
    QZ_BENCH_CHILDLESS_NODE
};

QZ_REFLECT(BenchStateNode, "bStN", 2, "bench.objectmanager", "") {}
QZ_FACTORY(BenchStateNode, void, nullptr, 2);

/// An application, a state and sceneCount scenes below it.
struct Tree
{
    explicit Tree(int sceneCount)
    {
        stateHandles.setAttached(true);
        StaticObjectInitializer::getInstance()->createFactories(stateContext, state, DEFAULT_LEVEL_OF_KIND, 1);
        for (int i = 0; i < sceneCount; ++i)
        {
            sceneHandles.push_back(std::make_unique<UHTables>(&stateHandles, DEFAULT_LEVEL_OF_KIND, nullptr));
            sceneHandles.back()->setAttached(true);
            scenes.push_back(std::make_unique<ObjectManager>(&state, sceneHandles.back().get(),
                                                             &DEFAULT_LEVEL_OF_KIND, &generator, nullptr));
        }
    }
    ~Tree()
    {
        scenes.clear();
        sceneHandles.clear();
    }

    GUIDGenerator generator{nullptr};
    EnvContext stateContext{nullptr, "BenchState"};
    UHTables applicationHandles{nullptr, DEFAULT_LEVEL_OF_KIND, nullptr};
    UHTables stateHandles{&applicationHandles, DEFAULT_LEVEL_OF_KIND, nullptr};
    ObjectManager application{nullptr, &applicationHandles, &DEFAULT_LEVEL_OF_KIND, &generator, nullptr};
    ObjectManager state{&application, &stateHandles, &DEFAULT_LEVEL_OF_KIND, &generator, nullptr};
    std::vector<std::unique_ptr<UHTables>> sceneHandles;
    std::vector<std::unique_ptr<ObjectManager>> scenes;
};

void BM_ObjectManagerCreateAndDelete(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    const std::uint32_t classId = makeClassId("bStN");
    for (auto _ : state)
    {
        IObject* object = tree.state.createObject(classId);
        benchmark::DoNotOptimize(object);
        tree.state.deleteObject(object);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectManagerCreateAndDelete)->Arg(0)->Arg(4)->Arg(16);

void BM_ObjectManagerGetObjectByUH(benchmark::State& state)
{
    Tree tree(static_cast<int>(state.range(0)));
    const std::uint32_t classId = makeClassId("bStN");
    std::vector<IObject*> objects;
    std::vector<UH> handles;
    for (int i = 0; i < 4096; ++i)
    {
        objects.push_back(tree.state.createObject(classId));
        handles.push_back(static_cast<AbstractEditableObjectTreeNode*>(objects.back())->getUnifiedHandle());
    }
    ObjectManager& lookups = tree.scenes.empty() ? tree.state : *tree.scenes.back();
    for (auto _ : state)
    {
        for (const UH uh : handles)
            benchmark::DoNotOptimize(lookups.getObjectByUH(uh));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(handles.size()));
    for (IObject* object : objects)
        tree.state.deleteObject(object);
}
BENCHMARK(BM_ObjectManagerGetObjectByUH)->Arg(0)->Arg(4);

} // namespace qz::bench::objectmanager
