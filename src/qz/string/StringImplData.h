#pragma once

#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qz::memory {
class FixedBlockPool;
}

namespace qz::string {

namespace detail {
inline std::uint64_t loadWord(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

inline std::uint32_t loadHalfWord(const char* p)
{
    std::uint32_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

/// Whether the 16 bytes at a and b are the same, without a branch between the halves.
inline bool same16(const char* a, const char* b)
{
    return ((loadWord(a) ^ loadWord(b)) | (loadWord(a + 8) ^ loadWord(b + 8))) == 0;
}
} // namespace detail

/// Whether the length bytes at a and b are the same. Whole words at a time, the last ones
/// overlapping those before them, so a name of up to 32 characters takes one or two
/// branches whatever its length: look-ups run through texts of every length, and
/// branches on the length are what a look-up mispredicts. Reads stay inside the bytes.
__attribute__((always_inline)) inline bool sameBytes(const char* a, const char* b, int length)
{
    using detail::loadHalfWord;
    using detail::loadWord;
    if (length >= 8)
    {
        if (length <= 16)
            return ((loadWord(a) ^ loadWord(b)) | (loadWord(a + length - 8) ^ loadWord(b + length - 8))) == 0;
        if (length <= 32)
            return ((loadWord(a) ^ loadWord(b)) | (loadWord(a + 8) ^ loadWord(b + 8)) |
                    (loadWord(a + length - 16) ^ loadWord(b + length - 16)) |
                    (loadWord(a + length - 8) ^ loadWord(b + length - 8))) == 0;
        for (int i = 0; i + 16 < length; i += 16)
        {
            if (!detail::same16(a + i, b + i))
                return false;
        }
        return detail::same16(a + length - 16, b + length - 16);
    }
    if (length >= 4)
        return ((loadHalfWord(a) ^ loadHalfWord(b)) |
                (loadHalfWord(a + length - 4) ^ loadHalfWord(b + length - 4))) == 0;
    for (int i = 0; i < length; ++i)
    {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

/// A text of the string table: its characters and length. Two keys are equal when they
/// have the same length and the same bytes.
struct StringKey
{
    const char* chars;
    int length;

    friend bool operator==(const StringKey& a, const StringKey& b)
    {
        return a.length == b.length && sameBytes(a.chars, b.chars, a.length);
    }
};

/// The string hash: FNV-1 over at most about ten sampled characters (every
/// (length / 10 + 1)-th one, the last step left out), each sign-extended from 8 bits.
/// Long texts therefore hash in constant time; key equality does the exact check. The
/// table itself hashes every character with a hash of its own.
std::uint32_t stringHash(const char* chars, int length);

/// The string lock. Nearly every hold is a table probe and a count, so entering is one
/// atomic exchange and leaving a plain store, far cheaper than a mutex. A waiter spins on
/// a plain read, pausing, for SPIN_COUNT rounds and then sleeps on the lock word for
/// SLEEP_MICROSECONDS at a time between looks, so that on a busy machine the waiters
/// leave the processors to the holder. Leaving never wakes anyone, so it stays a store.
/// Not re-entrant: nothing that runs under it takes it again. Aligned to its own cache
/// line so that writes to other data do not bounce it.
class alignas(64) StringLock
{
public:
    /// Rounds of spinning before a waiter starts to sleep.
    static constexpr int SPIN_COUNT = 200;
    /// How long a waiter sleeps between looks once it has spun.
    static constexpr int SLEEP_MICROSECONDS = 20;

    StringLock() = default;
    StringLock(const StringLock&) = delete;
    StringLock& operator=(const StringLock&) = delete;

    void lock()
    {
        if (m_word.exchange(1, std::memory_order_acquire) == 0)
            return;
        lockContended();
    }
    void unlock() { m_word.store(0, std::memory_order_release); }

private:
    void lockContended();

    std::atomic<std::uint32_t> m_word{0};
};

/// The process-wide store behind DynamicString: the table of interned records, the block
/// pools they live in, the list of large records and the one lock that guards them all.
///
/// Records of 1 to 510 characters are blocks of the pool of their length; longer ones are
/// heap blocks listed in the large-string list. Copying and releasing permanent records
/// never touches this object, so it may be gone by then (after exit teardown).
class StringImplData
{
public:
    /// Texts up to this length live in the pool of their length.
    static constexpr int MAX_POOLED_LENGTH = 510;
    /// The longest text a record can hold (its length field is signed 16-bit).
    static constexpr int MAX_LENGTH = 32767;
    /// A counted record becomes permanent when its count reaches this.
    static constexpr int PERMANENT_COUNT = 30000;
    /// The table is sized for this many records at creation, so start-up does not rehash.
    static constexpr std::size_t INITIAL_TABLE_SIZE = 13500;

    /// The singleton; created on the first call, which must happen while the program is
    /// still single-threaded (static initialisation does it). Destroyed at exit by the
    /// singletons holder.
    static StringImplData* getInstance();

    /// A separate store, for the singleton and for tests of teardown.
    StringImplData();
    /// Exit teardown: every record in the table becomes permanent, the lock and the
    /// large-string list are freed. Pools, table and records stay allocated, so handles
    /// that outlive the store still read valid characters and release without it.
    ~StringImplData();

    StringImplData(const StringImplData&) = delete;
    StringImplData& operator=(const StringImplData&) = delete;

    // --- Handle operations on the singleton. A handle is the character pointer of a
    // DynamicString and always points at a record (the shared empty one when empty).

    /// Points a handle that holds nothing yet at the interned record of (chars, length).
    /// The empty text takes no lock and does not create the store.
    static void internChars(const char*& handle, const char* chars, std::size_t length, bool permanentFlag);
    /// Makes handle hold other's record. Copying a permanent record takes no lock.
    static void assign(const char*& handle, const char* other);
    /// Drops handle's hold and points it at the shared empty record. A permanent record
    /// takes no lock.
    static void release(const char*& handle);
    /// Marks handle's record permanent.
    static void makePermanent(const char*& handle);
    /// The characters of the shared empty record.
    static const char* getEmptyChars();

    // --- The locked parts of the handle operations, on this store.

    /// internChars on this store (the empty text still takes no lock).
    void intern(const char*& handle, const char* chars, std::size_t length, bool permanentFlag);
    /// The locked part of release: uncounts handle's record, destroying it at 0.
    void releaseCounted(const char*& handle);
    /// The locked part of assign, for an other that is not permanent: counts other, then
    /// uncounts handle's record (so assigning a record to its own holder is harmless).
    void assignCounted(const char*& handle, const char* other);

    /// The one string lock.
    StringLock& getLock() { return *m_lock; }

    // --- Diagnostics. The table queries take the lock without counting it.

    /// How often an operation has entered the string lock.
    std::uint64_t getLockAcquisitions() const { return m_lockAcquisitions.load(std::memory_order_relaxed); }
    /// The pool of records of length characters (1 to 510); null before the first intern.
    const memory::FixedBlockPool* getPool(int length) const;
    /// Character pointers of the large records; an empty slot is null.
    const container::Vector<char*, 0, 1>& getLargeStrings() const { return m_largeStrings; }
    /// Whether a live record holds exactly (chars, length).
    bool containsRecord(const char* chars, int length);
    std::size_t getTableSize();
    std::size_t getTableBucketCount();

private:
    class Table;
    class PermanentIndex;
    class Locked;

    // DynamicString's ways in, which go straight to the internals below.
    friend void detail::internText(const char*& handle, const char* text);
    friend void detail::releaseCounted(const char*& handle);
    friend void detail::assignCounted(const char*& handle, const char* other);

    // Used only inside the library's own source. Hidden, so that calls between them are
    // direct and can be inlined rather than going through the symbol table.
#define QZ_STRING_INTERNAL __attribute__((visibility("hidden")))
    QZ_STRING_INTERNAL void internNonEmpty(const char*& handle, const char* chars, std::size_t length,
                                           bool permanentFlag);
    QZ_STRING_INTERNAL const char* findRecord(const StringKey& key, std::uint32_t hash);
    QZ_STRING_INTERNAL void insertRecord(const StringKey& key, std::uint32_t hash);
    QZ_STRING_INTERNAL void eraseRecord(const StringKey& key);
    QZ_STRING_INTERNAL void createTable();
    QZ_STRING_INTERNAL void initPools();
    QZ_STRING_INTERNAL static char* fillRecord(char* block, const char* chars, int length, bool permanentFlag);
    QZ_STRING_INTERNAL char* allocateLargeRecord(const char* chars, int length, bool permanentFlag);
    QZ_STRING_INTERNAL void freeLargeRecord(const char* record);
    QZ_STRING_INTERNAL const char* findOrCreateRecord(const char* chars, int length, std::uint32_t hash,
                                                      bool permanentFlag);
    QZ_STRING_INTERNAL const char* createRecord(const char* chars, int length, std::uint32_t hash,
                                                bool permanentFlag);
    QZ_STRING_INTERNAL void destroyRecord(const char* record);
    QZ_STRING_INTERNAL void releaseLocked(const char*& handle);
    QZ_STRING_INTERNAL void assignLocked(const char*& handle, const char* other);
    QZ_STRING_INTERNAL void uncount(const char* record);
    QZ_STRING_INTERNAL void addCount(const char* record);
    /// Sets the record's permanent flag and lists it for look-ups without the lock.
    QZ_STRING_INTERNAL void makeRecordPermanent(const char* record);
    QZ_STRING_INTERNAL void retainStorage();
#undef QZ_STRING_INTERNAL

    bool m_poolsInitialised = false;
    memory::FixedBlockPool* m_pools[MAX_POOLED_LENGTH + 1] = {};
    container::Vector<char*, 0, 1> m_largeStrings;
    Table* m_table = nullptr;
    StringLock* m_lock = nullptr;
    PermanentIndex* m_permanentIndex = nullptr;
    const char* m_emptyString;
    /// Only written under the lock; atomic because tests read it from outside.
    std::atomic<std::uint64_t> m_lockAcquisitions{0};
};

} // namespace qz::string
