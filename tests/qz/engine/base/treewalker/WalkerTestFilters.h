#pragma once

#include "qz/engine/base/treewalker/filter/IWalkerThreadFilter.h"
#include "qz/engine/base/treewalker/IWalkerThreadListener.h"

#include "../filter/FilterTestNodes.h"

#include <functional>
#include <string>
#include <vector>

namespace qz::engine::base::treewalker::test {

/// A walker filter whose three tests are given as functions of the node's name (a missing
/// one allows everything); standalone, or chained behind another filter when made so.
class NameWalkerFilter : public filter::IWalkerThreadFilter
{
public:
    using Test = std::function<bool(const std::string&)>;

    NameWalkerFilter(Test pass, Test report, Test children, bool standalone = true)
        : m_pass(std::move(pass)), m_report(std::move(report)), m_children(std::move(children)),
          m_standalone(standalone)
    {
    }

    static std::string nameOf(objectbase::IObject* object)
    {
        auto* node = dynamic_cast<treebase::IEditableObjectTreeNode*>(object);
        return node != nullptr ? node->getName().getChars() : "";
    }

    bool doesFilterAllow(objectbase::IObject* object) const override { return ask(m_pass, object); }
    bool doesFilterAllowReport(treebase::IObjectTreeNode* node) const override { return ask(m_report, node); }
    bool doesFilterAllowChildren(treebase::IObjectTreeNode* node) const override { return ask(m_children, node); }
    bool isStandalone() const override { return m_standalone; }
    filter::IWalkerThreadFilter* createChained(filter::IWalkerThreadFilter* previous) const override
    {
        chainedBehind = previous;
        return m_standalone ? nullptr : new NameWalkerFilter(m_pass, m_report, m_children, true);
    }

    mutable filter::IWalkerThreadFilter* chainedBehind = nullptr;

private:
    static bool ask(const Test& test, objectbase::IObject* object) { return !test || test(nameOf(object)); }

    Test m_pass;
    Test m_report;
    Test m_children;
    bool m_standalone;
};

/// A filter of one test for all three questions: names in the list pass.
inline NameWalkerFilter namesFilter(std::vector<std::string> names)
{
    auto test = [names](const std::string& name) {
        for (const std::string& candidate : names)
        {
            if (candidate == name)
                return true;
        }
        return false;
    };
    return NameWalkerFilter(test, test, test);
}

/// Records the names of the reported nodes.
class NameRecorder : public IWalkerThreadListener
{
public:
    void onNode(treebase::IObjectTreeNode* node) override { names.push_back(NameWalkerFilter::nameOf(node)); }
    std::vector<std::string> names;
};

} // namespace qz::engine::base::treewalker::test
