#include "qz/engine/state/IState.h"

#include "qz/script/ScriptClass.h"

namespace qz::engine::state {

qz::script::ScriptClass& IState::getScriptClass() const
{
    static qz::script::ScriptClass scriptClass(nullptr, "IState", nullptr, nullptr);
    return scriptClass;
}

} // namespace qz::engine::state
