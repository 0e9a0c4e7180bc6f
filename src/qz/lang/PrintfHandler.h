#pragma once

#include <cstdarg>
#include <cstdint>

namespace qz::lang {

class ICharacterOutputReceiver;

/// Mirrors formatted text to the debugger output (standard error here) and to up to four
/// registered receivers.
class PrintfHandler
{
public:
    static constexpr std::uint32_t maxReceivers = 4;

    /// The process-wide handler, created empty on first use and kept by the singletons
    /// holder.
    static PrintfHandler* getInstance();

    PrintfHandler() = default;

    PrintfHandler(const PrintfHandler&) = delete;
    PrintfHandler& operator=(const PrintfHandler&) = delete;

    /// Appends a receiver; false when four are already registered.
    bool addReceiver(ICharacterOutputReceiver* receiver);

    /// Replaces the receiver by the last one and shortens the list; false when it is not
    /// registered.
    bool removeReceiver(ICharacterOutputReceiver* receiver);

    /// Formats the text, writes it to the debugger output and hands it to every receiver
    /// in order. Safe from any thread (each call has its own buffers); receivers are added
    /// and removed by the main thread only.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void vprintf(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    std::uint32_t getReceiverCount() const { return receiverCount_; }
    ICharacterOutputReceiver* getReceiver(std::uint32_t index) const { return receivers_[index]; }

private:
    ICharacterOutputReceiver* receivers_[maxReceivers] = {};
    std::uint32_t receiverCount_ = 0;
};

} // namespace qz::lang
