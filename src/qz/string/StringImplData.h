#pragma once

#include "qz/container/Vector.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qz::memory {
class FixedBlockPool;
}
namespace qz::sys::thread {
class Mutex;
}

namespace qz::string {

/// A text of the string table: its characters and length. Two keys are equal when they
/// have the same length and the same bytes.
struct StringKey
{
    const char* chars;
    int length;

    friend bool operator==(const StringKey& a, const StringKey& b)
    {
        if (a.length != b.length)
            return false;
        // Four bytes at a time, then the last one to three: names are short, and this
        // beats a library call on the hot look-up path.
        int i = 0;
        for (; i + 4 <= a.length; i += 4)
        {
            std::uint32_t x;
            std::uint32_t y;
            std::memcpy(&x, a.chars + i, 4);
            std::memcpy(&y, b.chars + i, 4);
            if (x != y)
                return false;
        }
        for (; i < a.length; ++i)
        {
            if (a.chars[i] != b.chars[i])
                return false;
        }
        return true;
    }
};

/// The string table's hash: FNV-1 over at most about ten sampled characters (every
/// (length / 10 + 1)-th one, the last step left out), each sign-extended from 8 bits.
/// Long texts therefore hash in constant time; key equality does the exact check.
std::uint32_t stringHash(const char* chars, int length);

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
    /// The locked part of assign, for an other that is not permanent.
    void assignCounted(const char*& handle, const char* other);

    /// The one string lock.
    sys::thread::Mutex& getLock() { return *m_lock; }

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
    class Locked;

    const char* findRecord(const StringKey& key);
    void insertRecord(const StringKey& key);
    void eraseRecord(const StringKey& key);
    void createTable();
    void initPools();
    static char* fillRecord(char* block, const char* chars, int length, bool permanentFlag);
    char* allocateLargeRecord(const char* chars, int length, bool permanentFlag);
    void freeLargeRecord(const char* record);
    const char* findOrCreateRecord(const char* chars, int length, bool permanentFlag);
    void destroyRecord(const char* record);
    void addCount(const char* record);
    void retainStorage();

    bool m_poolsInitialised = false;
    memory::FixedBlockPool* m_pools[MAX_POOLED_LENGTH + 1] = {};
    container::Vector<char*, 0, 1> m_largeStrings;
    Table* m_table = nullptr;
    sys::thread::Mutex* m_lock = nullptr;
    const char* m_emptyString;
    std::atomic<std::uint64_t> m_lockAcquisitions{0};
};

} // namespace qz::string
