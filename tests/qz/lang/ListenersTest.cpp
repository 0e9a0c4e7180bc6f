#include "qz/lang/CallStackListener.h"
#include "qz/lang/IMemoryOperatorsListener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string trace;

struct CallRecorder : qz::lang::CallStackListener
{
    char tag;
    explicit CallRecorder(char t) : tag(t) {}
    void enterCall(const void* function, const void*) override
    {
        trace += tag;
        trace += *static_cast<const char*>(function);
    }
    void leaveCall() override { trace += '<'; }
};

struct MemoryRecorder : qz::lang::IMemoryOperatorsListener
{
    std::string seen;
    void onAllocate(void*, std::size_t size) override { seen += "a" + std::to_string(size); }
    void onFree(void*) override { seen += "f"; }
    void onReallocate(void*, void*, std::size_t size) override { seen += "r" + std::to_string(size); }
};

TEST(CallStackListenerTest, NotifiesInOrderAndSkipsRemovedEntries)
{
    trace.clear();
    CallRecorder a('a'), b('b');
    ASSERT_TRUE(qz::lang::addCallStackListener(&a));
    ASSERT_TRUE(qz::lang::addCallStackListener(&b));
    const char function = 'F';
    qz::lang::notifyEnterCall(&function, nullptr);
    qz::lang::notifyLeaveCall();
    EXPECT_EQ(trace, "aFbF<<");

    qz::lang::removeCallStackListener(&a);
    trace.clear();
    qz::lang::notifyEnterCall(&function, nullptr);
    EXPECT_EQ(trace, "bF");

    qz::lang::removeCallStackListener(&b);
    trace.clear();
    qz::lang::notifyLeaveCall();
    EXPECT_EQ(trace, "");
}

TEST(MemoryOperatorsListenerTest, RegisteredListenersHearHeapOperations)
{
    MemoryRecorder recorder;
    ASSERT_TRUE(qz::lang::addMemoryOperatorsListener(&recorder));
    qz::lang::notifyAllocate(nullptr, 16);
    qz::lang::notifyReallocate(nullptr, nullptr, 32);
    qz::lang::notifyFree(nullptr);
    qz::lang::removeMemoryOperatorsListener(&recorder);
    qz::lang::notifyFree(nullptr);
    EXPECT_EQ(recorder.seen, "a16r32f");
}

} // namespace
