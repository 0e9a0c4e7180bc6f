#include "qz/string/StringImplData.h"

#include "qz/lang/SingletonsHolder.h"
#include "qz/memory/FixedBlockPool.h"
#include "qz/string/DynamicString.h"
#include "qz/sys/thread/Mutex.h"

#include <boost/unordered_set.hpp>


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

std::uint32_t stringHash(const char* chars, int length)
{
    const int step = length / 10 + 1;
    const int limit = step < length ? length - step : length;
    std::uint32_t hash = 0x811C9DC5u;
    for (int position = 0; position < limit; position += step)
    {
        // Sign extension is part of the hash: bytes of 0x80 and above flip the high bits.
        const std::uint32_t c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(chars[position])));
        hash = (hash * 16777619u) ^ c;
    }
    return hash;
}

struct StringKeyHash
{
    std::size_t operator()(const StringKey& key) const { return stringHash(key.chars, key.length); }
};

class StringImplData::Table : public boost::unordered_set<StringKey, StringKeyHash>
{
};

/// Enters the string lock for a scope and counts the entry.
class StringImplData::Locked
{
public:
    explicit Locked(StringImplData& data) : m_lock(*data.m_lock)
    {
        m_lock.lock();
        // Only written under the lock; atomic because tests read it from outside.
        data.m_lockAcquisitions.store(data.m_lockAcquisitions.load(std::memory_order_relaxed) + 1,
                                      std::memory_order_relaxed);
    }
    ~Locked() { m_lock.unlock(); }

    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    sys::thread::Mutex& m_lock;
};

StringImplData* StringImplData::getInstance()
{
    return lang::getSingleton(s_instance);
}

StringImplData::StringImplData()
    : m_lock(new sys::thread::Mutex()), m_emptyString(getEmptyChars())
{
}

StringImplData::~StringImplData()
{
    // Handles held by objects destroyed after this point must release without a store:
    // every live record becomes permanent, so releasing it touches nothing here.
    if (m_table != nullptr)
    {
        for (const StringKey& key : *m_table)
            setPermanentFlag(key.chars);
    }
    delete m_lock;
    m_lock = nullptr;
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
    return detail::emptyStringRecord + StringRecord::HEADER_SIZE;
}

// --- Handle operations

void StringImplData::internChars(const char*& handle, const char* chars, std::size_t length, bool permanentFlag)
{
    if (length == 0)
    {
        handle = getEmptyChars();
        return;
    }
    getInstance()->intern(handle, chars, length, permanentFlag);
}

void StringImplData::assign(const char*& handle, const char* other)
{
    if (handle == other)
        return;
    if (StringRecord::isPermanent(other))
    {
        if (!StringRecord::isPermanent(handle))
            release(handle);
        handle = other;
        return;
    }
    getInstance()->assignCounted(handle, other);
}

void StringImplData::release(const char*& handle)
{
    if (StringRecord::isPermanent(handle))
    {
        handle = getEmptyChars();
        return;
    }
    getInstance()->releaseCounted(handle);
}

void StringImplData::makePermanent(const char*& handle)
{
    if (StringRecord::isPermanent(handle))
        return;
    // Interning the same text with the permanent flag finds this record and sets its flag
    // without counting; the temporary then releases without the lock.
    const char* temporary = getEmptyChars();
    internChars(temporary, handle, static_cast<std::size_t>(StringRecord::getLength(handle)), true);
    release(temporary);
}

// --- Locked parts

void StringImplData::intern(const char*& handle, const char* chars, std::size_t length, bool permanentFlag)
{
    // The length field is signed 16-bit: a longer text keeps its first MAX_LENGTH characters.
    if (length > static_cast<std::size_t>(MAX_LENGTH))
        length = MAX_LENGTH;
    if (length == 0)
    {
        handle = getEmptyChars();
        return;
    }
    Locked locked(*this);
    initPools();
    const char* record = findOrCreateRecord(chars, static_cast<int>(length), permanentFlag);
    handle = record;
    if (!StringRecord::isPermanent(record))
    {
        if (permanentFlag)
            setPermanentFlag(record);
        else
            addCount(record);
    }
}

void StringImplData::addCount(const char* record)
{
    const int count = StringRecord::getCount(record) + 1;
    setCount(record, static_cast<std::int16_t>(count));
    // Saturating here keeps the 16-bit count from overflowing and takes the hottest
    // records off the lock.
    if (count >= PERMANENT_COUNT)
        setPermanentFlag(record);
}

void StringImplData::releaseCounted(const char*& handle)
{
    Locked locked(*this);
    // The flag was read before the lock; another thread may have made the record
    // permanent since, and a permanent record must never be uncounted or freed.
    if (!StringRecord::isPermanent(handle))
    {
        const int count = StringRecord::getCount(handle) - 1;
        setCount(handle, static_cast<std::int16_t>(count));
        if (count == 0)
            destroyRecord(handle);
    }
    handle = getEmptyChars();
}

void StringImplData::assignCounted(const char*& handle, const char* other)
{
    Locked locked(*this);
    if (!StringRecord::isPermanent(handle))
    {
        const int count = StringRecord::getCount(handle) - 1;
        setCount(handle, static_cast<std::int16_t>(count));
        if (count == 0)
            destroyRecord(handle);
    }
    handle = other;
    if (!StringRecord::isPermanent(other))
        addCount(other);
}

// --- Table, pools and records (lock held)

void StringImplData::createTable()
{
    // Sized for the thousands of names interned at start-up, so that they do not
    // rehash. Boost rounds the request up to its next bucket count.
    m_table = new Table();
    m_table->max_load_factor(1.0f);
    m_table->rehash(INITIAL_TABLE_SIZE);
}

const char* StringImplData::findRecord(const StringKey& key)
{
    if (m_table == nullptr)
        createTable();
    const auto found = m_table->find(key);
    return found == m_table->end() ? nullptr : found->chars;
}

void StringImplData::insertRecord(const StringKey& key)
{
    if (m_table == nullptr)
        createTable();
    m_table->insert(key);
}

void StringImplData::eraseRecord(const StringKey& key)
{
    if (m_table == nullptr)
        createTable();
    m_table->erase(key);
}

void StringImplData::initPools()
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

char* StringImplData::fillRecord(char* block, const char* chars, int length, bool permanentFlag)
{
    const StringRecordHeader header{static_cast<std::int16_t>(length),
                                    static_cast<std::uint8_t>(permanentFlag ? 1 : 0), 0};
    std::memcpy(block, &header, sizeof(header));
    char* record = block + StringRecord::HEADER_SIZE;
    std::memcpy(record, chars, static_cast<std::size_t>(length));
    record[length] = '\0';
    return record;
}

char* StringImplData::allocateLargeRecord(const char* chars, int length, bool permanentFlag)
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

void StringImplData::freeLargeRecord(const char* record)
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

const char* StringImplData::findOrCreateRecord(const char* chars, int length, bool permanentFlag)
{
    const StringKey key{chars, length};
    if (const char* found = findRecord(key))
        return found;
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
    insertRecord(StringKey{record, length});
    return record;
}

void StringImplData::destroyRecord(const char* record)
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
    sys::thread::ScopedLock lock(*m_lock);
    return m_table != nullptr && m_table->find(StringKey{chars, length}) != m_table->end();
}

std::size_t StringImplData::getTableSize()
{
    sys::thread::ScopedLock lock(*m_lock);
    return m_table == nullptr ? 0 : m_table->size();
}

std::size_t StringImplData::getTableBucketCount()
{
    sys::thread::ScopedLock lock(*m_lock);
    return m_table == nullptr ? 0 : m_table->bucket_count();
}

} // namespace qz::string
