#pragma once

#include "qz/container/Vector.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/string/DynamicString.h"

#include <string>

namespace qz::engine::base {
class ComponentBase;
class InstanceBase;
namespace objectbase {
class ObjectManager;
}
namespace typebase {
class TypeBase;
class TypeManager;
} // namespace typebase
} // namespace qz::engine::base

/// Finding components by type and testing type inheritance, on handles that may be stale:
/// nothing here reports an error; what is missing gives null or false.
namespace qz::engine::base::util {

/// The first component whose type resolves and has exactly the handle.
ComponentBase* findComponentByExactType(const typebase::TypeManager* types, const InstanceBase* instance, handle::UH type);
/// The first component whose type resolves and bears the interned name.
ComponentBase* findComponentByExactTypeName(const typebase::TypeManager* types, const InstanceBase* instance,
                                            const qz::string::DynamicString& name);
/// The first component made from the type or from a type derived from it.
ComponentBase* findComponentByTypeOrInherited(const typebase::TypeManager* types, const InstanceBase* instance,
                                              handle::UH type);
/// As findComponentByTypeOrInherited with the type of that name; null (with the text in
/// lastMessage when given) when no type bears it.
ComponentBase* findComponentByTypeNameOrInherited(const typebase::TypeManager* types, const InstanceBase* instance,
                                                  const qz::string::DynamicString& name,
                                                  std::string* lastMessage = nullptr);
/// Among the type's component types, the first that is the handle or derives from it.
typebase::TypeBase* findComponentTypeByTypeOrInherited(const typebase::TypeManager* types,
                                                       const typebase::TypeBase* type, handle::UH wanted);

/// Whether the type or one of its parent types has the wanted handle.
bool doesTypeInheritFromType(const typebase::TypeBase* type, handle::UH wanted);
bool doesTypeInheritFromType(const typebase::TypeManager* types, handle::UH type, handle::UH wanted);
bool doesTypeInheritFromType(const InstanceBase* instance, const typebase::TypeManager* types, handle::UH wanted);

/// False unless both handles are type handles; true when they are equal; with recursive,
/// whether the candidate lies below the base in the type tree.
bool isTypeInheritedFromTypeImpl(const typebase::TypeManager* types, bool recursive, handle::UH candidate,
                                 handle::UH base);
bool isTypeInheritedFromType(const typebase::TypeManager* types, handle::UH candidate, handle::UH base,
                             bool recursive = true);
/// Whether the candidate is inherited from any listed base.
bool anyTypeInheritsFrom(handle::UH candidate, qz::container::Vector<handle::UH> bases,
                         const typebase::TypeManager* types);
bool isTypeInheritedFromTypeName(const qz::string::DynamicString& baseName, const typebase::TypeManager* types,
                                 handle::UH candidate);

/// Whether the handle names exactly the object registered at its slot.
bool doesUHExist(const objectbase::ObjectManager* manager, handle::UH uh);
bool isUHType(const objectbase::ObjectManager* manager, handle::UH uh);
bool isUHInstance(const objectbase::ObjectManager* manager, handle::UH uh);

} // namespace qz::engine::base::util
