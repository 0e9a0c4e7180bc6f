#pragma once

#include <cstdint>

namespace qz::engine::base::util {

/// How loaded the machine is judged to be, 0 to 100, stepped by 25 every three seconds from
/// the samples of the window, and a blend factor that eases between the last two levels.
/// The main loop feeds the one process-wide level once per frame; the particle and physics
/// code read it.
class LoadLevel
{
public:
    static constexpr std::int32_t MAX_LEVEL = 100;

    /// One frame of t seconds.
    void update(float frameSeconds);
    std::int32_t getLevel() const { return m_level; }
    /// Recomputes and returns the blend factor.
    float getBlend();

private:
    std::int32_t m_level = MAX_LEVEL;
    std::int32_t m_windowLowest = MAX_LEVEL;
    std::int32_t m_windowHighest = MAX_LEVEL;
    std::int32_t m_previousLevel = MAX_LEVEL;
    std::int32_t m_lowerLevel = MAX_LEVEL;
    std::int32_t m_higherLevel = MAX_LEVEL;
    float m_blend = 1.0f;
    float m_windowClock = 0.0f;
    float m_tickClock = 0.0f;
};

/// The process-wide level, fed by the main loop.
void updateLoadLevel(float frameSeconds);
std::int32_t getLoadLevel();
std::int32_t getMaxLoadLevel();
float getLoadLevelBlend();

} // namespace qz::engine::base::util
