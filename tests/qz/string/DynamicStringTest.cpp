#include "qz/string/DynamicString.h"

#include "qz/lang/SingletonsHolder.h"
#include "qz/memory/FixedBlockPool.h"
#include "qz/string/StringImplData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using qz::string::DynamicString;
using qz::string::StringImplData;
using qz::string::StringRecord;
using qz::string::stringHash;

namespace {

StringImplData& store()
{
    return *StringImplData::getInstance();
}

std::uint64_t lockCount()
{
    return store().getLockAcquisitions();
}

int countOf(const DynamicString& s)
{
    return qz::string::StringRecord::getCount(s.getChars());
}

bool isInterned(const std::string& text)
{
    return store().containsRecord(text.data(), static_cast<int>(text.size()));
}

// The slot the large-record list will hand to the next large record: its last empty one.
std::uint32_t nextLargeSlot()
{
    const auto& slots = store().getLargeStrings();
    std::uint32_t slot = slots.size();
    for (std::uint32_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i] == nullptr)
            slot = i;
    }
    return slot;
}

// Permanent records last for the whole run: tests that make one use a fresh text each
// time, so that they can be repeated in one process.
std::string freshText(const char* base)
{
    static int run = 0;
    return std::string(base) + "#" + std::to_string(++run);
}

std::uint32_t largeSlotOf(const DynamicString& s)
{
    const auto& slots = store().getLargeStrings();
    for (std::uint32_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i] == s.getChars())
            return i;
    }
    return slots.size();
}

} // namespace

TEST(DynamicStringTest, HashIsFnv1OverSampledSignExtendedCharacters)
{
    const struct
    {
        std::string text;
        std::uint32_t hash;
    } cases[] = {
        {"", 0x811C9DC5u},            // no character hashed
        {"a", 0x050C5D7Eu},           // one FNV-1 step over 'a'
        {"ab", 0x050C5D7Eu},          // 2 to 10 characters: the last is left out
        {"ac", 0x050C5D7Eu},
        {"Health", 0x1D0C50C9u},
        {"\x80", 0xFAF3A29Fu},        // sign-extended: 0xFFFFFF80 is xored in
        {"abcdefghijk", 0x8C1544CEu}, // 11 characters: positions 0, 2, 4, 6, 8
        {"abcdefghijkl", 0x8C1544CEu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringHash(c.text.data(), static_cast<int>(c.text.size())), c.hash) << c.text;
}

TEST(DynamicStringTest, InterningTwiceSharesOneCountedRecord)
{
    DynamicString a("InterningTwice");
    DynamicString b(std::string_view("InterningTwice"));
    EXPECT_EQ(a.getChars(), b.getChars());
    EXPECT_TRUE(a == b);
    EXPECT_EQ(countOf(a), 2);
    EXPECT_FALSE(a.isPermanent());
    EXPECT_EQ(a.getLength(), 14);
    EXPECT_STREQ(a.getChars(), "InterningTwice");

    DynamicString c(a);
    EXPECT_EQ(countOf(a), 3);
    c = DynamicString("SomethingElse");
    EXPECT_EQ(countOf(a), 2);
}

TEST(DynamicStringTest, ReleasingTheLastHoldFreesTheBlockToThePoolOfItsLength)
{
    const std::string text = "ReleaseToPool-Length-31-0123456";
    ASSERT_EQ(text.size(), 31u);
    DynamicString first(text.c_str());
    const qz::memory::FixedBlockPool* pool = store().getPool(31);
    ASSERT_NE(pool, nullptr);
    const std::uint32_t live = pool->getLiveBlockCount();
    const char* chars = first.getChars();
    {
        DynamicString second(text.c_str());
        EXPECT_EQ(pool->getLiveBlockCount(), live);
    }
    EXPECT_TRUE(isInterned(text));
    first.release();
    EXPECT_EQ(first.getChars(), StringImplData::getEmptyChars());
    EXPECT_EQ(pool->getLiveBlockCount(), live - 1);
    EXPECT_FALSE(isInterned(text));

    // The freed block is the next one handed out for a text of that length.
    DynamicString other("ReleaseToPool-Length-31-6543210");
    EXPECT_EQ(other.getChars(), chars);
    EXPECT_EQ(pool->getLiveBlockCount(), live);
}

TEST(DynamicStringTest, TextsUpTo510CharactersArePooledLongerOnesListedAndTheirSlotsReused)
{
    const std::string pooled(510, 'p');
    const std::string large(511, 'L');
    const DynamicString poolsMade("pools are made by the first non-empty text");
    const std::uint32_t pooledLive = store().getPool(510)->getLiveBlockCount();
    const std::uint32_t largeCount = store().getLargeStrings().size();

    DynamicString inPool(pooled.c_str());
    EXPECT_EQ(store().getPool(510)->getLiveBlockCount(), pooledLive + 1);
    EXPECT_EQ(largeSlotOf(inPool), store().getLargeStrings().size());

    const std::uint32_t expectedSlot = nextLargeSlot();
    DynamicString listed(large.c_str());
    const std::uint32_t slot = largeSlotOf(listed);
    EXPECT_EQ(slot, expectedSlot);
    EXPECT_LE(store().getLargeStrings().size(), largeCount + 1);
    EXPECT_EQ(listed.getLength(), 511);
    EXPECT_EQ(listed.toStringView(), large);

    listed.release();
    EXPECT_EQ(store().getLargeStrings()[slot], nullptr);
    EXPECT_FALSE(isInterned(large));

    // The emptied slot is reused: it is the last empty one unless a later slot was
    // emptied before this test.
    const std::uint32_t reused = nextLargeSlot();
    EXPECT_GE(reused, slot);
    const std::uint32_t size = store().getLargeStrings().size();
    DynamicString next(std::string(600, 'N').c_str());
    EXPECT_EQ(largeSlotOf(next), reused);
    EXPECT_EQ(store().getLargeStrings().size(), size);
}

TEST(DynamicStringTest, TheEmptyTextNeverTakesTheLockNorTouchesTheTable)
{
    const std::uint64_t locks = lockCount();
    const std::size_t records = store().getTableSize();
    {
        DynamicString fromDefault;
        DynamicString fromText("");
        DynamicString fromNull(nullptr);
        DynamicString fromChars("abc", 0);
        DynamicString fromView{std::string_view()};
        DynamicString fromStatic = DynamicString::constructStatic("");
        DynamicString copy(fromText);
        copy = fromDefault;
        copy = "";
        copy.makePermanent();
        copy.release();
        for (const DynamicString* s : {&fromDefault, &fromText, &fromNull, &fromChars, &fromView, &fromStatic, &copy})
        {
            EXPECT_EQ(s->getChars(), StringImplData::getEmptyChars());
            EXPECT_TRUE(s->isEmpty());
            EXPECT_TRUE(s->isPermanent());
        }
    }
    EXPECT_EQ(lockCount(), locks);
    EXPECT_EQ(store().getTableSize(), records);
}

TEST(DynamicStringTest, IdentityIsByLengthAndBytesIncludingZeroBytes)
{
    const DynamicString a("ab\0cd", 5);
    const DynamicString b("ab\0ce", 5);
    const DynamicString shortA("ab\0cd", 3);
    const DynamicString plain("ab");
    const DynamicString plainAgain("ab\0zz", 2);

    EXPECT_NE(a, b);
    EXPECT_NE(a, shortA);
    EXPECT_NE(a, plain);
    EXPECT_EQ(plain, plainAgain);
    EXPECT_EQ(a.getLength(), 5);
    EXPECT_EQ(a.toStringView(), std::string_view("ab\0cd", 5));
    EXPECT_EQ(a.charAt(4), 'd');
    // Text comparisons stop at the first terminator.
    EXPECT_TRUE(a.equalsText("ab"));
    EXPECT_FALSE(a.lessThan(b));
    EXPECT_FALSE(b.lessThan(a));
}

TEST(DynamicStringTest, TextsLongerThan32767CharactersAreCutTo32767)
{
    std::string text(40000, 'x');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);
    const std::string prefix = text.substr(0, 32767);

    DynamicString cut(text.c_str());
    DynamicString exact(prefix.c_str());
    EXPECT_EQ(cut.getLength(), 32767);
    EXPECT_EQ(cut.getChars(), exact.getChars());
    EXPECT_EQ(cut.toStringView(), prefix);
    EXPECT_EQ(countOf(cut), 2);
    EXPECT_TRUE(isInterned(prefix));

    const std::uint32_t slot = largeSlotOf(cut);
    cut.release();
    exact.release();
    EXPECT_FALSE(isInterned(prefix));
    EXPECT_EQ(store().getLargeStrings()[slot], nullptr);
}

TEST(DynamicStringTest, ACountReaching30000MakesTheRecordPermanentAndLockFree)
{
    const std::string text = freshText("CountedUntilPermanent");
    DynamicString original(text.c_str());
    std::vector<DynamicString> copies;
    copies.reserve(30100);
    for (int i = 1; i < StringImplData::PERMANENT_COUNT - 1; ++i)
        copies.push_back(original);
    EXPECT_EQ(countOf(original), 29999);
    EXPECT_FALSE(original.isPermanent());
    copies.push_back(original);
    EXPECT_TRUE(original.isPermanent());
    EXPECT_EQ(countOf(original), 30000);

    const std::uint64_t locks = lockCount();
    for (int i = 0; i < 100; ++i)
        copies.push_back(original);
    DynamicString assigned;
    assigned = original;
    copies.clear();
    original.release();
    assigned.release();
    EXPECT_EQ(lockCount(), locks);
    EXPECT_EQ(countOf(DynamicString(text.c_str())), 30000) << "the count stays fixed";
    EXPECT_TRUE(isInterned(text)) << "a permanent record is never freed";
}

TEST(DynamicStringTest, AssigningAPermanentStringReleasesTheCountedRecordWithoutLockingTheCopy)
{
    const DynamicString name = DynamicString::constructStatic("StaticNameForAssign");
    EXPECT_TRUE(name.isPermanent());
    DynamicString holder("CountedBeforeAssign");
    const std::uint64_t locks = lockCount();
    holder = name;
    EXPECT_EQ(lockCount(), locks + 1) << "only the release of the counted record locks";
    EXPECT_EQ(holder.getChars(), name.getChars());
    EXPECT_FALSE(isInterned("CountedBeforeAssign"));

    DynamicString copy(name);
    DynamicString other;
    other = copy;
    EXPECT_EQ(lockCount(), locks + 1);
}

TEST(DynamicStringTest, MakePermanentKeepsTheRecordForTheRestOfTheRun)
{
    const std::string text = freshText("MadePermanentWithThreeHolds");
    DynamicString a(text.c_str());
    DynamicString b(a);
    DynamicString c(b);
    ASSERT_EQ(countOf(a), 3);
    b.makePermanent();
    EXPECT_TRUE(a.isPermanent());
    EXPECT_TRUE(c.isPermanent());
    const std::uint64_t locks = lockCount();
    a.release();
    b.release();
    c.release();
    EXPECT_EQ(lockCount(), locks);
    EXPECT_TRUE(isInterned(text));
    EXPECT_EQ(countOf(DynamicString(text.c_str())), 3);
}

TEST(DynamicStringTest, PermanentConstructorsAndPermanentChars)
{
    DynamicString counted("PermanentCopySource");
    const DynamicString permanentCopy = DynamicString::constructPermanentCopy(counted);
    EXPECT_EQ(permanentCopy, counted);
    EXPECT_TRUE(counted.isPermanent());

    const char* bare = nullptr;
    DynamicString::getPermanentChars(DynamicString("BarePermanentChars"), bare);
    EXPECT_STREQ(bare, "BarePermanentChars");
    EXPECT_EQ(DynamicString("BarePermanentChars").getChars(), bare);
    EXPECT_TRUE(DynamicString::constructPermanentChars("xy\0z", 4).isPermanent());

    DynamicString lateStatic("InitStaticOldValue");
    lateStatic.initStatic("InitStaticNewValue");
    EXPECT_TRUE(lateStatic.isPermanent());
    EXPECT_EQ(lateStatic, "InitStaticNewValue");
    EXPECT_FALSE(isInterned("InitStaticOldValue"));
}

TEST(DynamicStringTest, AssignTextAndMoveKeepCountsRight)
{
    DynamicString s("AssignTextSelf");
    s = s.getChars();
    EXPECT_EQ(countOf(s), 1);
    EXPECT_EQ(s, "AssignTextSelf");

    DynamicString moved(std::move(s));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(countOf(moved), 1);
    DynamicString target("MoveAssignTarget");
    target = std::move(moved);
    EXPECT_EQ(target, "AssignTextSelf");
    EXPECT_EQ(countOf(target), 1);
    EXPECT_FALSE(isInterned("MoveAssignTarget"));
}

TEST(DynamicStringTest, ComparisonsOrderByUnsignedBytes)
{
    const struct
    {
        const char* left;
        const char* right;
        bool less;
        bool equal;
    } cases[] = {
        {"abc", "abd", true, false}, {"abd", "abc", false, false}, {"ab", "abc", true, false},
        {"abc", "abc", false, true}, {"a", "\x80", true, false},   {"", "a", true, false},
    };
    for (const auto& c : cases)
    {
        const DynamicString left(c.left);
        const DynamicString right(c.right);
        EXPECT_EQ(left.lessThanText(c.right), c.less) << c.left << " " << c.right;
        EXPECT_EQ(left.greaterOrEqualText(c.right), !c.less) << c.left << " " << c.right;
        EXPECT_EQ(left.equalsText(c.right), c.equal) << c.left << " " << c.right;
        EXPECT_EQ(left < right, c.less) << c.left << " " << c.right;
        EXPECT_EQ(left >= right, !c.less) << c.left << " " << c.right;
        EXPECT_EQ(left == right, c.equal) << c.left << " " << c.right;
    }
}

TEST(DynamicStringTest, ConcurrentInterningAndReleasingKeepsCountsRight)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i)
        texts.push_back("ConcurrentText" + std::to_string(i));
    texts.push_back(std::string(700, 'C')); // a large record
    texts.push_back(std::string(700, 'D'));
    // Half the texts stay held by this thread; the others are created and destroyed
    // over and over by the workers.
    std::vector<DynamicString> held;
    for (std::size_t i = 0; i < texts.size(); i += 2)
        held.emplace_back(texts[i].c_str());

    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
    {
        workers.emplace_back([&texts, t] {
            DynamicString keep;
            for (int i = 0; i < 5000; ++i)
            {
                const std::string& text = texts[(i + t) % texts.size()];
                DynamicString a(text.c_str());
                DynamicString b(a);
                keep = b;
                DynamicString c(texts[(i * 3 + t) % texts.size()].c_str());
                c = a;
            }
        });
    }
    for (auto& worker : workers)
        worker.join();

    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        if (i % 2 == 0)
            EXPECT_EQ(countOf(held[i / 2]), 1) << texts[i];
        else
            EXPECT_FALSE(isInterned(texts[i])) << texts[i];
    }
    held.clear();
    for (const std::string& text : texts)
        EXPECT_FALSE(isInterned(text)) << text;
}

TEST(StringImplDataTest, PoolsAndTableAreCreatedAsSized)
{
    auto* data = new StringImplData();
    EXPECT_EQ(data->getPool(1), nullptr);
    const char* handle = StringImplData::getEmptyChars();
    data->intern(handle, "FirstOfAPrivateStore", 20, false);

    // Pre-sized so that start-up's thousands of names do not grow the table.
    EXPECT_GE(data->getTableBucketCount(), StringImplData::INITIAL_TABLE_SIZE);
    std::size_t firstChunks = 0;
    for (int n = 1; n <= StringImplData::MAX_POOLED_LENGTH; ++n)
    {
        const qz::memory::FixedBlockPool* pool = data->getPool(n);
        ASSERT_NE(pool, nullptr) << n;
        EXPECT_EQ(pool->getBlockSize(), static_cast<std::uint32_t>(n + 6)) << n;
        EXPECT_EQ(pool->getChunkCount(), 1u) << n;
        firstChunks += static_cast<std::size_t>(pool->getBlocksPerChunk()) * pool->getBlockSize();
    }
    EXPECT_EQ(firstChunks, 2193380u);
    data->releaseCounted(handle);
    EXPECT_EQ(data->getTableSize(), 0u);
    delete data;
}

TEST(StringImplDataTest, TableFindsEveryLiveRecordThroughGrowthAndRemovals)
{
    // More records than the pre-sized table holds, so it grows while in use; then half of
    // them go, in a scattered order, which moves the entries after each one removed.
    auto* data = new StringImplData();
    const int records = 20000;
    std::vector<std::string> texts;
    std::vector<const char*> handles(records, StringImplData::getEmptyChars());
    for (int i = 0; i < records; ++i)
        texts.push_back("GrowAndShrink/" + std::to_string(i * 7919 % 100003));
    for (int i = 0; i < records; ++i)
        data->intern(handles[i], texts[i].data(), texts[i].size(), false);
    const std::size_t grownBuckets = data->getTableBucketCount();
    EXPECT_GT(grownBuckets, 32768u);
    EXPECT_EQ(data->getTableSize(), static_cast<std::size_t>(records));

    std::vector<bool> released(records, false);
    for (int k = 0; k < records / 2; ++k)
    {
        const int i = static_cast<int>((static_cast<long long>(k) * 104729) % records);
        if (released[i])
            continue;
        data->releaseCounted(handles[i]);
        released[i] = true;
    }
    int live = 0;
    for (int i = 0; i < records; ++i)
    {
        const int length = static_cast<int>(texts[i].size());
        ASSERT_EQ(data->containsRecord(texts[i].data(), length), !released[i]) << texts[i];
        if (released[i])
            continue;
        ++live;
        // Interning again finds the same record, not a second one.
        const char* again = StringImplData::getEmptyChars();
        data->intern(again, texts[i].data(), texts[i].size(), false);
        ASSERT_EQ(again, handles[i]) << texts[i];
        data->releaseCounted(again);
    }
    EXPECT_EQ(data->getTableSize(), static_cast<std::size_t>(live));
    EXPECT_EQ(data->getTableBucketCount(), grownBuckets);
    delete data;
}

TEST(StringImplDataTest, TextsOfOneHashAreToldApartAndSurviveRemovalsAmongThem)
{
    // Two-character texts hash their first character only: "Q0" to "Qz" share one hash
    // and length, so they line up one after another in the table.
    auto* data = new StringImplData();
    std::vector<std::string> texts;
    for (char c = '0'; c <= 'z'; ++c)
        texts.push_back(std::string("Q") + c);
    ASSERT_EQ(stringHash(texts.front().data(), 2), stringHash(texts.back().data(), 2));
    std::vector<const char*> handles(texts.size(), StringImplData::getEmptyChars());
    for (std::size_t i = 0; i < texts.size(); ++i)
        data->intern(handles[i], texts[i].data(), 2, false);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_NE(handles[i], handles[j]);
    }
    for (std::size_t i = 1; i < texts.size(); i += 3)
        data->releaseCounted(handles[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ(data->containsRecord(texts[i].data(), 2), i % 3 != 1) << texts[i];
        const char* again = StringImplData::getEmptyChars();
        data->intern(again, texts[i].data(), 2, false);
        EXPECT_EQ(std::string(again), texts[i]);
        if (i % 3 != 1)
        {
            EXPECT_EQ(again, handles[i]) << texts[i];
        }
        data->releaseCounted(again);
    }
    delete data;
}

TEST(DynamicStringTest, RacesOnTheLastHoldNeverReadAFreedRecord)
{
    // Every thread interns, copies, assigns and drops the same few texts, none of them held
    // elsewhere, so records are created and freed all the time while other threads are
    // finding, counting and releasing them. The long texts are heap records: a hold on a
    // freed one is a use after free that the address sanitizer reports.
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i)
        texts.push_back("LastHoldRace" + std::to_string(i));
    texts.push_back(std::string(600, 'L') + "0");
    texts.push_back(std::string(600, 'L') + "1");
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
    {
        workers.emplace_back([&texts, &wrong, t] {
            DynamicString kept;
            for (int i = 0; i < 4000; ++i)
            {
                const std::string& text = texts[static_cast<std::size_t>(i * 7 + t) % texts.size()];
                const std::string& other = texts[static_cast<std::size_t>(i + t) % texts.size()];
                // Assigning a record to its own holder keeps it alive, also when that is
                // the only hold.
                const char* raw = StringImplData::getEmptyChars();
                store().intern(raw, other.data(), other.size(), false);
                store().assignCounted(raw, raw);
                if (std::string_view(raw) != other)
                    wrong.fetch_add(1);
                store().releaseCounted(raw);
                DynamicString a(text.c_str());
                DynamicString b(a);
                DynamicString c(other.c_str());
                b = c;
                c = a;
                if (i % 5 == t % 5)
                    kept = b;
                if (a.toStringView() != text || b.toStringView() != other || c.toStringView() != text ||
                    (!kept.isEmpty() && kept.getChars()[0] != 'L'))
                    wrong.fetch_add(1);
                a.release();
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
    for (const std::string& text : texts)
        EXPECT_FALSE(isInterned(text)) << text;
}

TEST(StringImplDataTest, TheStringLockExcludesEveryOtherHolder)
{
    // More threads than the lock's spinning is meant for, so waiters also yield.
    qz::string::StringLock lock;
    long long counter = 0;
    const int threads = 8;
    const int rounds = 20000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; ++i)
            {
                lock.lock();
                counter = counter + 1;
                lock.unlock();
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(counter, static_cast<long long>(threads) * rounds);
}

TEST(StringImplDataTest, HandlesReleaseHarmlesslyAfterTeardown)
{
    auto* data = new StringImplData();
    const char* small = StringImplData::getEmptyChars();
    const char* large = StringImplData::getEmptyChars();
    const std::string largeText(900, 'T');
    data->intern(small, "SurvivesTeardown", 16, false);
    data->intern(large, largeText.data(), largeText.size(), false);
    ASSERT_FALSE(qz::string::StringRecord::isPermanent(small));

    const std::uint64_t locks = lockCount();
    delete data;

    // Every record of the torn-down store is permanent and still readable, so releasing
    // goes nowhere near a store.
    EXPECT_TRUE(qz::string::StringRecord::isPermanent(small));
    EXPECT_TRUE(qz::string::StringRecord::isPermanent(large));
    EXPECT_STREQ(small, "SurvivesTeardown");
    EXPECT_EQ(std::string(large), largeText);
    StringImplData::release(small);
    StringImplData::release(large);
    EXPECT_EQ(small, StringImplData::getEmptyChars());
    EXPECT_EQ(large, StringImplData::getEmptyChars());
    EXPECT_EQ(lockCount(), locks);
}

TEST(StringImplDataDeathTest, TheProcessStoreGoesWithTheSingletonsAndSurvivingHandlesRelease)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto* survivor = new DynamicString("SurvivesTheSingletons");
            auto* holder = static_cast<qz::lang::SingletonsHolderImpl*>(qz::lang::SingletonsHolderImpl::getInstance());
            holder->destroyAll();
            const bool permanent = survivor->isPermanent();
            delete survivor;
            std::_Exit(permanent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StringImplDataTest, PermanentRecordsAreFoundWhileOthersBecomePermanent)
{
    // Look-ups of permanent records go without the lock while another thread makes new
    // records permanent, enough of them to grow the index of permanent records many times.
    auto* data = new StringImplData();
    std::vector<std::string> early;
    std::vector<const char*> earlyRecords;
    for (int i = 0; i < 64; ++i)
    {
        early.push_back("EarlyPermanent_" + std::to_string(i));
        const char* handle = StringImplData::getEmptyChars();
        data->intern(handle, early.back().c_str(), early.back().size(), true);
        earlyRecords.push_back(handle);
    }
    std::vector<std::string> late;
    for (int i = 0; i < 20000; ++i)
        late.push_back("LatePermanent_" + std::to_string(i));
    std::vector<const char*> lateRecords(late.size(), nullptr);

    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
    {
        readers.emplace_back([&] {
            while (!done.load(std::memory_order_acquire))
            {
                for (std::size_t i = 0; i < early.size(); ++i)
                {
                    const char* handle = StringImplData::getEmptyChars();
                    data->intern(handle, early[i].c_str(), early[i].size(), false);
                    if (handle != earlyRecords[i])
                        mismatches.fetch_add(1);
                }
            }
        });
    }
    for (std::size_t i = 0; i < late.size(); ++i)
    {
        const char* handle = StringImplData::getEmptyChars();
        data->intern(handle, late[i].c_str(), late[i].size(), true);
        lateRecords[i] = handle;
    }
    done.store(true, std::memory_order_release);
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(0, mismatches.load());
    for (std::size_t i = 0; i < late.size(); ++i)
    {
        const char* handle = StringImplData::getEmptyChars();
        data->intern(handle, late[i].c_str(), late[i].size(), false);
        EXPECT_EQ(handle, lateRecords[i]) << late[i];
        EXPECT_TRUE(StringRecord::isPermanent(handle));
    }
    delete data;
}
