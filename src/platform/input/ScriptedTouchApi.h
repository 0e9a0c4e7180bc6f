#pragma once

#include "platform/input/ScriptedCallLog.h"
#include "platform/input/TouchApi.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace qz::platform::input {

/// Touch input answered from a script: hardware, slate mode and contact batches.
class ScriptedTouchApi : public TouchApi
{
public:
    bool available() override;
    std::optional<bool> slateMode() override;
    std::uint32_t digitizer() override;
    bool isRegistered(WindowRef window) override;
    bool registerWindow(WindowRef window) override;
    bool points(TouchBatch batch, std::span<TouchPoint> points) override;
    void close(TouchBatch batch) override;

    void setAvailable(bool available);
    void setSlateMode(std::optional<bool> slateMode);
    void setDigitizer(std::uint32_t flags);
    void setFailRegister(bool fail);
    /// Queues a batch and returns the handle a Touch message carries for it.
    TouchBatch pushBatch(std::vector<TouchPoint> points);
    /// A batch whose contacts cannot be read.
    TouchBatch pushUnreadableBatch();
    /// Batches pushed but not closed yet.
    std::size_t openBatches() const;

    const ScriptedCallLog& calls() const { return m_calls; }

private:
    mutable std::mutex m_mutex;
    ScriptedCallLog m_calls;
    bool m_available = true;
    std::optional<bool> m_slateMode = false;
    std::uint32_t m_digitizer = DigitizerFlags::Ready | DigitizerFlags::MultiInput;
    bool m_failRegister = false;
    std::set<WindowRef> m_registered;
    std::map<TouchBatch, std::optional<std::vector<TouchPoint>>> m_batches;
    TouchBatch m_nextBatch = 0x2000;
};

} // namespace qz::platform::input
