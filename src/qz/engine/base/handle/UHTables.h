#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"

#include <array>
#include <cstdint>

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base::handle {

/// The context level (0 application, 1 state, 2 scene) that objects of each kind belong
/// to, indexed by kind.
using LevelOfKindTable = std::array<int, 4>;

/// Interfaces and bases live nowhere; application objects at level 0, state objects at
/// level 1, scene objects at level 2.
inline constexpr LevelOfKindTable DEFAULT_LEVEL_OF_KIND{{2, 0, 1, 2}};

/// The four slot tables of one context that decide whether a handle is still valid: each
/// slot holds the handle that last owned it, with the dead mark once released. A child set
/// starts as a copy of its parent's, so handles made at a higher level stay valid below.
/// Used on the main thread only.
class UHTables
{
public:
    static constexpr std::uint32_t TABLE_COUNT = 4;

    /// With a parent: registers with it and copies its four tables; the level is 1 below a
    /// level-0 set, else 2. Without a parent: level 0 and empty tables.
    UHTables(UHTables* parent, const LevelOfKindTable& levelOfKind, qz::sys::ILogger* logger);
    /// Detaches when attached. Children still alive lose their parent.
    ~UHTables();

    UHTables(const UHTables&) = delete;
    UHTables& operator=(const UHTables&) = delete;

    /// Empties the tables, leaves the parent's list of children and forgets the parent.
    void detach();
    /// Marks the set as registered with its parent, so that destroying it detaches it.
    void setAttached(bool attached) { attached_ = attached; }
    bool isAttached() const { return attached_; }

    /// True when the handle is not UH_NONE, carries no dead mark, its slot lies within its
    /// table and the slot holds exactly this handle.
    bool isValid(UH handle) const;
    /// isValid, and the handle's kind belongs to this level or one above it.
    bool isUHValidInContext(UH handle) const;
    /// The level of the handle's kind, from the shared level-of-kind table.
    int getLevelOfUH(UH handle) const;

    /// Makes a new handle for slot s of table t, one generation past the slot's last one,
    /// and stores it, growing the table with zero slots as needed. UH_NONE for a table
    /// number above 3 or a slot above UH::MAX_SLOT.
    UH allocate(std::uint32_t table, std::uint32_t slot);
    /// Stores the handle in its slot; false (nothing stored) when the slot does not exist.
    bool setSlot(UH handle);
    /// Stores the handle in its slot, growing the table with zero slots as needed; for a
    /// handle set aside before its object exists. UH_NONE and dead-marked values are refused.
    bool placeHandle(UH handle);
    /// Sets the dead mark of a valid handle's slot; an invalid handle changes nothing.
    void release(UH handle);
    /// Makes room for n slots of a table without changing any.
    void reserve(std::uint32_t table, std::uint32_t n);

    int getLevel() const { return level_; }
    UHTables* getParent() const { return parent_; }
    const qz::container::Vector<UHTables*>& getChildren() const { return children_; }
    const LevelOfKindTable& getLevelOfKind() const { return *levelOfKind_; }
    qz::sys::ILogger* getLogger() const { return logger_; }
    /// The slots of one table (empty for a table number above 3).
    const qz::container::Vector<std::uint32_t>& getTable(std::uint32_t table) const;

private:
    UHTables* parent_ = nullptr;
    qz::container::Vector<UHTables*> children_;
    const LevelOfKindTable* levelOfKind_ = nullptr;
    qz::sys::ILogger* logger_ = nullptr;
    int level_ = 0;
    qz::container::Vector<std::uint32_t> tables_[TABLE_COUNT];
    bool attached_ = false;
};

} // namespace qz::engine::base::handle
