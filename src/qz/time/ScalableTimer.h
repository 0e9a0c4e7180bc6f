#pragma once

#include <cstdint>
#include <memory>

namespace qz::time {

/// A clock in seconds over a time source: it can be restarted at a given time, scaled, held
/// still while paused and cut down to whole steps. Source gives the current time through
/// getTime() in seconds.
template <typename Source>
class ScalableTimer
{
public:
    /// source is kept for sources that read it; running and paused off, times 0, scale 1.
    explicit ScalableTimer(const void* source = nullptr) : m_state(std::make_unique<State>())
    {
        m_state->source = source;
    }
    virtual ~ScalableTimer()
    {
        if (m_state->running)
            m_state->running = false;
    }

    ScalableTimer(const ScalableTimer&) = delete;
    ScalableTimer& operator=(const ScalableTimer&) = delete;

    /// Sets running and restarts at 0 with scale 1.
    void start()
    {
        m_state->running = true;
        reset();
    }
    void stop() { m_state->running = false; }
    /// Scale 1, no offset, restarted at 0.
    void reset()
    {
        m_state->scale = 1.0f;
        m_state->offset = 0.0;
        restartAt(0.0);
    }
    /// Makes the current time x.
    void restartAt(double x)
    {
        m_state->start = now() - x;
        m_state->scaled = x;
        m_state->elapsed = x;
        m_state->offset = 0.0;
        update();
    }
    /// Moves the time on from the source; while paused the scaled time stays where it was.
    void update()
    {
        State& s = *m_state;
        s.elapsed = now() - s.start;
        if (s.paused)
        {
            const double moved = static_cast<double>(s.scale) * s.elapsed + s.offset;
            s.offset -= moved - s.scaled;
        }
        s.scaled = static_cast<double>(s.scale) * s.elapsed + s.offset;
        if (s.step > 0.0)
            s.stepped = static_cast<double>(static_cast<std::uint64_t>(s.scaled / s.step)) * s.step;
    }
    /// The stepped time when a step is set, else the scaled time, in seconds.
    double getTime() const { return m_state->step > 0.0 ? m_state->stepped : m_state->scaled; }

    bool isRunning() const { return m_state->running; }
    bool isPaused() const { return m_state->paused; }
    void setPaused(bool paused) { m_state->paused = paused; }
    float getScale() const { return m_state->scale; }
    /// The time factor, applied to the whole elapsed time from the next update on.
    void setScale(float scale) { m_state->scale = scale; }
    double getStep() const { return m_state->step; }
    /// Step length in seconds; 0 turns stepping off. A negative step counts as 0.
    void setStep(double step) { m_state->step = step > 0.0 ? step : 0.0; }
    const void* getSource() const { return m_state->source; }

private:
    struct State
    {
        std::uint8_t running = 0;
        std::uint8_t paused = 0;
        const void* source = nullptr;
        double start = 0.0;
        double scaled = 0.0;
        double elapsed = 0.0;
        double offset = 0.0;
        float scale = 1.0f;
        double step = 0.0;
        double stepped = 0.0;
    };

    double now() const { return m_source.getTime(); }

    Source m_source;
    std::unique_ptr<State> m_state;
};

} // namespace qz::time
