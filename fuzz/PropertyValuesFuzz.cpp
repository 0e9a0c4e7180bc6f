// Build and run (not part of the CMake build), after a clang build of the engine library:
//   cmake -S . -B /tmp/fuzzbuild -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -g -O1"
//   cmake --build /tmp/fuzzbuild --target qzengine
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -isystem /usr/include/lua5.1 fuzz/PropertyValuesFuzz.cpp tests/qz/engine/base/PropertyTestClasses.cpp tests/qz/engine/base/objectbase/ReflectTestClasses.cpp -L/tmp/fuzzbuild -Wl,-rpath,/tmp/fuzzbuild -lqzengine -llua5.1 -o /tmp/PropertyValuesFuzz
//   /tmp/PropertyValuesFuzz -max_total_time=180 -max_len=4096
// The test class Door has a property of most kinds (numbers, vectors, texts, handles, GUID,
// context handle, time, arrays, bit set, enum); Shelf here adds the other array kinds. The input is a run of steps: a byte picking
// the property and the stream (object stream or temporary stream, which version), then the
// value reads from the bytes that follow; every value read is written back and read again.
#include "FuzzSupport.h"
#include "qz/engine/base/PropertyTestClasses.h"
#include "qz/engine/base/streambase/StreamTestDoubles.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/engine/base/streambase/TempObjectInputStream.h"
#include "qz/engine/base/streambase/TempObjectOutputStream.h"
#include "qz/sys/ILogger.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace qz::engine::base;
using qz::engine::base::streambase::NAMING_BY_INDEX;
using qz::engine::base::streambase::NAMING_BY_NAME;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::streambase::TempObjectInputStream;
using qz::engine::base::streambase::TempObjectOutputStream;

using qz::fuzz::SilentLogger;

} // namespace

namespace qz::engine::base::test {

/// The array kinds Door has not.
class Shelf : public TestTreeNode
{
    QZ_OBJECT(Shelf, TestTreeNode)
public:
    FloatPropertyArray getFloats() const { return floats; }
    void setFloats(const FloatPropertyArray& value) { floats = value; }
    VC2PropertyArray getPlaces() const { return places; }
    void setPlaces(const VC2PropertyArray& value) { places = value; }
    VC3PropertyArray getPoints() const { return points; }
    void setPoints(const VC3PropertyArray& value) { points = value; }
    COLPropertyArray getColors() const { return colors; }
    void setColors(const COLPropertyArray& value) { colors = value; }
    DynamicStringPropertyArray getNames() const { return names; }
    void setNames(const DynamicStringPropertyArray& value) { names = value; }
    StateContextHandlePropertyArray getLinks() const { return links; }
    void setLinks(const StateContextHandlePropertyArray& value) { links = value; }
    GlobalContextHandlePropertyArray getFarLinks() const { return farLinks; }
    void setFarLinks(const GlobalContextHandlePropertyArray& value) { farLinks = value; }

    FloatPropertyArray floats;
    VC2PropertyArray places;
    VC3PropertyArray points;
    COLPropertyArray colors;
    DynamicStringPropertyArray names;
    StateContextHandlePropertyArray links;
    GlobalContextHandlePropertyArray farLinks;
};

QZ_REFLECT(Shelf, "fShl", 3, "game.test", "")
{
    r.property("Floats", &Shelf::getFloats, &Shelf::setFloats, FloatPropertyArray());
    r.property("Places", &Shelf::getPlaces, &Shelf::setPlaces, VC2PropertyArray());
    r.property("Points", &Shelf::getPoints, &Shelf::setPoints, VC3PropertyArray());
    r.property("Colors", &Shelf::getColors, &Shelf::setColors, COLPropertyArray());
    r.property("Names", &Shelf::getNames, &Shelf::setNames, DynamicStringPropertyArray());
    r.property("Links", &Shelf::getLinks, &Shelf::setLinks, StateContextHandlePropertyArray());
    r.property("FarLinks", &Shelf::getFarLinks, &Shelf::setFarLinks, GlobalContextHandlePropertyArray());
}

} // namespace qz::engine::base::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 0xFFFFFFFFu)
        return 0;
    static SilentLogger logger;
    static streambase::test::FakeObjectManager* objects = [] {
        test::Door::ensureRegistered();
        auto* manager = new streambase::test::FakeObjectManager();
        manager->add(GUID::fromRawWords(1, 1, 0x00770000u, 0x00003300u), handle::UH(0x01000001u));
        manager->add(GUID::fromRawWords(2, 2, 0x00770000u, 0x00003300u), handle::UH(0x02000002u));
        return manager;
    }();
    const bool shelf = (data[0] & 0x80) != 0;
    objectbase::ObjectClass* doorClass =
        shelf ? test::Shelf::getStaticObjectClass() : test::Door::getStaticObjectClass();
    const std::int32_t propertyCount = doorClass->getPropertyCount();

    const std::uint8_t mode = data[0];
    ObjectInputStream in(mode & 1 ? NAMING_BY_NAME : NAMING_BY_INDEX, objects, data + 1,
                         static_cast<std::uint32_t>(size - 1));
    in.setLogger(&logger);
    in.setVersion(mode >> 1 & 31);
    TempObjectInputStream temp(data + 1, static_cast<std::uint32_t>(size - 1), objects);
    temp.setLogger(&logger);
    const bool useTemp = (mode & 0x40) != 0;

    test::Door doorNode;
    test::Door doorCopy;
    test::Shelf shelfNode;
    test::Shelf shelfCopy;
    test::TestTreeNode& door = shelf ? static_cast<test::TestTreeNode&>(shelfNode) : doorNode;
    test::TestTreeNode& copy = shelf ? static_cast<test::TestTreeNode&>(shelfCopy) : doorCopy;
    for (int step = 0; step < 64; ++step)
    {
        if (useTemp ? temp.getBytesLeft() == 0 : in.getBytesLeft() == 0)
            break;
        const std::uint8_t pick = useTemp ? temp.read8() : in.read8();
        ObjectProperty* property = doorClass->getProperty(pick % propertyCount);
        if (property == nullptr)
            continue;
        if (useTemp)
        {
            property->readValueFromTempStream(&door, temp);
            TempObjectOutputStream out(objects);
            property->writeValueToTempStream(&door, out);
            TempObjectInputStream back(out.getData(), out.getSize(), objects);
            back.setLogger(&logger);
            property->readValueFromTempStream(&copy, back);
        }
        else
        {
            property->readValueFromStream(&door, in);
            ObjectOutputStream out(in.getNamingMode(), objects);
            out.setLogger(&logger);
            property->writeValueToStream(&door, out);
            out.finalize();
            ObjectInputStream back(in.getNamingMode(), objects, out.getData(), out.getSize());
            back.setLogger(&logger);
            back.setVersion(in.getVersion());
            property->readValueFromStream(&copy, back);
            back.finishReading();
        }
    }
    in.finishReading();
    return 0;
}
