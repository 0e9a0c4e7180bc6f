#pragma once

#include "qz/string/DynamicString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace qz::lang {
template <typename T>
class SingletonPointerHolder;
}

namespace qz::engine::base {

class ObjectProperty;

namespace objectbase {
class ObjectClass;
}
namespace treebase {
class IObjectTreeNode;
}

/// The process-wide registry that classes address when one of their stored properties
/// changed its name or value type. A class describes each old property with an IRefactorer
/// during its property registration; the registry stores none of them and no reader of
/// stored objects asks it, so old properties in stored data are never converted.
class PropertyRefactorer
{
public:
    /// One old property of a class: how to make a standalone property of the old name and
    /// type, and how to carry its value over into the object's current property.
    class IRefactorer
    {
    public:
        virtual ~IRefactorer() = default;
        /// The class that owned the old property.
        virtual objectbase::ObjectClass* getObjectClass() const = 0;
        /// A new standalone property container of the old name and value type, with a
        /// default value and an empty flag text. The caller owns it.
        virtual ObjectProperty* createOldProperty() const = 0;
        /// Converts the value oldProperty holds for obj and sets it through obj's current
        /// property of the same name. Empty for an old property that is simply dropped.
        virtual void refactor(treebase::IObjectTreeNode* obj, ObjectProperty* oldProperty) const = 0;
    };

    PropertyRefactorer(const PropertyRefactorer&) = delete;
    PropertyRefactorer& operator=(const PropertyRefactorer&) = delete;

    /// The registry, made by the first call and destroyed at exit by the singletons holder.
    static PropertyRefactorer* getInstance();

    /// The number of entries in the registry's map (nothing fills it).
    std::size_t getEntryCount() const { return m_refactorers.size(); }

private:
    friend class qz::lang::SingletonPointerHolder<PropertyRefactorer>;

    struct NameHash
    {
        std::size_t operator()(const qz::string::DynamicString& name) const noexcept
        {
            // Interned: equal names share one record.
            return std::hash<const char*>()(name.getChars());
        }
    };

    PropertyRefactorer() = default;
    ~PropertyRefactorer() = default;

    std::unordered_map<qz::string::DynamicString, IRefactorer*, NameHash> m_refactorers;
};

} // namespace qz::engine::base
