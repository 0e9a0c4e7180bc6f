#include "qz/sys/thread/Thread.h"

#include "platform/crash/AlternateSignalStack.h"

#include "qz/sys/thread/IThreadEntry.h"
#include "qz/sys/thread/IThreadInterruptionHandler.h"
#include "qz/sys/thread/Mutex.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace qz::sys::thread {

struct Thread::State
{
    std::mutex lock;
    std::condition_variable changed;
    /// The started thread has its id and system name.
    bool started = false;
    /// The started thread has finished everything it does with its record.
    bool ended = false;
    /// An alert waits to end an alertable sleep.
    bool alertPending = false;
    pthread_t handle{};
};

namespace {

/// What the calling thread knows about itself: its record, valid while the registry's
/// generation is still the one it was stored in.
struct Slot
{
    std::uint32_t generation = 0;
    Thread* record = nullptr;
};

thread_local Slot t_slot;

struct Registry
{
    Mutex lock;
    /// Generation of the running registry; 0 while it is not set up.
    std::atomic<std::uint32_t> generation{0};
    std::uint32_t lastGeneration = 0;
    Thread* mainRecord = nullptr;
    std::int32_t liveCount = 0;
};

// Never destroyed: threads may still look at it while the process exits.
Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

std::uint32_t systemThreadId()
{
    return static_cast<std::uint32_t>(gettid());
}

/// The process's main thread: on Linux its thread id is the process id.
std::uint32_t mainThreadId()
{
    return static_cast<std::uint32_t>(getpid());
}

/// The first maxSystemNameLength bytes of the name, not cutting a UTF-8 sequence.
void setSystemThreadName(const char* name)
{
    char shortName[Thread::maxSystemNameLength + 1];
    std::size_t length = std::strlen(name);
    if (length > Thread::maxSystemNameLength)
    {
        length = Thread::maxSystemNameLength;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(shortName, name, length);
    shortName[length] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

} // namespace

Thread::Thread(IThreadEntry* entry, const char* name, bool hasHandle)
    : m_state(new State)
    , m_hasHandle(hasHandle)
    , m_name(name)
    , m_hasName(name != nullptr)
    , m_entry(entry)
{
}

Thread::~Thread()
{
    delete m_state;
}

std::uint32_t Thread::setUpRegistry()
{
    Registry& r = registry();
    std::uint32_t generation = r.generation.load(std::memory_order_acquire);
    if (generation != 0)
        return generation;

    ScopedLock lock(r.lock);
    generation = r.generation.load(std::memory_order_relaxed);
    if (generation != 0)
        return generation;

    generation = ++r.lastGeneration;
    if (generation == 0)
        generation = ++r.lastGeneration;
    // The main record describes the process's main thread whichever thread gets here first;
    // the main thread picks it up in currentThread.
    Thread* mainRecord = new Thread(nullptr, nullptr, false);
    mainRecord->m_threadId = mainThreadId();
    mainRecord->m_generation = generation;
    r.mainRecord = mainRecord;
    r.liveCount = 1;
    r.generation.store(generation, std::memory_order_release);
    return generation;
}

void Thread::stopRegistry()
{
    Registry& r = registry();
    ScopedLock lock(r.lock);
    if (r.generation.load(std::memory_order_relaxed) == 0)
        return;
    // Threads started before keep running; their records now count in no generation.
    r.generation.store(0, std::memory_order_release);
    r.liveCount = 0;
    delete r.mainRecord;
    r.mainRecord = nullptr;
}

std::int32_t Thread::getLiveRecordCount()
{
    Registry& r = registry();
    ScopedLock lock(r.lock);
    return r.liveCount;
}

void Thread::raiseCount(std::uint32_t generation)
{
    Registry& r = registry();
    ScopedLock lock(r.lock);
    if (r.generation.load(std::memory_order_relaxed) == generation)
        ++r.liveCount;
}

void Thread::lowerCount(std::uint32_t generation)
{
    Registry& r = registry();
    ScopedLock lock(r.lock);
    if (r.generation.load(std::memory_order_relaxed) == generation)
        --r.liveCount;
}

Thread* Thread::createThread(IThreadEntry* entry, const char* name)
{
    const std::uint32_t generation = setUpRegistry();
    if (entry == nullptr)
        return nullptr;

    Thread* record = new Thread(entry, name, true);
    record->m_generation = generation;
    raiseCount(generation);

    if (pthread_create(&record->m_state->handle, nullptr, &Thread::threadMain, record) != 0)
    {
        lowerCount(generation);
        delete record;
        return nullptr;
    }

    // Wait until the thread has its id and system name, so both are there for the caller.
    std::unique_lock<std::mutex> lock(record->m_state->lock);
    record->m_state->changed.wait(lock, [record] { return record->m_state->started; });
    return record;
}

void* Thread::threadMain(void* argument)
{
    Thread* self = static_cast<Thread*>(argument);
    // A fault on this thread, a stack overflow included, reaches the crash handler.
    const qz::platform::crash::AlternateSignalStack signalStack;
    t_slot = Slot{self->m_generation, self};
    self->m_threadId = systemThreadId();
    if (self->m_hasName)
        setSystemThreadName(self->m_name.getChars());
    {
        std::lock_guard<std::mutex> lock(self->m_state->lock);
        self->m_state->started = true;
        self->m_state->changed.notify_all();
    }

    // Runs when the body returns and also when exitCurrentThread ends the thread early.
    struct EndOfThread
    {
        Thread* record;
        ~EndOfThread()
        {
            record->finishBody();
            t_slot = Slot{};
            std::lock_guard<std::mutex> lock(record->m_state->lock);
            record->m_state->ended = true;
            record->m_state->changed.notify_all();
        }
    } endOfThread{self};

    self->m_entry->run();
    return nullptr;
}

void Thread::finishBody()
{
    if (m_bodyFinished)
        return;
    m_bodyFinished = true;
    m_running.store(false, std::memory_order_release);
    lowerCount(m_generation);
}

bool Thread::startDetachedThread(DetachedFunction function, void* argument)
{
    if (function == nullptr)
        return false;

    struct Call
    {
        DetachedFunction function;
        void* argument;
    };
    Call* call = new Call{function, argument};
    auto start = [](void* data) -> void* {
        const qz::platform::crash::AlternateSignalStack signalStack;
        Call callCopy = *static_cast<Call*>(data);
        delete static_cast<Call*>(data);
        callCopy.function(callCopy.argument);
        return nullptr;
    };

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
    {
        delete call;
        return false;
    }
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t handle;
    const int result = pthread_create(&handle, &attributes, start, call);
    pthread_attr_destroy(&attributes);
    if (result != 0)
    {
        delete call;
        return false;
    }
    return true;
}

Thread* Thread::currentThread()
{
    const std::uint32_t generation = setUpRegistry();
    if (t_slot.generation == generation)
        return t_slot.record;
    if (systemThreadId() != mainThreadId())
        return nullptr;

    Registry& r = registry();
    ScopedLock lock(r.lock);
    if (r.generation.load(std::memory_order_relaxed) != generation)
        return nullptr;
    t_slot = Slot{generation, r.mainRecord};
    return r.mainRecord;
}

std::uint32_t Thread::getCurrentThreadId()
{
    Thread* current = currentThread();
    // A thread started by other means has no record; its system id is what the record would hold.
    return current != nullptr ? current->m_threadId : systemThreadId();
}

void Thread::sleep(std::int32_t milliseconds)
{
    setUpRegistry();
    if (milliseconds < 0)
        return;
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Thread::sleepForever()
{
    setUpRegistry();
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(24));
}

void Thread::sleepAlertable(std::int32_t milliseconds)
{
    setUpRegistry();
    if (milliseconds < 0)
        return;
    Thread* self = currentThread();
    if (self == nullptr)
    {
        // Nothing can alert a thread without a record.
        sleep(milliseconds);
        return;
    }
    if (self->waitForAlert(milliseconds))
    {
        if (IThreadInterruptionHandler* handler = self->getInterruptionHandler())
            handler->onInterrupted(true);
    }
}

void Thread::sleepAlertableForever()
{
    Thread* self = currentThread();
    if (self == nullptr)
        sleepForever();
    if (self->waitForAlert(-1))
    {
        if (IThreadInterruptionHandler* handler = self->getInterruptionHandler())
            handler->onInterrupted(true);
    }
}

bool Thread::waitForAlert(std::int64_t milliseconds)
{
    std::unique_lock<std::mutex> lock(m_state->lock);
    auto alerted = [this] { return m_state->alertPending; };
    if (milliseconds < 0)
        m_state->changed.wait(lock, alerted);
    else if (!m_state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), alerted) && milliseconds == 0)
        std::this_thread::yield();
    if (!m_state->alertPending)
        return false;
    m_state->alertPending = false;
    return true;
}

void Thread::alert()
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->alertPending = true;
    m_state->changed.notify_all();
}

void Thread::exitCurrentThread()
{
    if (t_slot.record != this)
        return;
    finishBody();
    // Unwinds the thread's stack (running the end-of-thread steps of a started thread)
    // and ends it; the exit code stays in the record.
    pthread_exit(nullptr);
}

void Thread::join()
{
    if (!m_hasHandle || t_slot.record == this)
        return;
    std::unique_lock<std::mutex> lock(m_state->lock);
    m_state->changed.wait(lock, [this] { return m_state->ended; });
}

bool Thread::join(std::uint32_t milliseconds)
{
    if (!m_hasHandle || t_slot.record == this)
        return false;
    std::unique_lock<std::mutex> lock(m_state->lock);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [this] { return m_state->ended; });
}

std::int32_t Thread::destroyIfFinished()
{
    // A thread cannot wait for its own end.
    if (!m_hasHandle || isRunning() || t_slot.record == this)
        return 0;
    const std::int32_t exitCode = getExitCode();
    // The body has returned; this only waits for the last steps of the thread's end.
    pthread_join(m_state->handle, nullptr);
    delete this;
    return exitCode;
}

std::int32_t joinAndDestroyThread(Thread* thread)
{
    if (thread == nullptr)
        return 0;
    thread->join();
    return thread->destroyIfFinished();
}

} // namespace qz::sys::thread
