#pragma once

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/typebase/TypeManager.h"

namespace qz::engine::instance {

/// Makes the static type of objectClass (once) and adds to it, once, the type the manager
/// holds under componentTypeName, also when the static type existed already; nothing is
/// added while no such type exists.
void createKindStaticTypeWithComponent(base::typebase::TypeManager& manager,
                                       base::objectbase::ObjectClass* objectClass, const char* componentTypeName);

} // namespace qz::engine::instance

/// Declares, in an entity kind's source file, its static type carrying the component type
/// named componentTypeName (the static type of that component class, found by name).
#define QZ_ENTITY_KIND_STATIC_TYPE_WITH_COMPONENT(Class, componentTypeName)                                        \
    [[maybe_unused]] static const bool qzEntityKindStaticType_##Class =                                          \
        ::qz::engine::base::StaticObjectInitializer::getInstance()->addTypeRegistration(                         \
            [](::qz::engine::base::typebase::TypeManager& manager) {                                             \
                ::qz::engine::instance::createKindStaticTypeWithComponent(manager, Class::getStaticObjectClass(), \
                                                                          componentTypeName);                    \
            },                                                                                                   \
            Class::getStaticObjectClass())
