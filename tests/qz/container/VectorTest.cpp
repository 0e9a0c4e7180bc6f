#include "qz/container/TinyVector.h"
#include "qz/container/Vector.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using qz::container::TinyVector;
using qz::container::Vector;

namespace {

template <typename C>
std::vector<int> contents(const C& c)
{
    return std::vector<int>(c.begin(), c.end());
}

template <typename C>
C makeFilled(std::initializer_list<int> values)
{
    C c;
    for (int v : values) {
        c.pushBack(v);
    }
    return c;
}

// Contracts the two arrays share.
template <typename C>
class ArrayContractTest : public ::testing::Test
{
};

using ArrayTypes = ::testing::Types<Vector<int, 0, 1>, TinyVector<int, 1, 0>, TinyVector<int, 0, 1>>;
TYPED_TEST_SUITE(ArrayContractTest, ArrayTypes);

TYPED_TEST(ArrayContractTest, EmptiedContainerHasNullPositionsButKeepsStorage)
{
    TypeParam c = makeFilled<TypeParam>({1, 2, 3});
    c.resize(0);
    EXPECT_NE(c.data(), nullptr);
    EXPECT_EQ(c.begin(), nullptr);
    EXPECT_EQ(c.end(), nullptr);
    EXPECT_EQ(c.find(1), nullptr);
}

TYPED_TEST(ArrayContractTest, EraseAnswersFollowingPositionAndNullWhenEmptied)
{
    TypeParam c = makeFilled<TypeParam>({1, 2, 3});
    int* next = c.erase(c.begin() + 1);
    EXPECT_EQ(*next, 3);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 3}));
    int* afterLast = c.erase(c.begin() + 1);
    EXPECT_EQ(afterLast, c.end());

    EXPECT_EQ(c.erase(c.begin()), nullptr);
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(c.begin(), nullptr);
}

TYPED_TEST(ArrayContractTest, EraseRangeAndRemoveAndFind)
{
    TypeParam c = makeFilled<TypeParam>({1, 2, 3, 4, 2});
    EXPECT_EQ(*c.eraseRange(c.begin() + 1, c.begin() + 3), 4);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 4, 2}));
    EXPECT_TRUE(c.remove(4));
    EXPECT_FALSE(c.remove(7));
    EXPECT_EQ(c.find(2), c.begin() + 1);
    EXPECT_EQ(c.find(9), c.end());
    EXPECT_EQ(c.eraseRange(c.begin(), c.end()), nullptr);
}

TYPED_TEST(ArrayContractTest, CopyAssignmentRightSizesTheBlockOnlyWhenCapacityDiffers)
{
    const TypeParam source = makeFilled<TypeParam>({1, 2, 3});

    TypeParam big;
    big.reserve(8);
    big.pushBack(9);
    big = source;
    EXPECT_EQ(big.capacity(), 3u);
    EXPECT_EQ(contents(big), (std::vector<int>{1, 2, 3}));

    TypeParam exact;
    exact.reserve(3);
    const int* block = exact.data();
    exact = source;
    EXPECT_EQ(exact.data(), block);
    EXPECT_EQ(exact.capacity(), 3u);

    TypeParam copy(source);
    EXPECT_EQ(copy.capacity(), 3u);
    EXPECT_EQ(contents(copy), contents(source));

    copy = copy;
    EXPECT_EQ(contents(copy), contents(source));

    TypeParam empty;
    copy = empty;
    EXPECT_EQ(copy.data(), nullptr);
    EXPECT_EQ(copy.capacity(), 0u);
}

TYPED_TEST(ArrayContractTest, ResizeReservesExactlyAndFills)
{
    TypeParam c = makeFilled<TypeParam>({1});
    c.resize(5, 7);
    EXPECT_EQ(c.capacity(), 5u);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 7, 7, 7, 7}));
    c.resize(2, 0);
    EXPECT_EQ(c.capacity(), 5u);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 7}));
}

TYPED_TEST(ArrayContractTest, ShrinkToFitAndClearAndFree)
{
    TypeParam c = makeFilled<TypeParam>({1, 2, 3});
    c.reserve(10);
    c.shrinkToFit();
    EXPECT_EQ(c.capacity(), 3u);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 2, 3}));

    c.resize(0);
    c.shrinkToFit();
    EXPECT_EQ(c.data(), nullptr);
    EXPECT_EQ(c.capacity(), 0u);

    c = makeFilled<TypeParam>({4, 5});
    c.clearAndFree();
    EXPECT_EQ(c.data(), nullptr);
    EXPECT_EQ(c.capacity(), 0u);
    EXPECT_EQ(c.size(), 0u);
}

TYPED_TEST(ArrayContractTest, ReserveNeverShrinks)
{
    TypeParam c;
    c.reserve(6);
    EXPECT_EQ(c.capacity(), 6u);
    c.reserve(2);
    EXPECT_EQ(c.capacity(), 6u);
}

TYPED_TEST(ArrayContractTest, InsertRangeInTheMiddleKeepsBothOrdersAndReservesExactly)
{
    TypeParam c = makeFilled<TypeParam>({1, 2, 3, 4});
    const int extra[] = {10, 11, 12};
    c.insertRange(c.begin() + 1, extra, extra + 3);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 10, 11, 12, 2, 3, 4}));
    EXPECT_EQ(c.capacity(), 7u);

    c.insertRange(c.begin() + 2, extra, extra);
    EXPECT_EQ(c.size(), 7u);
}

TYPED_TEST(ArrayContractTest, InsertRangeAtEndAppendsWithTheGrowthRule)
{
    TypeParam c = makeFilled<TypeParam>({1});
    const int extra[] = {2, 3};
    c.insertRange(c.end(), extra, extra + 2);
    EXPECT_EQ(contents(c), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.capacity(), 4u); // 1 -> 2 -> 4 both for doubling and for 1.5x + 1

    TypeParam empty;
    empty.insertRange(empty.end(), extra, extra + 2);
    EXPECT_EQ(contents(empty), (std::vector<int>{2, 3}));
}

TYPED_TEST(ArrayContractTest, InsertRangeFromOwnStorageCopiesBeforeMoving)
{
    TypeParam c = makeFilled<TypeParam>({1, 2, 3});
    c.insertRange(c.begin() + 1, c.begin(), c.end());
    EXPECT_EQ(contents(c), (std::vector<int>{1, 1, 2, 3, 2, 3}));

    TypeParam d = makeFilled<TypeParam>({1, 2});
    d.insertRange(d.end(), d.begin(), d.end());
    EXPECT_EQ(contents(d), (std::vector<int>{1, 2, 1, 2}));
}

TEST(VectorTest, PushBackDoublesCapacity)
{
    Vector<int> v;
    std::vector<unsigned> seen;
    for (int i = 0; i < 9; ++i) {
        v.pushBack(i);
        seen.push_back(v.capacity());
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
}

TEST(VectorTest, DefaultArgumentsNameTheCommonForm)
{
    static_assert(std::is_same_v<Vector<char*>, Vector<char*, 0, 1>>);
    Vector<char*> v;
    EXPECT_EQ(v.begin(), nullptr);
}

// Counts live objects so that every construction is matched by one destruction.
struct Tracked
{
    static int live;
    std::string text;
    Tracked(const char* t = "") : text(t) { ++live; }
    Tracked(const Tracked& o) : text(o.text) { ++live; }
    Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
    bool operator==(const Tracked& o) const { return text == o.text; }
};
int Tracked::live = 0;

std::vector<std::string> texts(const Vector<Tracked>& v)
{
    std::vector<std::string> out;
    for (const Tracked& t : v) {
        out.push_back(t.text);
    }
    return out;
}

TEST(VectorTest, NonTrivialElementsAreConstructedAndDestroyedExactlyOnce)
{
    Tracked::live = 0;
    {
        Vector<Tracked> v;
        for (const char* t : {"a", "b", "c", "d", "e"}) {
            v.pushBack(Tracked(t));
        }
        EXPECT_EQ(Tracked::live, 5);

        const Tracked middle[] = {"x", "y", "z", "w"};
        v.insertRange(v.begin() + 3, middle, middle + 4); // the gap reaches past the old end
        EXPECT_EQ(texts(v), (std::vector<std::string>{"a", "b", "c", "x", "y", "z", "w", "d", "e"}));
        EXPECT_EQ(Tracked::live, 9 + 4);

        v.erase(v.begin());
        v.resize(4);
        EXPECT_EQ(texts(v), (std::vector<std::string>{"b", "c", "x", "y"}));
        EXPECT_EQ(Tracked::live, 4 + 4);

        Vector<Tracked> copy(v);
        copy.resize(6, Tracked("f"));
        EXPECT_EQ(Tracked::live, 4 + 4 + 6);
        copy = v;
        EXPECT_EQ(Tracked::live, 4 + 4 + 4);
        copy.clear();
        EXPECT_EQ(Tracked::live, 4 + 4);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(VectorTest, PushBackOfOwnElementSurvivesReallocation)
{
    Vector<std::string> v;
    v.pushBack(std::string(40, 'q'));
    for (int i = 0; i < 6; ++i) {
        v.pushBack(v[0]);
        v.resize(v.size() + 1, v[0]);
    }
    for (const std::string& s : v) {
        EXPECT_EQ(s, std::string(40, 'q'));
    }
}

TEST(VectorTest, GrowthThatCannotBeAllocatedThrowsAndChangesNothing)
{
    Vector<std::uint64_t> v;
    v.pushBack(7);
    v.pushBack(8);
    const std::uint64_t* const block = v.data();
    // 2^31 slots of 8 bytes: past the largest block a container may take.
    EXPECT_THROW(v.reserve(Vector<std::uint64_t>::maxCapacity), std::bad_alloc);
    EXPECT_THROW(v.resize(2000000000u), std::bad_alloc);
    EXPECT_EQ(v.data(), block);
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v.capacity(), 2u);
    EXPECT_EQ(v[1], 8u);
    v.pushBack(9);
    EXPECT_EQ(v.size(), 3u);
}

TEST(BlockMemoryTest, AFailedMoveKeepsTheOldBlock)
{
    namespace util = qz::container::util;
    EXPECT_EQ(util::allocateBlock(util::maxBlockBytes + 1), nullptr);
    auto* block = static_cast<char*>(util::allocateBlock(16));
    ASSERT_NE(block, nullptr);
    block[0] = 'k';
    EXPECT_EQ(util::reallocateBlock(block, 16, util::maxBlockBytes + 1), nullptr);
    // Still the caller's, with its contents.
    EXPECT_EQ(block[0], 'k');
    util::freeBlock(block);
}

TEST(TinyVectorTest, GrowsByHalfPlusOne)
{
    TinyVector<int> v;
    std::vector<unsigned> seen;
    unsigned last = 0;
    for (int i = 0; i < 61; ++i) {
        v.pushBack(i);
        if (v.capacity() != last) {
            last = v.capacity();
            seen.push_back(last);
        }
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 4, 7, 11, 17, 26, 40, 61}));
}

TEST(TinyVectorTest, CostsTwoWordsPerList)
{
    EXPECT_EQ(sizeof(TinyVector<void*, 1, 0>), 2 * sizeof(void*));
}

TEST(TinyVectorTest, SizeWordHoldsCapacityHighAndSizeLow)
{
    TinyVector<void*, 1, 1> v;
    v.reserve(5);
    v.pushBack(nullptr);
    v.pushBack(nullptr);
    EXPECT_EQ(v.getSizeWord(), 5u * 65536u + 2u);
    v.clear();
    EXPECT_EQ(v.getSizeWord(), 5u * 65536u);
    v.resize(3);
    v.shrinkToFit();
    EXPECT_EQ(v.getSizeWord(), 3u * 65537u);
}

TEST(TinyVectorTest, LargeListJumpsToTheLimitAndRefusesMore)
{
    TinyVector<std::uint16_t> v;
    v.resize(43690, 1);
    EXPECT_EQ(v.capacity(), 43690u);
    EXPECT_TRUE(v.pushBack(2));
    EXPECT_EQ(v.capacity(), 65535u);
    EXPECT_EQ(v[43690], 2);
    EXPECT_EQ(v[43689], 1);

    v.resize(65535, 3);
    EXPECT_FALSE(v.pushBack(4));
    EXPECT_EQ(v.size(), 65535u);
    EXPECT_FALSE(v.resize(65536));
    const std::uint16_t one[] = {5};
    EXPECT_FALSE(v.insertRange(v.begin(), one, one + 1));
    EXPECT_EQ(v.size(), 65535u);
}

} // namespace
