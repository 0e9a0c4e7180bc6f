#include "qz/util/SerializableFunction.h"

#include "../engine/base/streambase/StreamTestDoubles.h"
#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/engine/base/streambase/ObjectInputStream.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/stream/InputStream.h"
#include "qz/stream/OutputStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qz::engine::base::GUID;
using qz::engine::base::handle::UH;
using qz::engine::base::objectbase::FunctionInfo;
using qz::engine::base::streambase::NAMING_BY_NAME;
using qz::engine::base::streambase::ObjectInputStream;
using qz::engine::base::streambase::ObjectOutputStream;
using qz::engine::base::streambase::test::FakeObjectManager;
using qz::string::DynamicString;
using qz::string::TemporaryHeapString;
using qz::time::Time;
using qz::util::SerializableFunction0;
using qz::util::SerializableFunction1;
using qz::util::SerializableFunction2;
using qz::util::SerializableFunction3;
using qz::util::SerializableFunction5;
using qz::util::SerializableFunctionBase;

using In = ObjectInputStream;
using Out = ObjectOutputStream;
using Bytes = std::vector<std::uint8_t>;

enum class Hero : std::uint8_t
{
    None,
    First,
    Second,
};

} // namespace

template <>
struct qz::util::SerializableArgument<Hero> : qz::util::SerializableByteEnumArgument<Hero, 10>
{
};

namespace {

/// Records the calls it receives.
class Target
{
public:
    void onContext(const FunctionInfo& info)
    {
        calls.push_back("context");
        context = info;
    }
    void onBool(bool value, const FunctionInfo&) { calls.push_back(value ? "bool true" : "bool false"); }
    void onHero(Hero hero, const FunctionInfo&) { calls.push_back("hero " + std::to_string(int(hero))); }
    void onTexts(const TemporaryHeapString& a, const TemporaryHeapString& b, const FunctionInfo&)
    {
        calls.push_back(std::string("texts ") + a.getChars() + "," + b.getChars());
    }
    void onTwoNumbers(unsigned int a, unsigned int b, const FunctionInfo&)
    {
        calls.push_back("numbers " + std::to_string(a) + "," + std::to_string(b));
    }
    void onCharTime(char c, Time t, const FunctionInfo&)
    {
        calls.push_back(std::string("char time ") + c + "," + std::to_string(t.getSeconds()));
    }
    void onFour(unsigned int a, int b, int c, int d, const FunctionInfo&)
    {
        calls.push_back("four " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
                        std::to_string(d));
    }
    void onName(const DynamicString& name, const FunctionInfo&) { calls.push_back(std::string("name ") + name.getChars()); }
    void onHandle(UH handle, const FunctionInfo&) { calls.push_back("handle " + std::to_string(handle.getValue())); }
    void onSpot(unsigned int n, const qz::engine::base::handle::StateContextHandle& spot, const FunctionInfo&)
    {
        calls.push_back("spot " + std::to_string(n) + "," + std::to_string(spot.context.getValue()) + "," +
                        std::to_string(spot.object.getValue()));
    }
    void onState() { calls.push_back("state"); }

    std::vector<std::string> calls;
    FunctionInfo context{7, true, nullptr, 7};
};

/// The finished bytes of whatever `write` puts in an object stream.
template <class Write>
Bytes record(Write write, FakeObjectManager* manager = nullptr)
{
    Out out(NAMING_BY_NAME, manager);
    write(out);
    out.finalize();
    return Bytes(out.getData(), out.getData() + out.getSize());
}

bool callWith(const SerializableFunctionBase& function, Target& target, const Bytes& bytes,
              FakeObjectManager* manager = nullptr)
{
    In in(NAMING_BY_NAME, manager, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return function.call(&target, in);
}

TEST(SerializableFunctionTest, ArgumentsAreReadInDeclarationOrder)
{
    FakeObjectManager scene;
    const GUID objectGUID = GUID::fromRawWords(3, 4, 0x00770000u, 0x00003300u);
    scene.add(objectGUID, UH(0x00080006u));
    FakeObjectManager manager;
    const GUID guid = GUID::fromRawWords(1, 2, 0x00770000u, 0x00003300u);
    manager.add(guid, UH(0x00080005u), &scene);

    struct Case
    {
        std::unique_ptr<SerializableFunctionBase> function;
        Bytes bytes;
        const char* expected;
    };
    Case cases[] = {
        {std::make_unique<SerializableFunction2<In, Out, Target, bool, const FunctionInfo&>>(&Target::onBool), {7},
         "bool true"},
        {std::make_unique<SerializableFunction2<In, Out, Target, Hero, const FunctionInfo&>>(&Target::onHero), {2},
         "hero 2"},
        {std::make_unique<SerializableFunction2<In, Out, Target, Hero, const FunctionInfo&>>(&Target::onHero), {12},
         "hero 0"},
        {std::make_unique<SerializableFunction3<In, Out, Target, const TemporaryHeapString&, const TemporaryHeapString&,
                                                const FunctionInfo&>>(&Target::onTexts),
         {'a', 'b', 0, 'c', 0}, "texts ab,c"},
        {std::make_unique<SerializableFunction3<In, Out, Target, unsigned int, unsigned int, const FunctionInfo&>>(
             &Target::onTwoNumbers),
         {1, 0, 0, 0, 2, 0, 0, 0}, "numbers 1,2"},
        {std::make_unique<SerializableFunction3<In, Out, Target, char, Time, const FunctionInfo&>>(&Target::onCharTime),
         {'x', 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, "char time x,1.500000"},
        {std::make_unique<SerializableFunction5<In, Out, Target, unsigned int, int, int, int, const FunctionInfo&>>(
             &Target::onFour),
         {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 4, 0, 0, 0}, "four 1,-2,3,4"},
        {std::make_unique<SerializableFunction2<In, Out, Target, const DynamicString&, const FunctionInfo&>>(
             &Target::onName),
         record([](Out& out) { out.writeString(DynamicString("door")); }), "name door"},
        {std::make_unique<SerializableFunction2<In, Out, Target, UH, const FunctionInfo&>>(&Target::onHandle),
         record([&](Out& out) { out.writeGUID(guid); }), "handle 524293"},
        {std::make_unique<SerializableFunction3<In, Out, Target, unsigned int,
                                                const qz::engine::base::handle::StateContextHandle&,
                                                const FunctionInfo&>>(&Target::onSpot),
         record([&](Out& out) {
             out.write32(9);
             out.writeGUID(guid);
             out.writeGUID(objectGUID);
         }),
         "spot 9,524293,524294"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        Target target;
        EXPECT_TRUE(callWith(*c.function, target, c.bytes, &manager));
        EXPECT_EQ(target.calls, std::vector<std::string>{c.expected});
    }
}

TEST(SerializableFunctionTest, CallRunningPastTheEndIsNotMade)
{
    SerializableFunction3<In, Out, Target, unsigned int, unsigned int, const FunctionInfo&> twoNumbers(
        &Target::onTwoNumbers);
    SerializableFunction3<In, Out, Target, const TemporaryHeapString&, const TemporaryHeapString&, const FunctionInfo&>
        texts(&Target::onTexts);
    Target target;
    EXPECT_FALSE(callWith(twoNumbers, target, {1, 0, 0, 0}));
    EXPECT_FALSE(callWith(twoNumbers, target, {1, 0, 0, 0, 2, 0, 0}));
    EXPECT_FALSE(callWith(texts, target, {'a', 0, 'b'}));
    EXPECT_TRUE(target.calls.empty());
}

TEST(SerializableFunctionTest, CallReceivesTheStreamsContextOrTheDefault)
{
    SerializableFunction1<In, Out, Target, const FunctionInfo&> contextOnly(&Target::onContext);
    EXPECT_EQ(contextOnly.getArgumentCount(), 1u);

    Target target;
    const Bytes none;
    In plain(NAMING_BY_NAME, nullptr, none.data(), 0);
    EXPECT_TRUE(contextOnly.call(&target, plain));
    EXPECT_EQ(target.context.sender, -1);
    EXPECT_FALSE(target.context.flag);
    EXPECT_EQ(target.context.stream, nullptr);
    EXPECT_EQ(target.context.value, 0u);

    In carried(NAMING_BY_NAME, nullptr, none.data(), 0);
    FunctionInfo info{3, true, &carried, 42};
    carried.setFunctionInfo(&info);
    EXPECT_TRUE(contextOnly.call(&target, carried));
    EXPECT_EQ(target.context.sender, 3);
    EXPECT_TRUE(target.context.flag);
    EXPECT_EQ(target.context.stream, &carried);
    EXPECT_EQ(target.context.value, 42u);
}

TEST(SerializableFunctionTest, CopyArgumentsRewritesWhatItRead)
{
    SerializableFunction2<In, Out, Target, bool, const FunctionInfo&> boolCall(&Target::onBool);
    SerializableFunction3<In, Out, Target, const TemporaryHeapString&, const TemporaryHeapString&, const FunctionInfo&>
        texts(&Target::onTexts);
    SerializableFunction1<In, Out, Target, const FunctionInfo&> contextOnly(&Target::onContext);
    struct Case
    {
        const SerializableFunctionBase* function;
        Bytes from;
        Bytes copied;
    };
    const Case cases[] = {
        {&boolCall, {7}, {1}},
        {&texts, {'a', 0, 'b', 'c', 0}, {'a', 0, 'b', 'c', 0}},
        {&contextOnly, {9, 9}, {}},
    };
    for (const Case& c : cases)
    {
        In in(NAMING_BY_NAME, nullptr, c.from.data(), static_cast<std::uint32_t>(c.from.size()));
        Out out(NAMING_BY_NAME, nullptr);
        c.function->copyArguments(in, out);
        EXPECT_EQ(Bytes(out.getData(), out.getData() + out.getSize()), c.copied);
    }
}

TEST(SerializableFunctionTest, StateHandlerTakesNoArguments)
{
    using ByteIn = qz::stream::InputStream<qz::lang::LittleEndian>;
    using ByteOut = qz::stream::OutputStream<qz::lang::LittleEndian>;
    SerializableFunction0<ByteIn, ByteOut, Target> handler(&Target::onState);
    EXPECT_EQ(handler.getArgumentCount(), 0u);

    Target target;
    const std::uint8_t byte = 0;
    ByteIn fine(&byte, 1);
    EXPECT_TRUE(handler.call(&target, fine));
    ByteIn failed(&byte, 1);
    failed.read32();
    EXPECT_FALSE(handler.call(&target, failed));
    EXPECT_EQ(target.calls, std::vector<std::string>{"state"});

    // An object call handed a plain byte stream is refused rather than misread.
    SerializableFunction2<In, Out, Target, bool, const FunctionInfo&> boolCall(&Target::onBool);
    ByteIn plain(&byte, 1);
    EXPECT_FALSE(boolCall.call(&target, plain));
}

} // namespace
