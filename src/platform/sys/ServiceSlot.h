#pragma once

#include <atomic>

namespace qz::platform::sys {

/// The back end one service answers through: the one a test (or the program) installed,
/// else the real one, made on first use. Installing null returns to the real back end.
/// The installed object is not owned and must outlive its installation. The real back end
/// is never destroyed, so that reports made while the process ends (crashes, fatal
/// errors) still find it.
template <typename Service, typename RealBackEnd>
class ServiceSlot
{
public:
    Service& get()
    {
        Service* installed = m_installed.load(std::memory_order_acquire);
        if (installed != nullptr) {
            return *installed;
        }
        static RealBackEnd* const real = new RealBackEnd();
        return *real;
    }

    void install(Service* backEnd) { m_installed.store(backEnd, std::memory_order_release); }

private:
    std::atomic<Service*> m_installed{nullptr};
};

} // namespace qz::platform::sys
