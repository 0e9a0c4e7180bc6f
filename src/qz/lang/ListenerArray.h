#pragma once

#include <cstdint>
#include <cstdlib>

namespace qz::lang {

/// A plain array of listener pointers that grows by one entry per registration and never
/// shrinks: unregistering empties the entries, and notifying skips empty ones. Not locked:
/// it changes only while its users are set up or torn down, never while notifying.
template <typename Listener>
class ListenerArray
{
public:
    ListenerArray() = default;
    ~ListenerArray() { std::free(entries_); }

    ListenerArray(const ListenerArray&) = delete;
    ListenerArray& operator=(const ListenerArray&) = delete;

    /// Appends; when the array cannot grow the registration is dropped and false returned.
    bool add(Listener* listener)
    {
        auto** grown = static_cast<Listener**>(std::realloc(entries_, (count_ + 1u) * sizeof(Listener*)));
        if (grown == nullptr) {
            return false;
        }
        entries_ = grown;
        entries_[count_++] = listener;
        return true;
    }

    /// Empties every entry equal to the listener.
    void remove(Listener* listener)
    {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (entries_[i] == listener) {
                entries_[i] = nullptr;
            }
        }
    }

    /// Calls call(listener) on every non-empty entry in order.
    template <typename Call>
    void forEach(Call call) const
    {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (entries_[i] != nullptr) {
                call(entries_[i]);
            }
        }
    }

    /// Entries, empty ones included.
    std::uint32_t getEntryCount() const { return count_; }

private:
    Listener** entries_ = nullptr;
    std::uint32_t count_ = 0;
};

} // namespace qz::lang
