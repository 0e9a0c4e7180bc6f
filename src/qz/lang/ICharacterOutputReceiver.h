#pragma once

#include <cstdint>

namespace qz::lang {

/// Receives the text of every PrintfHandler::printf call.
class ICharacterOutputReceiver
{
public:
    virtual ~ICharacterOutputReceiver() = default;
    /// text holds length characters followed by a terminating zero.
    virtual void receive(const char* text, std::uint32_t length) = 0;
};

} // namespace qz::lang
