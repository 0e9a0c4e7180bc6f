#include "qz/engine/base/PropertyRefactorer.h"

#include "qz/lang/SingletonsHolder.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using qz::engine::base::PropertyRefactorer;

std::uint32_t holderCount()
{
    auto* holder = static_cast<qz::lang::SingletonsHolderImpl*>(qz::lang::SingletonsHolderImpl::getInstance());
    return holder->getCount();
}

/// How a class's property registration declares an old property it dropped.
void registerDroppedProperty()
{
    class Refactorer : public PropertyRefactorer::IRefactorer
    {
    public:
        qz::engine::base::objectbase::ObjectClass* getObjectClass() const override { return nullptr; }
        qz::engine::base::ObjectProperty* createOldProperty() const override { return nullptr; }
        void refactor(qz::engine::base::treebase::IObjectTreeNode*, qz::engine::base::ObjectProperty*) const override {}
    };
    static std::once_flag once;
    static Refactorer* refactorer = nullptr;
    std::call_once(once, [] {
        static Refactorer instance;
        refactorer = &instance;
    });
    (void)refactorer;
    PropertyRefactorer::getInstance();
}

TEST(PropertyRefactorerTest, OneRegistryHeldByOneHolder)
{
    const std::uint32_t before = holderCount();
    PropertyRefactorer* first = PropertyRefactorer::getInstance();
    const std::uint32_t afterFirst = holderCount();
    PropertyRefactorer* second = PropertyRefactorer::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Created at most once: later calls add no holder.
    EXPECT_LE(afterFirst - before, 1u);
    EXPECT_EQ(holderCount(), afterFirst);
}

TEST(PropertyRefactorerTest, RegisteringRefactorersStoresNothing)
{
    registerDroppedProperty();
    registerDroppedProperty();
    EXPECT_EQ(PropertyRefactorer::getInstance()->getEntryCount(), 0u);
}

} // namespace
