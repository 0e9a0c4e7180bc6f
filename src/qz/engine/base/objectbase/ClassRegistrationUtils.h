#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::base::objectbase {

class ObjectClass;

/// The index of the property called cachedName in objectClass, kept in cachedIndex. The usual
/// case is a bounds check and one comparison of interned names; the name is looked up again
/// only on the first call or after the class's property list changed. A null cachedName is
/// first set to the name of the property at cachedIndex.
std::int32_t findPropertyIndexCached(qz::string::DynamicString& cachedName, std::int32_t& cachedIndex,
                                     const ObjectClass& objectClass);

/// Replaces the class's inherited property name by a clone whose flag text ends with
/// "NoNetSync", and re-parses its flags. A name the class lacks changes nothing.
void addNoNetSyncToInheritedProperty(const char* name, ObjectClass& objectClass);

} // namespace qz::engine::base::objectbase
