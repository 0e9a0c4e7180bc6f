#pragma once

#include "qz/engine/base/StaticObjectInitializer.h"
#include "qz/engine/base/typebase/TypeManager.h"

/// Declares, in a reflected class's source file, that the class has a static type: made on
/// first need under its parent class's static type (whose own creation runs first).
#define QZ_STATIC_TYPE(Class) QZ_STATIC_TYPE_IMPL(Class, false)

/// As QZ_STATIC_TYPE, for a class whose static type starts a chain under the type root.
#define QZ_STATIC_ROOT_TYPE(Class) QZ_STATIC_TYPE_IMPL(Class, true)

#define QZ_STATIC_TYPE_IMPL(Class, startsChain)                                                                   \
    [[maybe_unused]] static const bool qzStaticTypeRegistered_##Class =                                          \
        ::qz::engine::base::StaticObjectInitializer::getInstance()->addTypeRegistration(                         \
            [](::qz::engine::base::typebase::TypeManager& typeManager) {                                         \
                typeManager.createStaticType(Class::getStaticObjectClass(), startsChain);                        \
            },                                                                                                   \
            Class::getStaticObjectClass())
