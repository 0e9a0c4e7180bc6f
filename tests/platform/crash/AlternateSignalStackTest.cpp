#include "platform/crash/AlternateSignalStack.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

namespace {

using qz::platform::crash::AlternateSignalStack;

stack_t currentStack()
{
    stack_t stack{};
    sigaltstack(nullptr, &stack);
    return stack;
}

TEST(AlternateSignalStackTest, AThreadGetsItsOwnStackForItsLifeAndKeepsALargeEnoughOne)
{
    std::thread([] {
        // A sanitizer's run time may have given the thread a stack: it gets it back at the end.
        const stack_t initial = currentStack();
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ASSERT_EQ(sigaltstack(&off, nullptr), 0);
        {
            const AlternateSignalStack ours;
            EXPECT_TRUE(ours.isActive());
            const stack_t made = currentStack();
            EXPECT_EQ(made.ss_flags & SS_DISABLE, 0);
            EXPECT_GE(made.ss_size, AlternateSignalStack::minimumSize);
            {
                // Nested: the stack in place is large enough and stays.
                const AlternateSignalStack inner;
                EXPECT_TRUE(inner.isActive());
                EXPECT_EQ(currentStack().ss_sp, made.ss_sp);
            }
            EXPECT_EQ(currentStack().ss_sp, made.ss_sp);
        }
        EXPECT_NE(currentStack().ss_flags & SS_DISABLE, 0) << "freed with the object";

        // A stack too small is replaced while the object lives, then put back.
        std::vector<char> small(8 * 1024);
        stack_t tiny{};
        tiny.ss_sp = small.data();
        tiny.ss_size = small.size();
        ASSERT_EQ(sigaltstack(&tiny, nullptr), 0);
        {
            const AlternateSignalStack ours;
            EXPECT_NE(currentStack().ss_sp, tiny.ss_sp);
        }
        EXPECT_EQ(currentStack().ss_sp, tiny.ss_sp);
        if ((initial.ss_flags & SS_DISABLE) != 0) {
            sigaltstack(&off, nullptr);
        } else {
            stack_t restored = initial;
            restored.ss_flags = 0;
            sigaltstack(&restored, nullptr);
        }
    }).join();
}

} // namespace
