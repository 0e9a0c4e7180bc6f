#pragma once

namespace qz::script {

/// What the renderer needs of a Lua state to run its garbage step on a worker while a
/// frame is drawn.
class LuaStateAsyncInterface
{
public:
    virtual ~LuaStateAsyncInterface() = default;

    virtual bool supportsAsync() = 0;
    /// From here on the main thread leaves the raw state alone.
    virtual void beginAsyncUse() = 0;
    /// Runs the step; called on a worker.
    virtual void markAsyncFinished() = 0;
    /// Ends the use; runs the step here when no worker did.
    virtual void endAsyncUse() = 0;

protected:
    /// The step of the current asynchronous use has run.
    bool m_asyncFinished = false;
    /// Between beginAsyncUse and endAsyncUse.
    bool m_inAsyncUse = false;
};

} // namespace qz::script
