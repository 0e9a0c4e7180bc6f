#include "qz/engine/base/EnvContext.h"

#include <cstring>

namespace qz::engine::base {

EnvContext::EnvContext(EnvContext* parent, const char* name)
    : m_parent(parent), m_name(qz::string::DynamicString::constructStatic(name))
{
}

EnvContext::~EnvContext()
{
    if (m_parent != nullptr)
        m_parent->m_children.remove(this);
    // A child left pointing here would search freed memory on its next lookup.
    for (EnvContext* child : m_children)
        child->m_parent = nullptr;
}

EnvContext* EnvContext::createChild(const char* name)
{
    EnvContext* child = new EnvContext(this, name);
    m_children.pushBack(child);
    return child;
}

void EnvContext::addEnvPointer(const char* name, void* object)
{
    Entry entry;
    entry.name = qz::string::DynamicString::constructStatic(name);
    entry.object = object;
    m_entries.pushBack(std::move(entry));
}

void EnvContext::removeEnvPointer(const char* name)
{
    if (!m_entries.empty() && std::strcmp(m_entries.back().name.getChars(), name) == 0)
        m_entries.popBack();
}

void* EnvContext::findEnvPointer(const char* name) const
{
    for (const EnvContext* context = this; context != nullptr; context = context->m_parent)
        for (const Entry& entry : context->m_entries)
            if (std::strcmp(entry.name.getChars(), name) == 0)
                return entry.object;
    return nullptr;
}

void* EnvContext::findEnvPointerByName(const qz::string::DynamicString& name) const
{
    return findEnvPointer(name.getChars());
}

std::uint32_t EnvContext::getNumEnvPointers() const
{
    std::uint32_t count = 0;
    for (const EnvContext* context = this; context != nullptr; context = context->m_parent)
        count += context->m_entries.size();
    return count;
}

const EnvContext::Entry* EnvContext::getEnvPointerEntry(std::uint32_t index) const
{
    for (const EnvContext* context = this; context != nullptr; context = context->m_parent)
    {
        if (index < context->m_entries.size())
            return &context->m_entries[index];
        index -= context->m_entries.size();
    }
    return nullptr;
}

EnvContext& getGlobalEnvContext()
{
    // Never destroyed: holders and factories may still look names up during exit.
    static EnvContext* context = new EnvContext(nullptr, "GlobalEnvContext");
    return *context;
}

} // namespace qz::engine::base
