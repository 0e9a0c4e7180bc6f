#pragma once

#include <cstdint>

namespace qz::util {

/// Fletcher-32 over big-endian 16-bit words (first byte high). An odd last byte is added
/// as the low half of a word unless it is 0. The checksum of no bytes is 0xFFFFFFFF.
std::uint32_t fletcher32(const std::uint8_t* data, std::uint32_t length);

/// Fletcher-32 of data given in pieces, for data too large to hold at once. Every piece
/// but the last must have an even length; the result equals fletcher32 of the whole.
class Fletcher32Sum
{
public:
    void add(const std::uint8_t* data, std::uint32_t length);
    std::uint32_t finish() const;

private:
    std::uint32_t m_sum1 = 0xFFFFu;
    std::uint32_t m_sum2 = 0xFFFFu;
};

/// 0 for no bytes, else fletcher32.
std::uint32_t fletcher32OrZero(const std::uint8_t* data, std::uint32_t length);

} // namespace qz::util
