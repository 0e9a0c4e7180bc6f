#pragma once

namespace qz::script {
class LuaState;
}

namespace qz::engine::util {

/// Runs a script file of the virtual file system in state: false for a null state or path,
/// a missing file or a failed run (reported to the script log).
bool runScriptFile(qz::script::LuaState* state, const char* path);

/// Runs a script file that may be absent: true when it is missing (nothing to run) or
/// runs; false for a null state or path, or a failed run (reported to the script log).
bool runScriptFileOptional(qz::script::LuaState* state, const char* path);

} // namespace qz::engine::util
