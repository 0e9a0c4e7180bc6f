#pragma once

#include <cstdint>

namespace qz::platform::crash {

/// Report codes of the faults the guard catches; the crash report prints them.
constexpr std::uint32_t codeAccessViolation = 0xC0000005;   // SIGSEGV, SIGBUS
constexpr std::uint32_t codeStackOverflow = 0xC00000FD;     // SIGSEGV on the stack's guard page
constexpr std::uint32_t codeIntegerDivideByZero = 0xC0000094; // SIGFPE
constexpr std::uint32_t codeIllegalInstruction = 0xC000001D;  // SIGILL

/// Return addresses kept of one stack.
constexpr int maxStackFrames = 50;

/// What the fault handler records of one fault before the report runs.
struct FaultRecord
{
    std::uint32_t code = 0;
    int signalNumber = 0;
    /// The signal's si_code; zero or less when the signal was sent rather than raised by an instruction.
    int signalCode = 0;
    /// The faulting instruction.
    const void* address = nullptr;
    /// The data address the instruction touched (SIGSEGV, SIGBUS), else null.
    const void* dataAddress = nullptr;
    /// The faulting thread's stack, innermost (the faulting instruction) first.
    void* stack[maxStackFrames] = {};
    int stackCount = 0;
};

/// Runs on the report thread while the faulting thread waits.
using FaultCallback = void (*)(const FaultRecord& record);

/// Runs on the thread that raised SIGABRT, inside the signal handler.
using AbortCallback = void (*)();

} // namespace qz::platform::crash
