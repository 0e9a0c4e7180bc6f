#include "qz/container/TinyVector.h"
#include "qz/container/Vector.h"
#include "qz/container/util/VectorIteratorWrapper.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Node
{
    int id;
};
struct Derived : Node
{
};

// Stand-ins for the tree's node iterator interfaces: a virtual destructor and next().
struct INodeIterator
{
    virtual ~INodeIterator() = default;
    virtual Node* next() = 0;
};
struct IConstNodeIterator
{
    virtual ~IConstNodeIterator() = default;
    virtual const Node* next() = 0;
};

using Children = qz::container::TinyVector<Derived*, 1, 0>;
using NodeIterator = qz::container::util::VectorIteratorWrapperImplementingInterface<Children, Node*, INodeIterator>;
using ConstNodeIterator =
    qz::container::util::ConstVectorIteratorWrapperImplementingInterface<Children, const Node*, IConstNodeIterator>;

TEST(VectorIteratorWrapperTest, InterfaceIteratorAnswersEachElementThenNull)
{
    Derived a{{1}}, b{{2}};
    Children children;
    children.pushBack(&a);
    children.pushBack(&b);

    std::unique_ptr<INodeIterator> it = std::make_unique<NodeIterator>(children);
    EXPECT_EQ(it->next(), &a);
    EXPECT_EQ(it->next(), &b);
    EXPECT_EQ(it->next(), nullptr);
    EXPECT_EQ(it->next(), nullptr);

    const Children& constChildren = children;
    std::unique_ptr<IConstNodeIterator> cit = std::make_unique<ConstNodeIterator>(constChildren);
    EXPECT_EQ(cit->next()->id, 1);
    EXPECT_EQ(cit->next()->id, 2);
    EXPECT_EQ(cit->next(), nullptr);
}

TEST(VectorIteratorWrapperTest, EmptyContainerEndsAtOnce)
{
    Children none;
    NodeIterator it(none);
    EXPECT_EQ(it.next(), nullptr);
}

TEST(VectorIteratorWrapperTest, PlainWrapperSeesElementsAddedWhileIterating)
{
    qz::container::Vector<int> values;
    values.pushBack(4);
    qz::container::util::VectorIteratorWrapper<qz::container::Vector<int>, int> it(values, -1);
    EXPECT_TRUE(it.hasNext());
    EXPECT_EQ(it.next(), 4);
    EXPECT_FALSE(it.hasNext());
    values.pushBack(5);
    EXPECT_EQ(it.next(), 5);
    EXPECT_EQ(it.next(), -1);
    it.reset();
    EXPECT_EQ(it.next(), 4);
}

} // namespace
