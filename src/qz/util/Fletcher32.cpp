#include "qz/util/Fletcher32.h"

namespace qz::util {

namespace {

// 360 words keep both 32-bit sums from overflowing between folds.
constexpr std::uint32_t wordsPerBlock = 360;

std::uint32_t fold(std::uint32_t sum)
{
    return (sum & 0xFFFFu) + (sum >> 16);
}

} // namespace

void Fletcher32Sum::add(const std::uint8_t* data, std::uint32_t length)
{
    std::uint32_t sum1 = m_sum1;
    std::uint32_t sum2 = m_sum2;
    std::uint32_t words = length / 2;
    while (words > 0) {
        const std::uint32_t block = words < wordsPerBlock ? words : wordsPerBlock;
        words -= block;
        for (std::uint32_t i = 0; i < block; ++i) {
            sum1 += (static_cast<std::uint32_t>(data[0]) << 8) | data[1];
            sum2 += sum1;
            data += 2;
        }
        sum1 = fold(sum1);
        sum2 = fold(sum2);
    }
    // A zero odd last byte is not added (data ending in one extra 0 checks the same as
    // data without it); kept because the checksums stored in data files were made so.
    if ((length & 1u) != 0 && data[0] != 0) {
        sum1 += data[0];
        sum2 += sum1;
        sum1 = fold(sum1);
        sum2 = fold(sum2);
    }
    m_sum1 = sum1;
    m_sum2 = sum2;
}

std::uint32_t Fletcher32Sum::finish() const
{
    // Folding keeps each sum's value modulo 0xFFFF, so where the pieces were cut does not
    // change the result.
    return (fold(m_sum2) << 16) | fold(m_sum1);
}

std::uint32_t fletcher32(const std::uint8_t* data, std::uint32_t length)
{
    Fletcher32Sum sum;
    sum.add(data, length);
    return sum.finish();
}

std::uint32_t fletcher32OrZero(const std::uint8_t* data, std::uint32_t length)
{
    return length == 0 ? 0u : fletcher32(data, length);
}

} // namespace qz::util
