#include "qz/util/Signal.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using qz::lang::SharedPointer;
using qz::util::BindImplBase;
using qz::util::Signal;
using qz::util::Signal0;
using qz::util::Signal1;
using qz::util::Signal2;
using qz::util::SignalBase;
using qz::util::SignalN;

static_assert(std::is_base_of_v<Signal2<void, int, float>, Signal<void(int, float)>>);
static_assert(std::is_base_of_v<SignalN<void(int, float), 2>, Signal<void(int, float)>>);
static_assert(std::is_base_of_v<SignalBase, Signal0<bool>>);

namespace {

using Log = std::vector<std::string>;

/// A listener as the engine writes them: it keeps its connection handle and is connected
/// through a bound member function, so disconnecting it during its own call frees nothing
/// the call still uses.
struct Slot
{
    std::string name;
    Log* log = nullptr;
    SharedPointer<BindImplBase> handle;
    std::function<void()> action;

    void onEmit()
    {
        log->push_back(name);
        if (action) {
            action();
        }
    }
};

/// A signal and named slots; slots connected A, B, C are called C, B, A.
struct Harness
{
    std::unique_ptr<Signal0<void>> signal = std::make_unique<Signal0<void>>();
    std::map<std::string, Slot> slots;
    Log log;
    bool nested = false;

    Slot& slot(const std::string& name)
    {
        Slot& s = slots[name];
        s.name = name;
        s.log = &log;
        return s;
    }

    void connect(const std::string& name)
    {
        Slot& s = slot(name);
        s.handle = signal->connect(boost::bind(&Slot::onEmit, &s));
    }

    void connectOnce(const std::string& name)
    {
        if (!slot(name).handle) {
            connect(name);
        }
    }

    void disconnect(const std::string& name) { slot(name).handle.reset(); }

    /// Emits again from inside a call, once.
    void emitNested()
    {
        if (!nested) {
            nested = true;
            signal->emit();
            nested = false;
        }
    }

    Log emit()
    {
        log.clear();
        signal->emit();
        return log;
    }
};

struct ReentrantCase
{
    const char* behaviour;
    /// What a slot does when it is called, by slot name.
    std::map<std::string, std::function<void(Harness&)>> actions;
    Log firstEmit;
    Log secondEmit;
};

} // namespace

TEST(SignalTest, ReentrantCallsKeepEveryEmitOnItsBind)
{
    const auto nest = [](Harness& h) { h.emitNested(); };
    const std::vector<ReentrantCase> cases = {
        {"no action: newest connection first", {}, {"C", "B", "A"}, {"C", "B", "A"}},
        {"a bind connected during an emit is called first by the next one",
         {{"B", [](Harness& h) { h.connectOnce("D"); }}}, {"C", "B", "A"}, {"D", "C", "B", "A"}},
        {"a bind that disconnects itself lets the emit go on with the next",
         {{"B", [](Harness& h) { h.disconnect("B"); }}}, {"C", "B", "A"}, {"C", "A"}},
        {"a bind disconnected before its turn is not called", {{"B", [](Harness& h) { h.disconnect("A"); }}},
         {"C", "B"}, {"C", "B"}},
        {"disconnecting an earlier bind neither skips nor repeats one",
         {{"B", [](Harness& h) { h.disconnect("C"); }}}, {"C", "B", "A"}, {"B", "A"}},
        {"the newest bind disconnects itself and then the next one",
         {{"C",
           [](Harness& h) {
               h.disconnect("C");
               h.disconnect("B");
           }}},
         {"C", "A"}, {"A"}},
        {"removing every bind ends the emit", {{"B", [](Harness& h) { h.signal->removeAllBinds(); }}}, {"C", "B"},
         {}},
        {"removing every bind, then connecting one",
         {{"B",
           [](Harness& h) {
               h.signal->removeAllBinds();
               h.connectOnce("D");
           }}},
         {"C", "B"}, {"D"}},
        {"a nested emit runs in full inside the outer one", {{"B", nest}}, {"C", "B", "C", "B", "A", "A"},
         {"C", "B", "C", "B", "A", "A"}},
        {"a bind added by a nested emit is skipped by both emits",
         {{"B", nest},
          {"A",
           [](Harness& h) {
               if (h.nested) {
                   h.connectOnce("D");
               }
           }}},
         {"C", "B", "C", "B", "A", "A"}, {"D", "C", "B", "D", "C", "B", "A", "A"}},
        {"a nested emit removes the bind the outer emit is calling",
         {{"B", nest},
          {"A",
           [](Harness& h) {
               if (h.nested) {
                   h.disconnect("B");
               }
           }}},
         {"C", "B", "C", "B", "A", "A"}, {"C", "A"}},
    };

    for (const ReentrantCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Harness h;
        h.connect("A");
        h.connect("B");
        h.connect("C");
        for (const auto& entry : c.actions) {
            const auto& action = entry.second;
            h.slot(entry.first).action = [&h, &action] { action(h); };
        }
        EXPECT_EQ(h.emit(), c.firstEmit);
        EXPECT_EQ(h.emit(), c.secondEmit);

        std::uint32_t connected = 0;
        for (const auto& [name, slot] : h.slots) {
            connected += SignalBase::isConnected(slot.handle) ? 1u : 0u;
        }
        EXPECT_EQ(h.signal->getNumberOfBinds(), connected);
    }
}

TEST(SignalTest, ConnectionLivesAsLongAsItsHandle)
{
    Harness h;
    h.connect("A");
    h.connect("B");
    SharedPointer<BindImplBase> copy = h.slot("B").handle;
    EXPECT_TRUE(SignalBase::isConnected(copy));

    h.disconnect("B");
    EXPECT_EQ(h.emit(), (Log{"B", "A"}));  // the copy still holds the connection

    copy.reset();
    EXPECT_EQ(h.emit(), (Log{"A"}));
    EXPECT_EQ(h.signal->getNumberOfBinds(), 1u);

    h.disconnect("A");
    h.disconnect("A");  // disconnecting an empty handle does nothing
    EXPECT_EQ(h.emit(), Log{});
    EXPECT_EQ(h.signal->getNumberOfBinds(), 0u);
}

TEST(SignalTest, SignalDyingFirstLeavesHandlesEmpty)
{
    Harness h;
    h.connect("A");
    h.connect("B");
    h.signal.reset();
    EXPECT_NE(h.slot("A").handle.get(), nullptr);
    EXPECT_FALSE(SignalBase::isConnected(h.slot("A").handle));
    EXPECT_EQ(h.slot("A").handle->getSignal(), nullptr);
    // Releasing them now frees the binds without touching the dead signal.
    h.disconnect("A");
    h.disconnect("B");
}

TEST(SignalTest, SignalDestroyedByItsOwnCallableEndsTheEmit)
{
    Harness h;
    h.connect("A");
    h.connect("B");
    h.connect("C");
    h.slot("B").action = [&h] { h.signal.reset(); };
    h.signal->emit();
    EXPECT_EQ(h.log, (Log{"C", "B"}));
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_NE(h.slot(name).handle.get(), nullptr);
        EXPECT_FALSE(SignalBase::isConnected(h.slot(name).handle));
    }

    // The same inside a nested emit: both emits end.
    Harness n;
    n.connect("A");
    n.connect("B");
    n.slot("B").action = [&n] {
        if (n.nested) {
            n.signal.reset();
        } else {
            n.emitNested();
        }
    };
    n.signal->emit();
    EXPECT_EQ(n.log, (Log{"B", "B"}));
}

TEST(SignalTest, GrowingTheListDuringAnEmitCallsEveryOldBindOnce)
{
    Harness h;
    for (int i = 0; i < 20; ++i) {
        h.connect("old" + std::to_string(i));
    }
    // Called tenth; connects twenty more, reallocating the list twice.
    h.slot("old10").action = [&h] {
        for (int i = 0; i < 20; ++i) {
            h.connectOnce("new" + std::to_string(i));
        }
    };
    Log expected;
    for (int i = 19; i >= 0; --i) {
        expected.push_back("old" + std::to_string(i));
    }
    EXPECT_EQ(h.emit(), expected);

    Log second;
    for (int i = 19; i >= 0; --i) {
        second.push_back("new" + std::to_string(i));
    }
    second.insert(second.end(), expected.begin(), expected.end());
    EXPECT_EQ(h.emit(), second);
    EXPECT_EQ(h.signal->getNumberOfBinds(), 40u);
}

TEST(SignalTest, PassesArgumentsAndAcceptsBindsTakingFewer)
{
    Signal<void(int, const std::string&)> signal;
    Log log;
    auto full = signal.connect([&log](int n, const std::string& text) { log.push_back(text + std::to_string(n)); });
    Slot fewer;
    fewer.name = "fewer";
    fewer.log = &log;
    fewer.handle = signal.connect(boost::bind(&Slot::onEmit, &fewer));

    signal.emit(3, "x");
    EXPECT_EQ(log, (Log{"fewer", "x3"}));

    Signal1<int, int&> counter;  // the result of a callable is not used
    auto a = counter.connect([](int& n) { return ++n; });
    auto b = counter.connect([](int& n) { return n *= 10; });
    int value = 1;
    counter.emit(value);
    EXPECT_EQ(value, 11);
}

TEST(SignalTest, EmptyCallableRaisesTheBoundFunctionError)
{
    Signal0<void> signal;
    auto empty = signal.connect(Signal0<void>::Function());
    try {
        signal.emit();
        FAIL() << "no error raised";
    } catch (const boost::bad_function_call& error) {
        EXPECT_STREQ(error.what(), "call to empty boost::function");
    }
    EXPECT_EQ(signal.getEmitDepth(), 0u);
    empty.reset();

    // An error raised in a nested emit and caught by the outer callable leaves no stale
    // emit behind: the outer emit goes on, and later connections work.
    Harness h;
    h.connect("A");
    h.connect("B");
    SharedPointer<BindImplBase> broken;
    h.slot("B").action = [&h, &broken] {
        if (h.nested) {
            return;
        }
        broken = h.signal->connect(Signal0<void>::Function());
        try {
            h.emitNested();
        } catch (const boost::bad_function_call&) {
            h.nested = false;
        }
        EXPECT_EQ(h.signal->getEmitDepth(), 1u);
        broken.reset();
        h.connectOnce("D");
    };
    EXPECT_EQ(h.emit(), (Log{"B", "A"}));
    EXPECT_EQ(h.emit(), (Log{"D", "B", "A"}));
}

TEST(SignalTest, RemoveBindRefusesForeignOrUnlistedBinds)
{
    Signal0<void> first;
    Signal0<void> second;
    auto handle = first.connect([] {});
    EXPECT_FALSE(second.removeBind(handle.get()));
    EXPECT_EQ(first.getNumberOfBinds(), 1u);

    EXPECT_TRUE(first.removeBind(handle.get()));
    EXPECT_FALSE(first.removeBind(handle.get()));
    EXPECT_FALSE(SignalBase::isConnected(handle));
    EXPECT_EQ(first.getNumberOfBinds(), 0u);

    // A bind moved to another signal leaves the first one's list.
    first.addBind(handle.get());
    second.addBind(handle.get());
    EXPECT_EQ(first.getNumberOfBinds(), 0u);
    EXPECT_EQ(second.getNumberOfBinds(), 1u);
    handle.reset();
    EXPECT_EQ(second.getNumberOfBinds(), 0u);
}
