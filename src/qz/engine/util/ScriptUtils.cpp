#include "qz/engine/util/ScriptUtils.h"

#include "qz/script/LuaState.h"
#include "qz/script/ScriptLog.h"

namespace qz::engine::util {

bool runScriptFile(qz::script::LuaState* state, const char* path)
{
    static const char* const SOURCE = "qz::engine::util::runScriptFile";
    if (state == nullptr || path == nullptr)
        return false;
    if (!state->scriptFileExists(path)) {
        qz::script::ScriptLog::error(SOURCE, "ScriptUtils::runScriptFile - Script file doesn't exist: ", path);
        return false;
    }
    if (!state->doFile(path)) {
        qz::script::ScriptLog::error(SOURCE, "ScriptUtils::runScriptFile - Failed to run script file: ", path);
        return false;
    }
    return true;
}

bool runScriptFileOptional(qz::script::LuaState* state, const char* path)
{
    static const char* const SOURCE = "qz::engine::util::runScriptFileOptional";
    if (state == nullptr || path == nullptr)
        return false;
    if (!state->scriptFileExists(path))
        return true;
    if (!state->doFile(path)) {
        qz::script::ScriptLog::error(SOURCE, "ScriptUtils::runScriptFileOptional - Failed to run script file: ", path);
        return false;
    }
    return true;
}

} // namespace qz::engine::util
