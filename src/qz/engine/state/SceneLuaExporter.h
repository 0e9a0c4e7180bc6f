#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/streambase/ObjectOutputStream.h"
#include "qz/string/TemporaryHeapString.h"

namespace qz::file {
class FileManager;
}

namespace qz::engine::base {
class InstanceBase;
class InstanceRoot;
class ObjectProperty;
namespace objectbase {
class ObjectClass;
}
namespace treebase {
class AbstractEditableObjectTreeNode;
}
namespace typebase {
class TypeManager;
}
} // namespace qz::engine::base

namespace qz::engine::state {

/// Writes the entities of a state's first scene as a text that reads as a Lua assignment
/// of one table to `entities`: a record per entity (type, class, parent, the properties a
/// save would write) with its components nested inside, the entities in GUID order.
/// The file goes to the export folder of the user's data folder, nowhere else.
class SceneLuaExporter
{
public:
    /// The folder, under the user's data folder, that exports are written to.
    static constexpr const char* EXPORT_FOLDER = "export/";
    static constexpr std::uint32_t INITIAL_CAPACITY = 1048576;

    /// entityClass is the class whose instances are the records.
    SceneLuaExporter(qz::engine::base::InstanceRoot* instanceRoot,
                     qz::engine::base::typebase::TypeManager* typeManager, qz::file::FileManager* filePackages,
                     const qz::engine::base::objectbase::ObjectClass* entityClass);
    ~SceneLuaExporter();
    SceneLuaExporter(const SceneLuaExporter&) = delete;
    SceneLuaExporter& operator=(const SceneLuaExporter&) = delete;

    /// Writes the first scene's text to EXPORT_FOLDER + fileName. False, writing nothing,
    /// without a scene, for an absolute name or one with a ".." part, and when no package
    /// takes the file.
    bool exportToFile(const char* fileName);
    /// Collects, sorts and writes the scene's entities into text.
    void writeScene(qz::engine::base::InstanceBase* scene, qz::string::TemporaryHeapString& text);
    /// Appends the entities at and below node that its parent's write filter lets through.
    void collectEntities(qz::engine::base::InstanceBase* node);
    /// One record at indent level; nothing for an instance whose type does not resolve.
    void writeEntity(qz::engine::base::InstanceBase* node, qz::string::TemporaryHeapString& text, std::int32_t level);
    /// Drops the comma of a text that ends with ",\r\n".
    static void trimTrailingComma(qz::string::TemporaryHeapString& text);
    /// Relative, with no ".." part and no drive: a name that stays inside its folder.
    static bool isExportName(const char* fileName);

private:
    void writePropertyValue(qz::engine::base::treebase::AbstractEditableObjectTreeNode* node,
                            const qz::engine::base::ObjectProperty& property, qz::string::TemporaryHeapString& text);

    qz::engine::base::InstanceRoot* m_instanceRoot;
    qz::engine::base::typebase::TypeManager* m_typeManager;
    qz::file::FileManager* m_filePackages;
    const qz::engine::base::objectbase::ObjectClass* m_entityClass;
    /// Never written to: the context the write filters are asked with.
    qz::engine::base::streambase::ObjectOutputStream m_filterStream;
    qz::container::Vector<qz::engine::base::InstanceBase*> m_entities;
};

} // namespace qz::engine::state
