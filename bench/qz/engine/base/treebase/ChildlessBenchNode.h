#pragma once

#include "qz/engine/base/treebase/AbstractEditableObjectTreeNode.h"
#include "qz/engine/base/treebase/IConstObjectTreeNodeIterator.h"
#include "qz/engine/base/treebase/IObjectTreeNodeIterator.h"

/// The tree-node operations of a benchmark node class that never has children; used in
/// the public part of a class derived from AbstractEditableObjectTreeNode.
#define QZ_BENCH_CHILDLESS_NODE                                                                                  \
    bool addChild(qz::engine::base::treebase::IObjectTreeNode*) override { return false; }                       \
    bool removeChild(qz::engine::base::treebase::IObjectTreeNode*) override { return false; }                    \
    qz::lang::SharedPointer<qz::engine::base::treebase::IConstObjectTreeNodeIterator> getChildIterator()         \
            const override                                                                                        \
    {                                                                                                             \
        return {};                                                                                                \
    }                                                                                                             \
    qz::lang::SharedPointer<qz::engine::base::treebase::IObjectTreeNodeIterator> getChildIterator() override     \
    {                                                                                                             \
        return {};                                                                                                \
    }                                                                                                             \
    std::int32_t getNumChildren() const override { return 0; }
