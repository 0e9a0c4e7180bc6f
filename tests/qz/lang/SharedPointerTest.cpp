#include "qz/lang/SharedPointer.h"

#include <gtest/gtest.h>

#include <memory>

using qz::lang::SharedPointer;
using qz::lang::WeakReference;

namespace {

/// Counts its own destructions.
struct Tracked
{
    explicit Tracked(int& deaths) : deaths(deaths) {}
    ~Tracked() { ++deaths; }

    int& deaths;
    SharedPointer<Tracked> next;
};

/// A base without a virtual destructor: only the deleter made for the derived type runs
/// the derived destructor.
struct PlainBase
{
    int value = 7;
};

struct PlainDerived : PlainBase
{
    explicit PlainDerived(int& deaths) : deaths(deaths) {}
    ~PlainDerived() { ++deaths; }

    int& deaths;
};

} // namespace

TEST(SharedPointerTest, LastReleaseDeletesTheObjectOnce)
{
    int deaths = 0;
    SharedPointer<Tracked> first;
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_FALSE(first.isUnique());

    first.resetTo(new Tracked(deaths));
    EXPECT_TRUE(first.isUnique());
    {
        SharedPointer<Tracked> copy(first);
        SharedPointer<Tracked> assigned;
        assigned = copy;
        EXPECT_FALSE(first.isUnique());
        EXPECT_EQ(assigned.get(), first.get());
        EXPECT_TRUE(assigned == first);
    }
    EXPECT_TRUE(first.isUnique());
    EXPECT_EQ(deaths, 0);

    first.clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(first.get(), nullptr);
    first.reset();  // an empty pointer releases nothing
    EXPECT_EQ(deaths, 1);

    first.resetTo(static_cast<Tracked*>(nullptr));
    EXPECT_FALSE(first);
}

TEST(SharedPointerTest, ResetToReleasesTheOldObjectFirst)
{
    int oldDeaths = 0;
    int newDeaths = 0;
    SharedPointer<Tracked> pointer(new Tracked(oldDeaths));
    pointer.resetTo(new Tracked(newDeaths));
    EXPECT_EQ(oldDeaths, 1);
    EXPECT_EQ(newDeaths, 0);
    EXPECT_EQ(&pointer->deaths, &newDeaths);
}

TEST(SharedPointerTest, DeleterDeletesTheObjectAsItsOwnType)
{
    int deaths = 0;
    {
        SharedPointer<PlainBase> base(new PlainDerived(deaths));
        EXPECT_EQ(base->value, 7);
        SharedPointer<void> untyped(new PlainDerived(deaths));
    }
    EXPECT_EQ(deaths, 2);
}

TEST(SharedPointerTest, AssignmentFromAPointerTheOldObjectOwnsStaysValid)
{
    // head -> second: assigning head = head->next releases the first object, which holds
    // the only other share of the second.
    int deaths = 0;
    SharedPointer<Tracked> head(new Tracked(deaths));
    head->next.resetTo(new Tracked(deaths));
    Tracked* second = head->next.get();

    head = head->next;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(head.get(), second);
    EXPECT_TRUE(head.isUnique());

    head = head;  // self-assignment keeps the object
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(head.isUnique());
}

TEST(SharedPointerTest, SwapAndMoveExchangeOwnership)
{
    int deathsA = 0;
    int deathsB = 0;
    SharedPointer<Tracked> a(new Tracked(deathsA));
    SharedPointer<Tracked> b(new Tracked(deathsB));
    Tracked* objectA = a.get();
    a.swap(b);
    EXPECT_EQ(b.get(), objectA);

    SharedPointer<Tracked> moved(std::move(b));
    EXPECT_EQ(moved.get(), objectA);
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_TRUE(moved.isUnique());

    moved = std::move(a);
    EXPECT_EQ(deathsA, 1);
    EXPECT_EQ(deathsB, 0);
}

TEST(SharedPointerTest, WeakReferencesReadNoneOnceTheObjectDies)
{
    int deaths = 0;
    SharedPointer<Tracked> owner(new Tracked(deaths));
    SharedPointer<Tracked> other(owner);
    WeakReference<Tracked> first;
    WeakReference<Tracked> second;
    owner.addWeakReference(first);
    other.addWeakReference(second);
    EXPECT_EQ(first.get(), owner.get());
    EXPECT_EQ(second.get(), owner.get());

    owner.reset();
    EXPECT_EQ(first.get(), other.get());  // one SharedPointer still holds it

    other.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_FALSE(first.isListed());

    // Unlinking after the object died does nothing harmful, through any pointer.
    other.removeWeakReference(first);
    SharedPointer<Tracked> unrelated(new Tracked(deaths));
    unrelated.removeWeakReference(second);
    EXPECT_EQ(second.get(), nullptr);
}

TEST(SharedPointerTest, RemovedOrDestroyedWeakReferencesLeaveTheListIntact)
{
    int deaths = 0;
    SharedPointer<Tracked> owner(new Tracked(deaths));
    WeakReference<Tracked> kept;
    WeakReference<Tracked> removed;
    owner.addWeakReference(kept);
    owner.addWeakReference(removed);
    {
        auto dying = std::make_unique<WeakReference<Tracked>>();
        owner.addWeakReference(*dying);
    }  // unlinks itself, so the block never walks freed memory

    owner.removeWeakReference(removed);
    EXPECT_EQ(removed.get(), nullptr);  // nothing would clear it later
    EXPECT_EQ(kept.get(), owner.get());

    owner.addWeakReference(kept);  // listing twice does not loop the list
    owner.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept.get(), nullptr);

    SharedPointer<Tracked> empty;
    WeakReference<Tracked> onEmpty;
    empty.addWeakReference(onEmpty);
    EXPECT_EQ(onEmpty.get(), nullptr);
}
