#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/handle/UH.h"

#include <cstdint>

struct lua_State;

namespace qz::string {
class TemporaryHeapString;
}

namespace qz::engine::base {
class ObjectProperty;
}

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::base::treebase {

class AbstractEditableObjectTreeNode;

/// Handle-valued properties in script text. A handle lives for one run only, so a script
/// names the target of a handle property by GUID; the assignments are kept until every
/// object exists and then resolved into handles. Also writes the script line of a property,
/// with the last known names of the types and resources it refers to, so that a reader can
/// still tell what a missing GUID meant.
class ObjectPropertyScript
{
public:
    /// Records that the handle property at index of node is to name guid; nothing (and a
    /// log line) when that property does not hold a handle.
    void setPropertyGUID(AbstractEditableObjectTreeNode& node, std::int32_t index, const GUID& guid,
                         bool markInherited);
    /// The same for a handle-array property, with the GUIDs of the Lua table at
    /// tableIndex in its traversal order. Every value must be a GUID object: otherwise
    /// raises "...setPropertyGUIDArray - Invalid type, expecting GUID" and records nothing.
    /// Call it only from a function Lua called.
    void setPropertyGUIDArray(lua_State* L, AbstractEditableObjectTreeNode& node, std::int32_t index,
                              int tableIndex, bool markInherited);
    /// Sets every recorded property on node to the handles of the objects found for its
    /// GUIDs in manager or its parents, then forgets the records. False when a GUID named
    /// no object (that value is left, or that array element dropped).
    bool resolveGUIDs(objectbase::ObjectManager& manager, AbstractEditableObjectTreeNode& node);

    /// Appends the script line that sets property on node through the script variable
    /// variableName, preceded for handles by the last-known-name lines. The line ends
    /// without a line break.
    static void writePropertyLine(objectbase::ObjectManager& manager, const ObjectProperty& property,
                                  const AbstractEditableObjectTreeNode& node, const char* variableName,
                                  qz::string::TemporaryHeapString& out);

    std::uint32_t getPendingSingleCount() const { return m_singles.size(); }
    std::uint32_t getPendingArrayCount() const { return m_arrays.size(); }

private:
    struct PendingSingle
    {
        std::int32_t index;
        GUID guid;
        bool markInherited;
    };
    struct PendingArray
    {
        std::int32_t index;
        qz::container::Vector<GUID> guids;
        bool markInherited;
    };

    qz::container::Vector<PendingSingle> m_singles;
    qz::container::Vector<PendingArray> m_arrays;
};

} // namespace qz::engine::base::treebase
