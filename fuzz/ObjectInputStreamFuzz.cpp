// Build and run (not part of the CMake build):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/ObjectInputStreamFuzz.cpp src/qz/engine/base/streambase/*.cpp src/qz/engine/base/GUID.cpp src/qz/stream/OutputStream.cpp src/qz/string/DynamicString.cpp src/qz/string/StringImplData.cpp src/qz/string/TemporaryHeapString.cpp src/qz/string/StringConversions.cpp src/qz/time/Time.cpp src/qz/lang/SingletonsHolder.cpp src/qz/memory/FixedBlockPool.cpp src/qz/container/util/BlockMemory.cpp -lpthread -o /tmp/ObjectInputStreamFuzz
//   /tmp/ObjectInputStreamFuzz -max_total_time=180 -max_len=4096
#include "FuzzSupport.h"
#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/engine/base/streambase/IStreamHandleProperty.h"
#include "qz/engine/base/streambase/IStreamObjectManager.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/sys/ILogger.h"
#include "qz/util/SerializableFunction.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace qz::engine::base;
using namespace qz::engine::base::streambase;

/// Two known objects: GUID words {1, 2, 0x00770000, 0x00003300} and {3, 4, ...}.
class Objects : public IStreamObjectManager
{
public:
    objectbase::IObject* findObjectByGUID(const GUID& guid) override
    {
        for (int i = 0; i < 2; ++i)
            if (guid == guidOf(i))
                return reinterpret_cast<objectbase::IObject*>(&m_slots[i]);
        return nullptr;
    }
    IStreamObjectManager* getParentManager() override { return nullptr; }
    objectbase::IObject* findObjectByUH(handle::UH uh) override
    {
        const std::uint32_t index = uh.getValue() - 1;
        return index < 2 ? reinterpret_cast<objectbase::IObject*>(&m_slots[index]) : nullptr;
    }
    handle::UH getObjectUH(const objectbase::IObject& object) override { return handle::UH(indexOf(object) + 1); }
    GUID getObjectGUID(const objectbase::IObject& object) override { return guidOf(int(indexOf(object))); }
    /// Each object holds this same manager, so context chains of any depth can resolve.
    IStreamObjectManager* getOwnedObjectManager(const objectbase::IObject&) override { return this; }

private:
    static GUID guidOf(int i) { return GUID::fromRawWords(1 + 2 * i, 2 + 2 * i, 0x00770000u, 0x00003300u); }
    std::uint32_t indexOf(const objectbase::IObject& object) const
    {
        return static_cast<std::uint32_t>(reinterpret_cast<const int*>(&object) - m_slots);
    }
    int m_slots[2] = {};
};

using qz::fuzz::SilentLogger;

class Property : public IStreamHandleProperty
{
public:
    explicit Property(int code) : m_code(code) {}
    const char* getName() const override { return "Fuzzed"; }
    int getValueTypeCode() const override { return m_code; }
    void setUH(objectbase::IObject*, handle::UH value) override { m_single = value; }
    void setUHArray(objectbase::IObject*, const qz::container::Vector<handle::UH>& values) override { m_array = values; }
    void setSCH(objectbase::IObject*, const handle::StateContextHandle& value) override { m_sch = value; }
    void setSCHArray(objectbase::IObject*, const qz::container::Vector<handle::StateContextHandle>& values) override
    {
        m_schs = values;
    }
    void setGCH(objectbase::IObject*, const handle::GlobalContextHandle& value) override { m_gch = value; }
    void setGCHArray(objectbase::IObject*, const qz::container::Vector<handle::GlobalContextHandle>& values) override
    {
        m_gchs = values;
    }

private:
    int m_code;
    handle::UH m_single;
    qz::container::Vector<handle::UH> m_array;
    handle::StateContextHandle m_sch;
    qz::container::Vector<handle::StateContextHandle> m_schs;
    handle::GlobalContextHandle m_gch;
    qz::container::Vector<handle::GlobalContextHandle> m_gchs;
};

struct Target
{
    void onTexts(const qz::string::TemporaryHeapString& a, const qz::string::TemporaryHeapString& b,
                 const objectbase::FunctionInfo&)
    {
        total += a.getLength() + b.getLength();
    }
    void onMixed(const qz::string::DynamicString& name, handle::UH uh, qz::time::Time, const objectbase::FunctionInfo&)
    {
        total += std::uint32_t(name.getLength()) + uh.getValue();
    }
    std::uint32_t total = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    static Objects objects;
    static SilentLogger logger;
    static const qz::util::SerializableFunction3<ObjectInputStream, ObjectOutputStream, Target,
                                                 const qz::string::TemporaryHeapString&,
                                                 const qz::string::TemporaryHeapString&, const objectbase::FunctionInfo&>
        texts(&Target::onTexts);
    static const qz::util::SerializableFunctionN<ObjectInputStream, ObjectOutputStream, Target,
                                                 const qz::string::DynamicString&, handle::UH, qz::time::Time,
                                                 const objectbase::FunctionInfo&>
        mixed(&Target::onMixed);

    ObjectInputStream in(NAMING_BY_NAME, &objects, data, static_cast<std::uint32_t>(size));
    in.setLogger(&logger);
    Property single(IStreamHandleProperty::TYPE_UH);
    Property array(IStreamHandleProperty::TYPE_UH_ARRAY);
    Property sch(IStreamHandleProperty::TYPE_SCH);
    Property schArray(IStreamHandleProperty::TYPE_SCH_ARRAY);
    Property gch(IStreamHandleProperty::TYPE_GCH);
    Property gchArray(IStreamHandleProperty::TYPE_GCH_ARRAY);
    Target target;
    ObjectOutputStream copy(NAMING_BY_NAME, &objects);
    copy.setLogger(&logger);
    objectbase::FunctionInfo info;
    info.stream = &in;

    for (int step = 0; step < 256 && in.getBytesLeft() > 0; ++step)
    {
        qz::string::DynamicString text;
        handle::UH uh;
        GUID guid;
        qz::container::Vector<handle::UH> handles;
        handle::StateContextHandle state;
        handle::GlobalContextHandle global;
        qz::container::Vector<handle::StateContextHandle> states;
        qz::container::Vector<handle::GlobalContextHandle> globals;
        std::uint32_t length = 0;
        switch (in.read8() % 22)
        {
        case 0: in.read32(); break;
        case 1: in.read64(); break;
        case 2: in.readString(text); copy.writeString(text); break;
        case 3: in.readCString(length); break;
        case 4: in.readTinySize(); break;
        case 5: in.readGUID(guid); copy.writeGUID(guid); break;
        case 6: in.readUH(uh, in.read8() & 1); copy.writeUH(uh); break;
        case 7: in.readUHArray(handles); copy.writeUHArray(handles); break;
        case 8: in.readUHDeferred(single, nullptr, uh); break;
        case 9: in.readUHArrayDeferred(array, nullptr, handles); break;
        case 10: in.skip(in.read8()); break;
        case 11: texts.call(&target, in); break;
        case 12:
            in.setFunctionInfo(&info);
            mixed.call(&target, in);
            in.setFunctionInfo(nullptr);
            break;
        case 13: mixed.copyArguments(in, copy); break;
        case 14: in.readSCH(state); copy.writeSCH(state); break;
        case 15: in.readGCH(global); copy.writeGCH(global); break;
        case 16: in.readSCHArray(states); copy.writeSCHArray(states); break;
        case 17: in.readGCHArray(globals); copy.writeGCHArray(globals); break;
        case 18: in.readSCHDeferred(sch, nullptr, state); break;
        case 19: in.readGCHDeferred(gch, nullptr, global); break;
        case 20: in.readSCHArrayDeferred(schArray, nullptr, states); break;
        case 21: in.readGCHArrayDeferred(gchArray, nullptr, globals); break;
        }
    }
    in.setRequireFullRead(size & 1);
    in.finishReading();
    copy.finalize();
    return 0;
}
