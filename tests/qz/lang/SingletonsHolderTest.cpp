#include "qz/lang/SingletonsHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qz::lang::SingletonPointerHolder;
using qz::lang::SingletonsHolderImpl;

namespace {

std::vector<std::string> destroyed;

struct Named
{
    explicit Named(std::string n) : name(std::move(n)) {}
    ~Named() { destroyed.push_back(name); }
    std::string name;
};

TEST(SingletonsHolderTest, DestroysInReverseOrderOfCreation)
{
    destroyed.clear();
    SingletonsHolderImpl holder;
    for (const char* name : {"A", "B", "C"}) {
        holder.addSingleton(new SingletonPointerHolder<Named>(new Named(name)));
    }
    holder.destroyAll();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(holder.getCount(), 0u);
}

TEST(SingletonsHolderTest, RemoveSingletonKeepsTheOthersInOrderAndDeletesNothing)
{
    destroyed.clear();
    Named* middle = new Named("B");
    auto* middleHolder = new SingletonPointerHolder<Named>(middle);
    {
        SingletonsHolderImpl holder;
        holder.addSingleton(new SingletonPointerHolder<Named>(new Named("A")));
        holder.addSingleton(middleHolder);
        holder.addSingleton(new SingletonPointerHolder<Named>(new Named("C")));
        holder.addSingleton(new SingletonPointerHolder<Named>(new Named("D")));

        holder.removeSingleton(middle);
        holder.removeSingleton(&destroyed); // not registered: nothing happens
        EXPECT_EQ(holder.getCount(), 3u);
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"D", "C", "A"}));
    EXPECT_EQ(middle->name, "B");
    delete middleHolder;
    EXPECT_EQ(destroyed.back(), "B");
}

TEST(SingletonsHolderTest, HolderClearsTheInstancePointerOfItsSingleton)
{
    destroyed.clear();
    static Named* instance = nullptr;
    SingletonsHolderImpl holder;
    instance = new Named("S");
    holder.addSingleton(new SingletonPointerHolder<Named>(instance, &instance));
    holder.destroyAll();
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"S"}));
}

struct Service
{
    static Service* getInstance()
    {
        static Service* instance = nullptr;
        return qz::lang::getSingleton(instance, [] { return new Service(); });
    }

private:
    Service() = default;
};

TEST(SingletonsHolderTest, GetSingletonCreatesOnceAndRegistersWithTheProcessHolder)
{
    auto* process = static_cast<SingletonsHolderImpl*>(SingletonsHolderImpl::getInstance());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process, SingletonsHolderImpl::getInstance());

    const std::uint32_t before = process->getCount();
    Service* first = Service::getInstance();
    ASSERT_NE(first, nullptr);
    const std::uint32_t after = process->getCount();
    EXPECT_EQ(Service::getInstance(), first);
    EXPECT_EQ(process->getCount(), after);
    // The first call of the whole process registered one holder (another test may have
    // made the service already).
    EXPECT_LE(after - before, 1u);
}

} // namespace
