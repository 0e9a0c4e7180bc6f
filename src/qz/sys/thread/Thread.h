#pragma once

#include "qz/string/TemporaryHeapString.h"

#include <atomic>
#include <cstdint>

namespace qz::sys::thread {

class IThreadEntry;
class IThreadInterruptionHandler;

/// The engine's record of one thread: one per thread started by createThread and one for
/// the process's main thread, made when the registry is first used. A started thread's record
/// belongs to its creator, who frees it with destroyIfFinished (as a rule after join) or
/// joinAndDestroyThread; the entry belongs to the creator too and must outlive the thread.
class Thread
{
public:
    using DetachedFunction = void (*)(void* argument);

    /// Longest thread name the operating system keeps; longer names are cut for the
    /// system and kept whole in the record.
    static constexpr std::uint32_t maxSystemNameLength = 15;

    /// Starts a thread that runs entry->run(), named `name` (copied; may be null).
    /// Returns the thread's record, or null when the entry is null or the thread could not
    /// be started. The thread's id and system name are set when this returns.
    static Thread* createThread(IThreadEntry* entry, const char* name);
    /// Starts a thread that calls function(argument); nothing waits for it and it has no
    /// record. False when the thread could not be started.
    static bool startDetachedThread(DetachedFunction function, void* argument);
    /// The calling thread's record: the main record on the main thread, null on a thread
    /// started by other means.
    static Thread* currentThread();
    /// The calling thread's id (the system's id on a thread without a record).
    static std::uint32_t getCurrentThreadId();

    /// Sleeps; a negative value returns at once and 0 gives up the rest of the time slice.
    static void sleep(std::int32_t milliseconds);
    [[noreturn]] static void sleepForever();
    /// Sleeps until the time is over or the calling thread is alerted (see alert). When an
    /// alert ends the sleep, the thread's interruption handler is called with true.
    /// A negative value returns at once.
    static void sleepAlertable(std::int32_t milliseconds);
    /// sleepAlertable without a time limit: returns only when the thread is alerted.
    static void sleepAlertableForever();

    /// Frees the main thread's record and forgets every thread's slot: afterwards
    /// currentThread answers null on threads started before, and the next use sets the
    /// registry up again.
    static void stopRegistry();
    /// Records alive: started threads whose body has not returned, plus the main record.
    static std::int32_t getLiveRecordCount();

    /// On the thread this record describes: clears the running flag, lowers the count and
    /// ends the thread with the record's exit code. Elsewhere it does nothing.
    void exitCurrentThread();
    void setExitCode(std::int32_t code) { m_exitCode.store(code, std::memory_order_relaxed); }
    std::int32_t getExitCode() const { return m_exitCode.load(std::memory_order_relaxed); }

    /// Waits without time-out for the thread to end; nothing without a thread handle (the
    /// main record) or when called on the thread itself.
    void join();
    /// Waits at most `milliseconds` for the thread to end; true when it has ended.
    bool join(std::uint32_t milliseconds);

    /// When the thread's body has returned and the record has a thread handle, frees the
    /// record and returns its exit code; otherwise returns 0 and keeps the record (check
    /// isRunning first when an exit code of 0 must be told apart).
    std::int32_t destroyIfFinished();

    /// Records a requested priority (a Windows-style relative priority: -2 lowest, -1 below
    /// normal, 0 normal, 1 above normal, 2 highest). Linux does not let an unprivileged
    /// process raise a thread again, so the request is recorded and not applied.
    void setPriority(std::int32_t priority) { m_priority.store(priority, std::memory_order_relaxed); }
    std::int32_t getPriority() const { return m_priority.load(std::memory_order_relaxed); }

    /// True from creation until the thread's body has returned.
    bool isRunning() const { return m_running.load(std::memory_order_acquire); }
    /// The full name given at creation; null for the main record or a thread without one.
    const char* getName() const { return m_hasName ? m_name.getChars() : nullptr; }
    std::uint32_t getThreadId() const { return m_threadId; }
    IThreadEntry* getEntry() const { return m_entry; }
    /// False for the main record, which has no thread handle.
    bool hasHandle() const { return m_hasHandle; }

    /// Not owned; null unless set.
    void setInterruptionHandler(IThreadInterruptionHandler* handler)
    {
        m_interruptionHandler.store(handler, std::memory_order_release);
    }
    IThreadInterruptionHandler* getInterruptionHandler() const
    {
        return m_interruptionHandler.load(std::memory_order_acquire);
    }
    /// Ends the thread's current alertable sleep, or its next one when it is not in one.
    void alert();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

private:
    /// The lock, wake-up and handle of a record, kept out of this header.
    struct State;

    Thread(IThreadEntry* entry, const char* name, bool hasHandle);
    ~Thread();

    /// Sets the registry up when needed; returns its generation (never 0).
    static std::uint32_t setUpRegistry();
    static void raiseCount(std::uint32_t generation);
    static void lowerCount(std::uint32_t generation);
    static void* threadMain(void* record);
    /// Clears the running flag and lowers the count, once, on the thread itself.
    void finishBody();
    /// Waits for an alert or the deadline; true when an alert ended the wait.
    bool waitForAlert(std::int64_t milliseconds);

    std::atomic<bool> m_running{true};
    std::atomic<std::int32_t> m_exitCode{0};
    std::atomic<std::int32_t> m_priority{0};
    State* m_state;
    bool m_hasHandle;
    qz::string::TemporaryHeapString m_name;
    bool m_hasName;
    std::uint32_t m_threadId = 0;
    IThreadEntry* m_entry;
    std::atomic<IThreadInterruptionHandler*> m_interruptionHandler{nullptr};
    /// Registry generation the record was counted in.
    std::uint32_t m_generation = 0;
    bool m_bodyFinished = false;
};

/// join () then destroyIfFinished (): returns the exit code of a started thread and frees
/// its record; returns 0 and frees nothing for a record without a thread handle.
std::int32_t joinAndDestroyThread(Thread* thread);

} // namespace qz::sys::thread
