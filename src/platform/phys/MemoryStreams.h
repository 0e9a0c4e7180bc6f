#pragma once

#include "platform/phys/EngineHooks.h"

#include <cstdint>
#include <vector>

namespace qz::platform::phys {

/// Reads a memory range the caller owns.
class MemoryByteInput : public ByteInput
{
public:
    MemoryByteInput(const void* data, std::uint32_t size);
    std::uint32_t read(void* destination, std::uint32_t count) override;
    std::uint32_t bytesLeft() const { return size_ - position_; }

private:
    const std::uint8_t* data_;
    std::uint32_t size_;
    std::uint32_t position_ = 0;
};

/// Collects what is written in a growing buffer of its own.
class MemoryByteOutput : public ByteOutput
{
public:
    /// Takes count bytes; none when the buffer cannot grow (or would pass 4 GiB).
    std::uint32_t write(const void* source, std::uint32_t count) override;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace qz::platform::phys
