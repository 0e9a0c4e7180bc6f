#pragma once

namespace qz::script {
class LuaState;
}

namespace qz::engine::util {

/// Runs a script file of the virtual file system in state. A missing file and a file that
/// fails to run are reported to the script log and answer false.
bool runScriptFile(qz::script::LuaState& state, const char* path);

} // namespace qz::engine::util
