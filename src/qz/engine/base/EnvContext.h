#pragma once

#include "qz/container/Vector.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::base {

/// A named context in the tree of environments: the application's root
/// "GlobalEnvContext", a context per kind of state below it and a "Scene" context per
/// scene below that. Each holds environment pointers under the class names of their kinds;
/// a name is looked up in the context and then in its ancestors, so a nearer entry hides a
/// farther one of the same name.
class EnvContext
{
public:
    /// One named environment pointer.
    struct Entry
    {
        /// Interned and permanent.
        qz::string::DynamicString name;
        void* object = nullptr;
    };

    /// Empty lists; the name is interned and made permanent. parent may be null for a root;
    /// the parent does not learn of this context (see createChild).
    EnvContext(EnvContext* parent, const char* name);
    /// Leaves the parent's children. Children are neither deleted nor kept pointing at
    /// this context: they become roots.
    ~EnvContext();

    EnvContext(const EnvContext&) = delete;
    EnvContext& operator=(const EnvContext&) = delete;

    /// A new child, appended to the children; whoever calls this deletes it.
    EnvContext* createChild(const char* name);

    /// Appends an entry; an existing entry of the same name stays.
    void addEnvPointer(const char* name, void* object);
    /// Removes the most recent entry when it carries name (byte comparison); otherwise
    /// nothing changes, so entries go in the reverse order of adding.
    void removeEnvPointer(const char* name);
    /// The object of the first entry of that name here (oldest first), else in the
    /// parent, and so on to the root; null when none has it.
    void* findEnvPointer(const char* name) const;
    /// The same search with an interned name, compared by text.
    void* findEnvPointerByName(const qz::string::DynamicString& name) const;

    /// Entries of this context and all its ancestors.
    std::uint32_t getNumEnvPointers() const;
    /// The index-th visible entry: this context's own first, then its parent's, and so on;
    /// null at or past getNumEnvPointers().
    const Entry* getEnvPointerEntry(std::uint32_t index) const;

    EnvContext* getParent() const { return m_parent; }
    const qz::string::DynamicString& getName() const { return m_name; }
    std::uint32_t getNumChildren() const { return m_children.size(); }
    EnvContext* getChild(std::uint32_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    /// This context's own entries, in the order added.
    std::uint32_t getNumOwnEnvPointers() const { return m_entries.size(); }

private:
    qz::container::Vector<EnvContext*> m_children;
    EnvContext* m_parent;
    qz::string::DynamicString m_name;
    qz::container::Vector<Entry> m_entries;
};

/// The root context "GlobalEnvContext": no parent, made on first use and kept for the
/// whole run.
EnvContext& getGlobalEnvContext();

// The context operations for callers that hold a context pointer; a null context adds and
// removes nothing and finds nothing.

inline void addEnvPointer(EnvContext* context, const char* name, void* object)
{
    if (context != nullptr)
        context->addEnvPointer(name, object);
}

inline void removeEnvPointer(EnvContext* context, const char* name)
{
    if (context != nullptr)
        context->removeEnvPointer(name);
}

inline void* findEnvPointer(const EnvContext* context, const char* name)
{
    return context != nullptr ? context->findEnvPointer(name) : nullptr;
}

} // namespace qz::engine::base
