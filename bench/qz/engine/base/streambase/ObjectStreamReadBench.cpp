#include "qz/BenchRatio.h"
#include "qz/engine/base/BenchRegistration.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"
#include "qz/math/Vec3.h"
#include "qz/string/DynamicString.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

// Reading object streams against memcpy of the same bytes, in the same run: typed records
// read one value at a time, and whole reflected nodes read through readProperties (by
// name, as files are). "x_memcpy" is the read's time over the copy's (goals: at most 10
// for typed records, at most 40 for reflected nodes).

namespace qz::bench::streamread {

using qz::engine::base::GUID;
using qz::engine::base::streambase::NAMING_BY_NAME;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::treebase::AbstractEditableObjectTreeNode;
using qz::engine::base::treebase::IConstObjectTreeNodeIterator;
using qz::engine::base::treebase::IObjectTreeNode;
using qz::engine::base::treebase::IObjectTreeNodeIterator;
using qz::string::DynamicString;

/// A childless node with properties of the usual kinds after those every node has.
class BenchStreamNode : public AbstractEditableObjectTreeNode
{
    QZ_OBJECT(BenchStreamNode, AbstractEditableObjectTreeNode)
public:
    bool addChild(IObjectTreeNode*) override { return false; }
    bool removeChild(IObjectTreeNode*) override { return false; }
    qz::lang::SharedPointer<IConstObjectTreeNodeIterator> getChildIterator() const override { return {}; }
    qz::lang::SharedPointer<IObjectTreeNodeIterator> getChildIterator() override { return {}; }
    std::int32_t getNumChildren() const override { return 0; }

    DynamicString getLabel() const { return label; }
    void setLabel(const DynamicString& value) { label = value; }
    std::int32_t getCount() const { return count; }
    void setCount(std::int32_t value) { count = value; }
    float getHealth() const { return health; }
    void setHealth(float value) { health = value; }
    float getSpeed() const { return speed; }
    void setSpeed(float value) { speed = value; }
    float getMass() const { return mass; }
    void setMass(float value) { mass = value; }
    bool getVisible() const { return visible; }
    void setVisible(bool value) { visible = value; }
    qz::math::Vec3<float> getPosition() const { return position; }
    void setPosition(const qz::math::Vec3<float>& value) { position = value; }
    GUID getOwner() const { return owner; }
    void setOwner(const GUID& value) { owner = value; }

    DynamicString label;
    std::int32_t count = 0;
    float health = 0.0f;
    float speed = 0.0f;
    float mass = 0.0f;
    bool visible = false;
    qz::math::Vec3<float> position{0.0f, 0.0f, 0.0f};
    GUID owner;
};

QZ_REFLECT(BenchStreamNode, "bSRN", 2, "bench.streamread", "")
{
    r.property("Label", &BenchStreamNode::getLabel, &BenchStreamNode::setLabel, DynamicString());
    r.property("Count", &BenchStreamNode::getCount, &BenchStreamNode::setCount, 0);
    r.property("Health", &BenchStreamNode::getHealth, &BenchStreamNode::setHealth, 0.0f);
    r.property("Speed", &BenchStreamNode::getSpeed, &BenchStreamNode::setSpeed, 0.0f);
    r.property("Mass", &BenchStreamNode::getMass, &BenchStreamNode::setMass, 0.0f);
    r.property("Visible", &BenchStreamNode::getVisible, &BenchStreamNode::setVisible, false);
    r.property("Position", &BenchStreamNode::getPosition, &BenchStreamNode::setPosition,
               qz::math::Vec3<float>(0.0f, 0.0f, 0.0f));
    r.property("Owner", &BenchStreamNode::getOwner, &BenchStreamNode::setOwner, GUID());
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes finish(ObjectOutputStream& out)
{
    out.finalize();
    return Bytes(out.getData(), out.getData() + out.getSize());
}

/// Copies the bytes, as the baseline of a read of them.
void copyBytes(const Bytes& bytes, Bytes& target)
{
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
}

constexpr int recordCount = 1024;

} // namespace

// 1024 records of a string index, a 32-bit count, three floats, a bool and a GUID.
static void BM_ObjectStreamTypedRecordsVsMemcpy(benchmark::State& state)
{
    const DynamicString names[] = {DynamicString("Crate"), DynamicString("Door"), DynamicString("Lever"),
                                   DynamicString("Torch")};
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    for (int i = 0; i < recordCount; ++i)
    {
        out.writeString(names[i % 4]);
        out.write32(static_cast<std::uint32_t>(i));
        out.writeFloat(0.5f * static_cast<float>(i));
        out.writeFloat(1.5f);
        out.writeFloat(-2.0f);
        out.writeBool(i % 2 == 0);
        out.writeGUID(GUID::fromRawWords(static_cast<std::uint32_t>(i), 2u, 3u, 4u));
    }
    const Bytes bytes = finish(out);
    Bytes copy(bytes.size());

    DynamicString name;
    GUID guid;
    qz::bench::measureAgainst(
        state, "x_memcpy",
        [&] {
            ObjectInputStream in(NAMING_BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            std::uint32_t sum = 0;
            float floats = 0.0f;
            for (int i = 0; i < recordCount; ++i)
            {
                in.readString(name);
                sum += in.read32();
                floats += in.readFloat();
                floats += in.readFloat();
                floats += in.readFloat();
                sum += in.readBool() ? 1u : 0u;
                in.readGUID(guid);
            }
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(floats);
            benchmark::DoNotOptimize(guid);
        },
        [&] { copyBytes(bytes, copy); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ObjectStreamTypedRecordsVsMemcpy)->UseManualTime();

// The saved properties of 256 reflected nodes, each read back through readProperties.
static void BM_ReadPropertiesVsMemcpy(benchmark::State& state)
{
    constexpr int nodeCount = 256;
    registeredClasses();
    BenchStreamNode source;
    source.label = DynamicString("Gate");
    source.count = 7;
    source.health = 3.5f;
    source.speed = 1.25f;
    source.mass = 80.0f;
    source.visible = true;
    source.position = qz::math::Vec3<float>(1.0f, 2.0f, 3.0f);
    source.owner = GUID::fromRawWords(1u, 2u, 3u, 4u);
    ObjectOutputStream out(NAMING_BY_NAME, nullptr);
    for (int i = 0; i < nodeCount; ++i)
        source.writeProperties(out);
    const Bytes bytes = finish(out);
    Bytes copy(bytes.size());

    BenchStreamNode target;
    bool allRead = true;
    qz::bench::measureAgainst(
        state, "x_memcpy",
        [&] {
            ObjectInputStream in(NAMING_BY_NAME, nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            for (int i = 0; i < nodeCount; ++i)
                allRead = target.readProperties(in, false) && allRead;
        },
        [&] { copyBytes(bytes, copy); });
    if (!allRead || target.count != 7)
        state.SkipWithError("the properties did not read back");
    state.counters["properties"] = static_cast<double>(target.getNumProperties());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadPropertiesVsMemcpy)->UseManualTime();

} // namespace qz::bench::streamread
