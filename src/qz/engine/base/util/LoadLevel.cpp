#include "qz/engine/base/util/LoadLevel.h"

#include <algorithm>

namespace qz::engine::base::util {

namespace {

constexpr float TICK_SECONDS = 0.11f;
constexpr float WINDOW_SECONDS = 3.0f;
constexpr std::int32_t STEP = 25;

LoadLevel& processLevel()
{
    static LoadLevel level;
    return level;
}

} // namespace

void LoadLevel::update(float frameSeconds)
{
    // A negative or non-finite frame time advances nothing.
    if (!(frameSeconds > 0.0f) || frameSeconds > 3600.0f)
        frameSeconds = 0.0f;
    m_windowClock += frameSeconds;
    m_tickClock += frameSeconds;
    if (m_tickClock >= TICK_SECONDS)
    {
        m_tickClock -= TICK_SECONDS;
        if (m_tickClock >= TICK_SECONDS)
            m_tickClock = TICK_SECONDS;
        m_windowLowest = std::min(m_windowLowest, MAX_LEVEL);
        m_windowHighest = std::max(m_windowHighest, MAX_LEVEL);
    }
    if (m_windowClock >= WINDOW_SECONDS)
    {
        m_windowClock = 0.0f;
        const std::int32_t old = m_level;
        const std::int32_t middle = (m_windowLowest + m_windowHighest) / 2;
        if (m_level - 1 >= middle)
            m_level = std::max(m_level - STEP, 0);
        else if (middle >= m_level + STEP)
            m_level = std::min(m_level + STEP, MAX_LEVEL);
        m_windowLowest = MAX_LEVEL;
        m_windowHighest = 0;
        m_previousLevel = old;
        m_lowerLevel = std::min(old, m_level);
        m_higherLevel = std::max(old, m_level);
    }
    getBlend();
}

float LoadLevel::getBlend()
{
    if (m_lowerLevel == m_higherLevel)
        m_blend = 1.0f;
    else if (m_level < m_previousLevel)
        m_blend = 1.0f - m_windowClock / WINDOW_SECONDS;
    else
        m_blend = m_windowClock / WINDOW_SECONDS;
    return m_blend;
}

void updateLoadLevel(float frameSeconds)
{
    processLevel().update(frameSeconds);
}

std::int32_t getLoadLevel()
{
    return processLevel().getLevel();
}

std::int32_t getMaxLoadLevel()
{
    return LoadLevel::MAX_LEVEL;
}

float getLoadLevelBlend()
{
    return processLevel().getBlend();
}

} // namespace qz::engine::base::util
