#include "qz/string/StringImplData.h"

#include "qz/lang/SingletonsHolder.h"
#include "qz/memory/FixedBlockPool.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/thread/Futex.h"

#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>

namespace qz::string {

namespace {

StringImplData* s_instance = nullptr;

// What a torn-down store leaves behind. Surviving handles still point into these records,
// so they stay allocated to the end of the process; keeping them reachable from here
// also tells leak checkers that they are held on purpose.
struct RetainedStorage
{
    RetainedStorage* next;
    memory::FixedBlockPool* pools[StringImplData::MAX_POOLED_LENGTH + 1];
    void* table;
};
RetainedStorage* s_retainedStorage = nullptr;

char* mutableChars(const char* chars)
{
    // Only the static empty record is read-only, and it is permanent: nothing writes it.
    return const_cast<char*>(chars);
}

void setPermanentFlag(const char* chars)
{
    __atomic_store_n(reinterpret_cast<std::uint8_t*>(mutableChars(chars) + StringRecord::PERMANENT_OFFSET),
                     std::uint8_t{1}, __ATOMIC_RELEASE);
}

void setCount(const char* chars, std::int16_t count)
{
    std::memcpy(mutableChars(chars) + StringRecord::COUNT_OFFSET, &count, sizeof(count));
}

} // namespace

namespace detail {
// length 0, permanent 1, count 0, terminator
const char emptyStringRecord[6] = {0, 0, 1, 0, 0, 0};
} // namespace detail

namespace {

// The hash of stringHash as its callers know it (a sampled FNV-1).
inline std::uint32_t hashChars(const char* chars, int length)
{
    const int step = length / 10 + 1;
    const int limit = step < length ? length - step : length;
    std::uint32_t hash = 0x811C9DC5u;
    // Walked by pointer: the fewest instructions per sampled character. The last step
    // lands at most on chars + length.
    const char* const end = chars + limit;
    for (const char* p = chars; p < end; p += step)
    {
        // Sign extension is part of the hash: bytes of 0x80 and above flip the high bits.
        const std::uint32_t c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
        hash = (hash * 16777619u) ^ c;
    }
    return hash;
}

/// Folds a 128-bit product into 64 bits: every input bit reaches every output bit.
inline std::uint64_t mixWords(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

/// The table's own hash, over every character: names that differ only where the sampled
/// hash does not look ("Crate_0000" to "Crate_0999") spread over the whole table instead of
/// all sharing one hash. Whole words at a time, the last one overlapping those before it,
/// so a name of up to 16 characters takes one or two multiplications.
inline std::uint32_t tableHash(const char* chars, int length)
{
    using detail::loadHalfWord;
    using detail::loadWord;
    constexpr std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t step = 0xD6E8FEB86659FD93ull;
    std::uint64_t hash = seed ^ static_cast<std::uint64_t>(length);
    if (length >= 8)
    {
        for (int i = 0; i + 8 < length; i += 8)
            hash = mixWords(hash ^ loadWord(chars + i), step);
        hash = mixWords(hash ^ loadWord(chars + length - 8), seed);
    }
    else if (length >= 4)
    {
        const std::uint64_t word = static_cast<std::uint64_t>(loadHalfWord(chars)) << 32 |
                                   loadHalfWord(chars + length - 4);
        hash = mixWords(hash ^ word, seed);
    }
    else if (length > 0)
    {
        const auto byte = [chars](int i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(chars[i])); };
        hash = mixWords(hash ^ (byte(0) << 16 | byte(length >> 1) << 8 | byte(length - 1)), seed);
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

} // namespace

std::uint32_t stringHash(const char* chars, int length)
{
    return hashChars(chars, length);
}

void StringLock::lockContended()
{
    int spins = 0;
    do
    {
        // Wait on a plain read, so that waiters do not keep pulling the line away from
        // the holder, and only then try to take it.
        while (m_word.load(std::memory_order_relaxed) != 0)
        {
            if (spins < SPIN_COUNT)
            {
                ++spins;
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            else
            {
                // Nobody wakes a sleeper: the sleep is short and ends early when the word
                // has changed by the time the kernel looks.
                qz::sys::thread::futexWaitFor(reinterpret_cast<std::uint32_t*>(&m_word), 1, SLEEP_MICROSECONDS);
            }
        }
    } while (m_word.exchange(1, std::memory_order_acquire) != 0);
}

/// The table of live records: open addressing with linear probing over a power-of-two
/// array of slots, at most half full. A slot keeps the record's length and hash next to
/// its characters, so a probe only reads a record whose hash and length both match, and
/// removal shifts the following entries back instead of leaving markers, so look-ups
/// never wade through dead slots. The bucket is taken from the top bits of the table's
/// hash times a 64-bit odd constant.
class StringImplData::Table
{
public:
    explicit Table(std::size_t records)
    {
        std::size_t capacity = MIN_CAPACITY;
        while (capacity / 2 < records)
            capacity *= 2;
        allocate(capacity);
    }

    ~Table() { std::free(m_slots); }

    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    __attribute__((always_inline)) const char* find(const StringKey& key, std::uint32_t hash) const
    {
        const std::uint64_t tag = tagOf(key.length, hash);
        for (std::size_t i = home(hash);; i = (i + 1) & m_mask)
        {
            const Slot& slot = m_slots[i];
            if (slot.chars == nullptr)
                return nullptr;
            if (slot.tag == tag && sameBytes(slot.chars, key.chars, key.length))
                return slot.chars;
        }
    }

    /// Adds a key that is not in the table yet.
    void insert(const StringKey& key, std::uint32_t hash)
    {
        if ((m_size + 1) * 2 > m_mask + 1)
            grow();
        place(Slot{key.chars, tagOf(key.length, hash)});
        ++m_size;
    }

    /// Removes the entry whose characters are key's (the one live record of its text).
    void erase(const StringKey& key)
    {
        const std::uint32_t hash = tableHash(key.chars, key.length);
        const std::uint64_t tag = tagOf(key.length, hash);
        std::size_t hole = home(hash);
        for (;; hole = (hole + 1) & m_mask)
        {
            const Slot& slot = m_slots[hole];
            if (slot.chars == nullptr)
                return;
            if (slot.tag == tag && slot.chars == key.chars)
                break;
        }
        // Close the gap: each later entry of the run moves into the hole unless the hole
        // lies before its home bucket, where a look-up would never find it.
        for (std::size_t next = (hole + 1) & m_mask; m_slots[next].chars != nullptr; next = (next + 1) & m_mask)
        {
            const std::size_t nextHome = home(static_cast<std::uint32_t>(m_slots[next].tag));
            if (((next - nextHome) & m_mask) >= ((next - hole) & m_mask))
            {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = Slot{};
        --m_size;
    }

    std::size_t size() const { return m_size; }
    std::size_t bucketCount() const { return m_mask + 1; }

    template <typename Visit>
    void forEachRecord(Visit visit) const
    {
        for (std::size_t i = 0; i <= m_mask; ++i)
        {
            if (m_slots[i].chars != nullptr)
                visit(m_slots[i].chars);
        }
    }

private:
    static constexpr std::size_t MIN_CAPACITY = 16;

    struct Slot
    {
        const char* chars;
        /// The length in the high half, the hash in the low half.
        std::uint64_t tag;
    };

    static std::uint64_t tagOf(int length, std::uint32_t hash)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(length)) << 32 | hash;
    }

    std::size_t home(std::uint32_t hash) const
    {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    void allocate(std::size_t capacity)
    {
        // Zeroed memory is a table of empty slots; calloc leaves untouched pages unmapped.
        m_slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
        if (m_slots == nullptr)
            throw std::bad_alloc();
        m_mask = capacity - 1;
        m_shift = 64 - std::countr_zero(capacity);
    }

    void place(const Slot& entry)
    {
        std::size_t i = home(static_cast<std::uint32_t>(entry.tag));
        while (m_slots[i].chars != nullptr)
            i = (i + 1) & m_mask;
        m_slots[i] = entry;
    }

    void grow()
    {
        Slot* old = m_slots;
        const std::size_t oldCapacity = m_mask + 1;
        allocate(oldCapacity * 2);
        for (std::size_t i = 0; i < oldCapacity; ++i)
        {
            if (old[i].chars != nullptr)
                place(old[i]);
        }
        std::free(old);
    }

    Slot* m_slots = nullptr;
    std::size_t m_mask = 0;
    int m_shift = 64;
    std::size_t m_size = 0;
};

/// The permanent records, for look-ups without the lock. Permanent records never change
/// nor go away, so the index only ever grows: one writer (under the string lock) adds
/// entries, and any number of readers probe it at the same time. A slot's characters are
/// published after its tag, and a slot once filled never changes; a growing index copies
/// its entries into a new array and publishes that, keeping the old arrays to the end, as
/// readers may still be probing them. A reader that misses takes the locked way, where
/// the table has every record.
class StringImplData::PermanentIndex
{
public:
    PermanentIndex() { publish(makeArray(INITIAL_CAPACITY)); }

    ~PermanentIndex()
    {
        Array* array = m_array.load(std::memory_order_relaxed);
        while (array != nullptr)
        {
            Array* older = array->older;
            std::free(array);
            array = older;
        }
    }

    PermanentIndex(const PermanentIndex&) = delete;
    PermanentIndex& operator=(const PermanentIndex&) = delete;

    __attribute__((always_inline)) const char* find(const StringKey& key, std::uint32_t hash) const
    {
        const Array* array = m_array.load(std::memory_order_acquire);
        const std::uint64_t tag = tagOf(key.length, hash);
        for (std::size_t i = array->home(hash);; i = (i + 1) & array->mask)
        {
            const Slot& slot = array->slots[i];
            const char* chars = slot.chars.load(std::memory_order_acquire);
            if (chars == nullptr)
                return nullptr;
            if (slot.tag.load(std::memory_order_relaxed) == tag && sameBytes(chars, key.chars, key.length))
                return chars;
        }
    }

    /// Adds a record that has just become permanent; the string lock is held.
    void insert(const char* record, int length, std::uint32_t hash)
    {
        Array* array = m_array.load(std::memory_order_relaxed);
        if ((m_size + 1) * 2 > array->mask + 1)
        {
            Array* grown = makeArray((array->mask + 1) * 2);
            for (std::size_t i = 0; i <= array->mask; ++i)
            {
                const char* chars = array->slots[i].chars.load(std::memory_order_relaxed);
                if (chars != nullptr)
                    place(*grown, chars, array->slots[i].tag.load(std::memory_order_relaxed));
            }
            grown->older = array;
            publish(grown);
            array = grown;
        }
        place(*array, record, tagOf(length, hash));
        ++m_size;
    }

private:
    static constexpr std::size_t INITIAL_CAPACITY = 4096;

    struct Slot
    {
        std::atomic<const char*> chars;
        /// The length in the high half, the hash in the low half.
        std::atomic<std::uint64_t> tag;
    };

    struct Array
    {
        Array* older;
        std::size_t mask;
        int shift;
        Slot slots[1];

        std::size_t home(std::uint32_t hash) const
        {
            return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> shift);
        }
    };

    static std::uint64_t tagOf(int length, std::uint32_t hash)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(length)) << 32 | hash;
    }

    static Array* makeArray(std::size_t capacity)
    {
        // Zeroed memory is an array of empty slots (null pointers, zero tags).
        auto* array = static_cast<Array*>(std::calloc(1, sizeof(Array) + (capacity - 1) * sizeof(Slot)));
        if (array == nullptr)
            throw std::bad_alloc();
        array->mask = capacity - 1;
        array->shift = 64 - std::countr_zero(capacity);
        return array;
    }

    static void place(Array& array, const char* chars, std::uint64_t tag)
    {
        std::size_t i = array.home(static_cast<std::uint32_t>(tag));
        while (array.slots[i].chars.load(std::memory_order_relaxed) != nullptr)
            i = (i + 1) & array.mask;
        array.slots[i].tag.store(tag, std::memory_order_relaxed);
        array.slots[i].chars.store(chars, std::memory_order_release);
    }

    void publish(Array* array) { m_array.store(array, std::memory_order_release); }

    std::atomic<Array*> m_array{nullptr};
    std::size_t m_size = 0;
};

/// Enters the string lock for a scope and counts the entry.
class StringImplData::Locked
{
public:
    explicit Locked(StringImplData& data) : m_lock(*data.m_lock)
    {
        m_lock.lock();
        // Written only under the lock: a plain increment, no read-modify-write.
        data.m_lockAcquisitions.store(data.m_lockAcquisitions.load(std::memory_order_relaxed) + 1,
                                      std::memory_order_relaxed);
    }
    ~Locked() { m_lock.unlock(); }

    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    StringLock& m_lock;
};

namespace {

// Creating the store happens once; kept out of line, off the hot paths.
__attribute__((noinline, cold)) StringImplData* createInstance()
{
    return lang::getSingleton(s_instance);
}

// getInstance for this file, where its check inlines into the hot paths.
inline StringImplData* instance()
{
    StringImplData* data = s_instance;
    return data != nullptr ? data : createInstance();
}

} // namespace

StringImplData* StringImplData::getInstance()
{
    return instance();
}

StringImplData::StringImplData()
    : m_lock(new StringLock()), m_permanentIndex(new PermanentIndex()), m_emptyString(getEmptyChars())
{
}

StringImplData::~StringImplData()
{
    // Handles held by objects destroyed after this point must release without a store:
    // every live record becomes permanent, so releasing it touches nothing here.
    if (m_table != nullptr)
        m_table->forEachRecord(setPermanentFlag);
    delete m_lock;
    m_lock = nullptr;
    delete m_permanentIndex;
    m_permanentIndex = nullptr;
    m_largeStrings.clearAndFree();
    retainStorage();
}

void StringImplData::retainStorage()
{
    if (!m_poolsInitialised && m_table == nullptr)
        return;
    auto* retained = new RetainedStorage{s_retainedStorage, {}, m_table};
    for (int n = 0; n <= MAX_POOLED_LENGTH; ++n)
        retained->pools[n] = m_pools[n];
    s_retainedStorage = retained;
}

const char* StringImplData::getEmptyChars()
{
    return detail::emptyChars();
}

// --- Handle operations

void StringImplData::internChars(const char*& handle, const char* chars, std::size_t length, bool permanentFlag)
{
    if (length == 0)
    {
        handle = detail::emptyChars();
        return;
    }
    instance()->internNonEmpty(handle, chars, length, permanentFlag);
}

void StringImplData::assign(const char*& handle, const char* other)
{
    detail::assignHandle(handle, other);
}

void StringImplData::release(const char*& handle)
{
    detail::releaseHandle(handle);
}

void StringImplData::makePermanent(const char*& handle)
{
    if (StringRecord::isPermanent(handle))
        return;
    // Interning the same text with the permanent flag finds this record and sets its flag
    // without counting; the temporary then releases without the lock.
    const char* temporary = detail::emptyChars();
    internChars(temporary, handle, static_cast<std::size_t>(StringRecord::getLength(handle)), true);
    detail::releaseHandle(temporary);
}

void detail::internText(const char*& handle, const char* text)
{
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length == 0)
    {
        handle = detail::emptyChars();
        return;
    }
    instance()->internNonEmpty(handle, text, length, false);
}

void detail::releaseCounted(const char*& handle)
{
    instance()->releaseLocked(handle);
}

void detail::assignCounted(const char*& handle, const char* other)
{
    instance()->assignLocked(handle, other);
}

// --- Locked parts

// Inlined into each way in, so that interning an existing text is one function.
__attribute__((always_inline)) inline void StringImplData::internNonEmpty(const char*& handle, const char* chars,
                                                                          std::size_t length, bool permanentFlag)
{
    // The length field is signed 16-bit: a longer text keeps its first MAX_LENGTH characters.
    if (length > static_cast<std::size_t>(MAX_LENGTH))
        length = MAX_LENGTH;
    const int recordLength = static_cast<int>(length);
    // The hash depends only on the text: worked out before the lock, so the hold is short.
    const std::uint32_t hash = tableHash(chars, recordLength);
    // Permanent records never change nor go away: found without the lock.
    if (const char* found = m_permanentIndex->find(StringKey{chars, recordLength}, hash))
    {
        handle = found;
        return;
    }
    Locked locked(*this);
    if (!m_poolsInitialised)
        initPools();
    const char* record = findOrCreateRecord(chars, recordLength, hash, permanentFlag);
    handle = record;
    if (!StringRecord::isPermanent(record))
    {
        if (permanentFlag)
            makeRecordPermanent(record);
        else
            addCount(record);
    }
}

void StringImplData::makeRecordPermanent(const char* record)
{
    setPermanentFlag(record);
    const int length = StringRecord::getLength(record);
    m_permanentIndex->insert(record, length, tableHash(record, length));
}

void StringImplData::intern(const char*& handle, const char* chars, std::size_t length, bool permanentFlag)
{
    if (length == 0)
    {
        handle = detail::emptyChars();
        return;
    }
    internNonEmpty(handle, chars, length, permanentFlag);
}

inline void StringImplData::addCount(const char* record)
{
    const int count = StringRecord::getCount(record) + 1;
    setCount(record, static_cast<std::int16_t>(count));
    // Saturating here keeps the 16-bit count from overflowing and takes the hottest
    // records off the lock.
    if (count >= PERMANENT_COUNT)
        makeRecordPermanent(record);
}

inline void StringImplData::uncount(const char* record)
{
    // The flag was read before the lock; another thread may have made the record
    // permanent since, and a permanent record must never be uncounted or freed.
    if (StringRecord::isPermanent(record))
        return;
    const int count = StringRecord::getCount(record) - 1;
    setCount(record, static_cast<std::int16_t>(count));
    if (count == 0)
        destroyRecord(record);
}

inline void StringImplData::releaseLocked(const char*& handle)
{
    Locked locked(*this);
    uncount(handle);
    handle = detail::emptyChars();
}

inline void StringImplData::assignLocked(const char*& handle, const char* other)
{
    Locked locked(*this);
    // other is counted first: handle's record may be other's, and must not be freed
    // between the two steps.
    if (!StringRecord::isPermanent(other))
        addCount(other);
    uncount(handle);
    handle = other;
}

void StringImplData::releaseCounted(const char*& handle)
{
    releaseLocked(handle);
}

void StringImplData::assignCounted(const char*& handle, const char* other)
{
    assignLocked(handle, other);
}

// --- Table, pools and records (lock held)

// Once per store: kept out of line, off the look-up path.
__attribute__((noinline, cold)) void StringImplData::createTable()
{
    // Sized for the thousands of names interned at start-up, so that they do not grow it.
    m_table = new Table(INITIAL_TABLE_SIZE);
}

__attribute__((always_inline)) inline const char* StringImplData::findRecord(const StringKey& key, std::uint32_t hash)
{
    if (m_table == nullptr)
        createTable();
    return m_table->find(key, hash);
}

inline void StringImplData::insertRecord(const StringKey& key, std::uint32_t hash)
{
    if (m_table == nullptr)
        createTable();
    m_table->insert(key, hash);
}

inline void StringImplData::eraseRecord(const StringKey& key)
{
    if (m_table == nullptr)
        createTable();
    m_table->erase(key);
}

__attribute__((noinline, cold)) void StringImplData::initPools()
{
    if (m_poolsInitialised)
        return;
    // One pool per length with blocks of exactly length + 6 bytes (no rounding), about a
    // page of records per chunk; the first chunks take 2,193,380 bytes together.
    for (int n = 1; n <= MAX_POOLED_LENGTH; ++n)
    {
        m_pools[n] = new memory::FixedBlockPool(static_cast<std::uint32_t>(4096 / n),
                                                static_cast<std::uint32_t>(n + 6), 0, 1);
    }
    m_poolsInitialised = true;
}

inline char* StringImplData::fillRecord(char* block, const char* chars, int length, bool permanentFlag)
{
    const StringRecordHeader header{static_cast<std::int16_t>(length),
                                    static_cast<std::uint8_t>(permanentFlag ? 1 : 0), 0};
    std::memcpy(block, &header, sizeof(header));
    char* record = block + StringRecord::HEADER_SIZE;
    std::memcpy(record, chars, static_cast<std::size_t>(length));
    record[length] = '\0';
    return record;
}

inline char* StringImplData::allocateLargeRecord(const char* chars, int length, bool permanentFlag)
{
    char* record = fillRecord(new char[static_cast<std::size_t>(length) + 6], chars, length, permanentFlag);
    // The last empty slot of the list is reused; the list only grows when none is empty.
    std::uint32_t emptySlot = m_largeStrings.size();
    for (std::uint32_t i = 0; i < m_largeStrings.size(); ++i)
    {
        if (m_largeStrings[i] == nullptr)
            emptySlot = i;
    }
    if (emptySlot < m_largeStrings.size())
        m_largeStrings[emptySlot] = record;
    else
        m_largeStrings.pushBack(record);
    return record;
}

inline void StringImplData::freeLargeRecord(const char* record)
{
    for (std::uint32_t i = 0; i < m_largeStrings.size(); ++i)
    {
        if (m_largeStrings[i] == record)
        {
            delete[] (m_largeStrings[i] - StringRecord::HEADER_SIZE);
            m_largeStrings[i] = nullptr;
            return;
        }
    }
}

__attribute__((always_inline)) inline const char* StringImplData::findOrCreateRecord(const char* chars, int length,
                                                                                    std::uint32_t hash,
                                                                                    bool permanentFlag)
{
    if (const char* found = findRecord(StringKey{chars, length}, hash))
        return found;
    return createRecord(chars, length, hash, permanentFlag);
}

// New texts are the rare case once start-up is over: kept out of line, so the look-up of
// an existing text stays small enough to inline.
__attribute__((noinline)) const char* StringImplData::createRecord(const char* chars, int length, std::uint32_t hash,
                                                                   bool permanentFlag)
{
    const char* record;
    if (length > MAX_POOLED_LENGTH)
    {
        record = allocateLargeRecord(chars, length, permanentFlag);
    }
    else
    {
        record = fillRecord(static_cast<char*>(m_pools[length]->allocateBlock()), chars, length,
                            permanentFlag);
    }
    insertRecord(StringKey{record, length}, hash);
    if (permanentFlag)
        m_permanentIndex->insert(record, length, hash);
    return record;
}

inline void StringImplData::destroyRecord(const char* record)
{
    const int length = StringRecord::getLength(record);
    eraseRecord(StringKey{record, length});
    if (length <= MAX_POOLED_LENGTH)
        m_pools[length]->freeBlock(mutableChars(record) - StringRecord::HEADER_SIZE);
    else
        freeLargeRecord(record);
}

// --- Diagnostics

const memory::FixedBlockPool* StringImplData::getPool(int length) const
{
    if (length < 1 || length > MAX_POOLED_LENGTH)
        return nullptr;
    return m_pools[length];
}

bool StringImplData::containsRecord(const char* chars, int length)
{
    std::lock_guard<StringLock> lock(*m_lock);
    return m_table != nullptr && m_table->find(StringKey{chars, length}, tableHash(chars, length)) != nullptr;
}

std::size_t StringImplData::getTableSize()
{
    std::lock_guard<StringLock> lock(*m_lock);
    return m_table == nullptr ? 0 : m_table->size();
}

std::size_t StringImplData::getTableBucketCount()
{
    std::lock_guard<StringLock> lock(*m_lock);
    return m_table == nullptr ? 0 : m_table->bucketCount();
}

} // namespace qz::string
