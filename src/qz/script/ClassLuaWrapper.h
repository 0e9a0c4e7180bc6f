#pragma once

#include <string>

namespace qz::engine::base::objectbase {
class ObjectClass;
}

namespace qz::script {

class LuaState;

/// A new list made of the namespace parts (ended by an empty text), then className, then an
/// empty text. Made once per class and kept for the whole run.
const char* const* appendNamespaceName(const char* className, const char* const* namespaceParts);

/// The Lua text that gives a registered class named accessors for its numbered members:
/// set/get functions and index constants for its own properties, constants for its own
/// events, connect functions and constants for every signal, the getTypeUH accessor, then
/// the same for script-declared properties and listeners (inherited ones included).
/// Names that are not plain identifiers are left out (and reported), so no member name can
/// change what the text does; a class or namespace name that is not one gives the empty text.
void buildClassLuaWrapperText(const char* const* namespaceParts, const char* className,
                              const qz::engine::base::objectbase::ObjectClass& objectClass, std::string& text);

/// Runs the extra script files in order, then the text above as one chunk. A text that fails
/// is reported by the state and otherwise ignored: registration goes on.
void writeClassLuaWrapper(LuaState& state, const char* const* namespaceParts, const char* className,
                          const char* const* extraScriptFiles,
                          const qz::engine::base::objectbase::ObjectClass& objectClass);

} // namespace qz::script
