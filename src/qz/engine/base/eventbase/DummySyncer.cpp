#include "qz/engine/base/eventbase/DummySyncer.h"

#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"

namespace qz::engine::base::eventbase {

DummySyncer& DummySyncer::getInstance()
{
    static DummySyncer instance;
    return instance;
}

DummySyncer::DummySyncer() : m_scratch(new streambase::ObjectOutputStream(streambase::NAMING_BY_INDEX, nullptr, ""))
{
}

DummySyncer::~DummySyncer()
{
    delete m_scratch;
}

bool DummySyncer::syncEvent(std::int32_t, treebase::IObjectTreeNode*, const ObjectEventListener*, ObjectEvent*)
{
    return true;
}

streambase::ObjectOutputStream* DummySyncer::beginSyncCall(const CallOptions&, treebase::IObjectTreeNode*,
                                                           const objectbase::ClassFunction*)
{
    // A fresh stream drops the string table too; the previous call is over by now.
    delete m_scratch;
    m_scratch = new streambase::ObjectOutputStream(streambase::NAMING_BY_INDEX, nullptr, "");
    return m_scratch;
}

bool DummySyncer::syncFunctionCall(const CallOptions&, treebase::IObjectTreeNode*, const objectbase::ClassFunction*,
                                   streambase::ObjectOutputStream*)
{
    return true;
}

const objectbase::FunctionInfo* DummySyncer::getLocalFunctionInfo()
{
    static const objectbase::FunctionInfo local;
    return &local;
}

} // namespace qz::engine::base::eventbase
