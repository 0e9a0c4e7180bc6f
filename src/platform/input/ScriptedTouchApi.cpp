#include "platform/input/ScriptedTouchApi.h"

#include <algorithm>

namespace qz::platform::input {

std::unique_ptr<TouchApi> createScriptedTouchApi()
{
    return std::make_unique<ScriptedTouchApi>();
}

bool ScriptedTouchApi::available()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add(std::string("ScriptedTouchApi::available - ") + (m_available ? "yes" : "no"));
    return m_available;
}

std::optional<bool> ScriptedTouchApi::slateMode()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedTouchApi::slateMode");
    return m_slateMode;
}

std::uint32_t ScriptedTouchApi::digitizer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedTouchApi::digitizer - " + std::to_string(m_digitizer));
    return m_digitizer;
}

bool ScriptedTouchApi::isRegistered(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedTouchApi::isRegistered");
    return m_registered.count(window) != 0;
}

bool ScriptedTouchApi::registerWindow(WindowRef window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedTouchApi::registerWindow");
    if (m_failRegister) {
        return false;
    }
    m_registered.insert(window);
    return true;
}

bool ScriptedTouchApi::points(TouchBatch batch, std::span<TouchPoint> points)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedTouchApi::points - " + std::to_string(batch) + " " + std::to_string(points.size()));
    const auto found = m_batches.find(batch);
    if (found == m_batches.end() || !found->second) {
        return false;
    }
    const std::vector<TouchPoint>& stored = *found->second;
    const std::size_t n = std::min(stored.size(), points.size());
    std::copy_n(stored.begin(), n, points.begin());
    return true;
}

void ScriptedTouchApi::close(TouchBatch batch)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedTouchApi::close - " + std::to_string(batch));
    m_batches.erase(batch);
}

void ScriptedTouchApi::setAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_available = available;
}

void ScriptedTouchApi::setSlateMode(std::optional<bool> slateMode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_slateMode = slateMode;
}

void ScriptedTouchApi::setDigitizer(std::uint32_t flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_digitizer = flags;
}

void ScriptedTouchApi::setFailRegister(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failRegister = fail;
}

TouchBatch ScriptedTouchApi::pushBatch(std::vector<TouchPoint> points)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const TouchBatch batch = m_nextBatch++;
    m_batches[batch] = std::move(points);
    return batch;
}

TouchBatch ScriptedTouchApi::pushUnreadableBatch()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const TouchBatch batch = m_nextBatch++;
    m_batches[batch] = std::nullopt;
    return batch;
}

std::size_t ScriptedTouchApi::openBatches() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_batches.size();
}

} // namespace qz::platform::input
