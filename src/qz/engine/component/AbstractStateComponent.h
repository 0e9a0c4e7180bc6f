#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::component {

/// The interface of a state-machine component: named states, one current and one common
/// state, and named state calls that the rest of the game asks it to run. Three bookkeeping
/// properties record the current state and the changes of state; they are neither synced nor
/// kept in types, so each instance starts from the defaults.
class AbstractStateComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(AbstractStateComponent, qz::engine::base::ComponentBase)

public:
    /// The state clock's change times wrap at this many milliseconds.
    static constexpr std::int64_t STATE_CHANGE_TIME_WRAP = 16777215;

    using ComponentBase::ComponentBase;

    /// Runs the named function of the common state.
    virtual std::int32_t doCommonStateCall(const qz::string::DynamicString& name) = 0;
    /// Runs the named function of the current state.
    virtual void doStateCallFromLua(const qz::string::DynamicString& name) = 0;
    /// doStateCallFromLua when the current state has a function of that name.
    virtual void tryStateCall(const char* name) = 0;
    virtual void delayedStateCall(const qz::string::DynamicString& name, std::int32_t delay) = 0;
    virtual void delayedStateCallWithoutDelayCorrection(const qz::string::DynamicString& name,
                                                        std::int32_t delay) = 0;
    virtual void delayedCommonStateCall(const qz::string::DynamicString& name, std::int32_t delay) = 0;
    virtual void changeState(const qz::string::DynamicString& name) = 0;
    virtual qz::string::DynamicString getCurrentState() = 0;
    /// Cancels every pending delayed call and change.
    virtual void cancelAllEvents() = 0;
    virtual void delayedChangeState(const qz::string::DynamicString& name, std::int32_t delay) = 0;
    virtual bool doesStateExist(const qz::string::DynamicString& name) = 0;
    /// The state collection of that name, or null.
    virtual qz::engine::base::objectbase::IObject* findStateCollection(const qz::string::DynamicString& name) = 0;
    /// Sends a state call over the network to all peers.
    virtual void sendGlobalCallToAll(const char* call, const char* argument, std::int32_t value) = 0;
    /// What a write of "CurrentStateIndex" does, by name, from Lua or from a stream; here it
    /// stores the index, also a negative one.
    virtual void setCurrentStateIndex(std::int32_t index) { m_currentStateIndex = index; }

    std::int32_t getCurrentStateIndex() const { return m_currentStateIndex; }
    std::int32_t getNumStateChanges() const { return m_numStateChanges; }
    void setNumStateChanges(std::int32_t count) { m_numStateChanges = count; }
    std::int32_t getLastStateChangeTime() const { return m_lastStateChangeTime; }
    void setLastStateChangeTime(std::int32_t time) { m_lastStateChangeTime = time; }

    /// Records a change to state index at clockSeconds of the state clock through the three
    /// properties, so that each is seen as a property change: time, count, then index.
    void recordStateChange(double clockSeconds, std::int32_t index);
    /// The change time kept for clockSeconds: milliseconds modulo STATE_CHANGE_TIME_WRAP.
    static std::int32_t toStateChangeTime(double clockSeconds);

    static std::int32_t getCurrentStateIndexPropertyIndex();
    static std::int32_t getNumStateChangesPropertyIndex();
    static std::int32_t getLastStateChangeTimePropertyIndex();

private:
    std::int32_t m_currentStateIndex = -1;
    std::int32_t m_numStateChanges = 0;
    std::int32_t m_lastStateChangeTime = 0;
};

} // namespace qz::engine::component
