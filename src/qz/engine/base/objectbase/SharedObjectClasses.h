#pragma once

#include <cstdint>
#include <unordered_map>

namespace qz::engine::base::objectbase {

class ObjectClass;

/// The process-wide registry of class records by class id. Made on first use, held by the
/// singletons holder and destroyed at exit, deleting every record it holds and every
/// function entry in their tables.
class SharedObjectClasses
{
public:
    SharedObjectClasses() = default;
    ~SharedObjectClasses();

    SharedObjectClasses(const SharedObjectClasses&) = delete;
    SharedObjectClasses& operator=(const SharedObjectClasses&) = delete;

    static SharedObjectClasses* getInstance();

    /// The record under classId, or null.
    ObjectClass* find(std::uint32_t classId) const;
    /// Files the record under its class id and takes ownership; a record already filed
    /// under that id stays and the new one is refused (false, not taken).
    bool add(ObjectClass* objectClass);
    std::uint32_t getCount() const { return static_cast<std::uint32_t>(m_classes.size()); }

private:
    /// Deletes every entry of the lists listOf gives for the classes, each once.
    template <typename Entry, typename List>
    void deleteEachOnce(List listOf);

    std::unordered_map<std::uint32_t, ObjectClass*> m_classes;
};

} // namespace qz::engine::base::objectbase
