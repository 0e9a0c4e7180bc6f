#include "qz/engine/base/InstanceDiffList.h"
#include "qz/engine/base/InstanceInputStream.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

#include "InstanceBenchScene.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// A scene section of 10,000 instances with three components each, written and read in full
// (goal: the read under 100 ms) beside a memcpy of its bytes, and the difference save and
// load of the same scene with a tenth of the instances changed, beside writing the changed
// values directly.

namespace qz::engine::base::bench {
namespace {

constexpr int INSTANCES = 10000;
/// A record lists at most 2048 children: the instances stand in groups.
constexpr int GROUP = 2000;

struct RecordsScene : BenchScene
{
    RecordsScene()
    {
        typebase::TypeBase* crate = types->inheritNewType(
            qz::string::DynamicString("BenchCrate"),
            types->createStaticType(BenchNamedInstance::getStaticObjectClass(), false), false);
        for (objectbase::ObjectClass* part :
             {BenchPart0::getStaticObjectClass(), BenchPart1::getStaticObjectClass(), BenchPart2::getStaticObjectClass()})
            crate->addComponentType(types->createStaticType(part, false)->getUnifiedHandle());
        crateType = crate->getUnifiedHandle();
        groupType = types->createStaticType(BenchNamedInstance::getStaticObjectClass(), false)->getUnifiedHandle();
        environment->getEnv()->instanceDiffList = &diff;
    }
    ~RecordsScene() { environment->getEnv()->instanceDiffList = nullptr; }

    void fill()
    {
        for (int g = 0; g < INSTANCES / GROUP; ++g)
        {
            InstanceBase* group = instances.createNewInstance(sceneRoot, groupType);
            for (int i = 0; i < GROUP; ++i)
                instances.createNewInstance(group, crateType);
        }
    }
    void clearScene()
    {
        while (sceneRoot->getNumChildren() > 0)
            instances.deleteInstanceInstantlyWithoutSync(sceneRoot->getChild(0));
    }
    std::vector<std::uint8_t> writeScene(std::int32_t mode)
    {
        streambase::ObjectOutputStream out(mode, manager.getStreamObjectManager());
        sceneRoot->writeChildren(out);
        out.finalize();
        return std::vector<std::uint8_t>(out.getData(), out.getData() + out.getSize());
    }

    InstanceDiffList diff;
    handle::UH crateType;
    handle::UH groupType;
};

void BM_InstanceRecordsWrite(benchmark::State& state)
{
    RecordsScene scene;
    scene.fill();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        streambase::ObjectOutputStream out(instancerecord::MODE_FILE, scene.manager.getStreamObjectManager());
        scene.sceneRoot->writeChildren(out);
        out.finalize();
        bytes = out.getSize();
        benchmark::DoNotOptimize(out.getData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_InstanceRecordsWrite)->Unit(benchmark::kMillisecond);

void BM_InstanceRecordsRead(benchmark::State& state)
{
    RecordsScene scene;
    scene.fill();
    const std::vector<std::uint8_t> bytes = scene.writeScene(instancerecord::MODE_FILE);
    scene.clearScene();
    for (auto _ : state)
    {
        InstanceInputStream in(instancerecord::MODE_FILE, scene.manager.getStreamObjectManager(), bytes.data(),
                               static_cast<std::uint32_t>(bytes.size()), &*scene.types, &scene.instances);
        scene.sceneRoot->readChildren(in);
        in.finishReading();
        state.PauseTiming();
        scene.clearScene();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_InstanceRecordsRead)->Unit(benchmark::kMillisecond);

void BM_InstanceRecordsBaselineMemcpy(benchmark::State& state)
{
    RecordsScene scene;
    scene.fill();
    const std::vector<std::uint8_t> bytes = scene.writeScene(instancerecord::MODE_FILE);
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_InstanceRecordsBaselineMemcpy)->Unit(benchmark::kMillisecond);

/// The scene with a tenth of its crates changed while recording.
struct ChangedScene : RecordsScene
{
    ChangedScene()
    {
        fill();
        diff.startRecording();
        diff.clear();
        for (std::int32_t g = 0; g < sceneRoot->getNumChildren(); ++g)
        {
            InstanceBase* group = sceneRoot->getChild(g);
            for (std::int32_t i = 0; i < group->getNumChildren(); i += 10)
            {
                InstanceBase* crate = group->getChild(i);
                const ObjectProperty* mode = crate->findPropertyByName(qz::string::DynamicString("NetSyncMode"));
                crate->onPropertyChanged(mode->getIndex());
                changed.push_back(crate);
            }
        }
    }
    std::vector<InstanceBase*> changed;
};

void BM_InstanceDiffListSave(benchmark::State& state)
{
    ChangedScene scene;
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        streambase::ObjectOutputStream out(instancerecord::MODE_DIFFERENCE, scene.manager.getStreamObjectManager());
        scene.diff.write(out);
        out.finalize();
        bytes = out.getSize();
        benchmark::DoNotOptimize(out.getData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_InstanceDiffListSave)->Unit(benchmark::kMillisecond);

void BM_InstanceDiffListLoad(benchmark::State& state)
{
    ChangedScene scene;
    streambase::ObjectOutputStream out(instancerecord::MODE_DIFFERENCE, scene.manager.getStreamObjectManager());
    scene.diff.write(out);
    out.write32(0); // the event queue's count that follows in a scene section
    out.finalize();
    const std::vector<std::uint8_t> bytes(out.getData(), out.getData() + out.getSize());
    for (auto _ : state)
    {
        // Applying the same values again is idempotent.
        InstanceInputStream in(instancerecord::MODE_DIFFERENCE, scene.manager.getStreamObjectManager(), bytes.data(),
                               static_cast<std::uint32_t>(bytes.size()), &*scene.types, &scene.instances);
        benchmark::DoNotOptimize(scene.diff.read(in));
    }
}
BENCHMARK(BM_InstanceDiffListLoad)->Unit(benchmark::kMillisecond);

void BM_InstanceDiffListBaselineDirectWrite(benchmark::State& state)
{
    ChangedScene scene;
    for (auto _ : state)
    {
        qz::stream::OutputStream<qz::lang::LittleEndian> out;
        for (const InstanceBase* crate : scene.changed)
        {
            out.writeBytes(&crate->getGUID(), sizeof(GUID));
            out.write32(static_cast<std::uint32_t>(crate->getNetSyncMode()));
        }
        benchmark::DoNotOptimize(out.getData());
    }
}
BENCHMARK(BM_InstanceDiffListBaselineDirectWrite)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qz::engine::base::bench
