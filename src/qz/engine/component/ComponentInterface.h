#pragma once

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/typebase/StaticType.h"

/// The reflection of a component interface: one block in the interface's .cpp, inside
/// qz::engine::component, followed by the member block with its registrar `r`:
///
///     QZ_COMPONENT_INTERFACE(AbstractAreaComponent, "AArC", "EditorAbstract")
///     {
///         r.enumProperty("AreaMode", &AbstractAreaComponent::getAreaMode, ...);
///         r.function("getGlobalPosition", &AbstractAreaComponent::getGlobalPosition);
///     }
///
/// Every interface is of kind 3 and lives in the script namespace engine.component, below
/// its parent's script class; the frame gives it "getStaticObjectClass",
/// "getStaticClassId", argument-checked bindings of its functions (virtual operations
/// dispatch to the concrete override) and a static type under its parent's. typeFlagText
/// is recorded with the class and handed to the static type, which keeps the flags its
/// constructor sets.
#define QZ_COMPONENT_INTERFACE(Class, idText, typeFlagText)                                                       \
    QZ_STATIC_TYPE(Class);                                                                                       \
    QZ_REFLECT(Class, idText, 3, "engine.component", typeFlagText)

/// As QZ_COMPONENT_INTERFACE for an interface whose object class has another kind than 3
/// (some particle roles are registered with kind 2).
#define QZ_COMPONENT_INTERFACE_OF_KIND(Class, idText, kind, typeFlagText)                                          \
    QZ_STATIC_TYPE(Class);                                                                                       \
    QZ_REFLECT(Class, idText, kind, "engine.component", typeFlagText)
