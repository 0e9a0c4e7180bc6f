#include "qz/engine/util/ScriptUtils.h"

#include "qz/script/IScriptFileSource.h"
#include "qz/script/LuaState.h"
#include "qz/script/ScriptLog.h"
#include "qz/string/DynamicString.h"

#include <string>

namespace qz::engine::util {

namespace {

/// Scripts are read in their compiled form: a source name ending in ".lua" stands for the
/// ".lub" file beside it, as the Lua state reads it.
bool scriptExists(qz::script::IScriptFileSource& files, const char* path)
{
    std::string name = path;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".lua") == 0)
        name.replace(name.size() - 4, 4, ".lub");
    return files.fileExists(qz::string::DynamicString(name));
}

} // namespace

bool runScriptFile(qz::script::LuaState& state, const char* path)
{
    static const char* const SOURCE = "qz::engine::util::runScriptFile";
    if (path == nullptr)
        return false;
    qz::script::IScriptFileSource* files = state.getFileSource();
    if (files == nullptr || !scriptExists(*files, path))
    {
        qz::script::ScriptLog::error(SOURCE, "ScriptUtils::runScriptFile - Script file doesn't exist: ", path);
        return false;
    }
    if (!state.doFile(path))
    {
        qz::script::ScriptLog::error(SOURCE, "ScriptUtils::runScriptFile - Failed to run script file: ", path);
        return false;
    }
    return true;
}

} // namespace qz::engine::util
