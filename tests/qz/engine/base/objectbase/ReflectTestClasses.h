#pragma once

#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/engine/base/objectbase/IObject.h"

#include <cstdint>

namespace qz::script {
class LuaState;
}

namespace qz::engine::base::objectbase::test {

// A small reflected hierarchy declared the way engine classes declare themselves:
//
//   IObject <- TestNode <- TestRoot
//                       <- PropertyParent <- PropertyChild <- PropertyGrandChild
//                                         <- PropertySibling
//
// TestRoot stands in for a state-level root class such as the engine's type root. The property
// classes add opaque property entries through the registrar's hook, five in the parent.

/// Gives the reserved slots the bodies the tree-node base gives them.
class TestNode : public IObject
{
    QZ_OBJECT(TestNode, IObject)
public:
    qz::engine::base::errortag::ErrorTagger* getErrorTagger() const override { return nullptr; }
    void reservedHook() override {}
};

class TestRoot : public TestNode
{
    QZ_OBJECT(TestRoot, TestNode)
public:
    std::int32_t getTypeCount() const { return typeCount; }
    void setTypeCount(std::int32_t count) { typeCount = count; }
    static std::int32_t getMaxTypeCount() { return 4096; }
    void syncSetValue(std::uint32_t value, const FunctionInfo&) { syncedValue = value; }
    void syncClear(const FunctionInfo&) { syncedValue = 0; }

    std::int32_t typeCount = 0;
    std::uint32_t syncedValue = 0;
};

class PropertyParent : public TestNode
{
    QZ_OBJECT(PropertyParent, TestNode)
};

class PropertyChild : public PropertyParent
{
    QZ_OBJECT(PropertyChild, PropertyParent)
};

class PropertyGrandChild : public PropertyChild
{
    QZ_OBJECT(PropertyGrandChild, PropertyChild)
};

class PropertySibling : public PropertyParent
{
    QZ_OBJECT(PropertySibling, PropertyParent)
};

/// The indices the property hook handed out, in the order it was called, per class.
struct HookRecord
{
    std::int32_t indices[8];
    std::int32_t count;
};
HookRecord& hookRecordOf(const char* className);
/// The process's one test state: made on the first call, when every class queued by static
/// initialisation registers into it. Classes register once per run, so every test that
/// needs registered classes goes through this one state.
qz::script::LuaState& registeredState();

/// How often each class's member block ran.
std::int32_t memberBlockRuns(const char* className);

} // namespace qz::engine::base::objectbase::test
