#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qz::lang {

namespace detail {
/// An unaligned load in the machine's own byte order: one move where the order matches.
template <class Word>
inline Word loadNative(const std::uint8_t* in)
{
    Word value;
    std::memcpy(&value, in, sizeof value);
    return value;
}
} // namespace detail

/// Byte order tag: least significant byte first (files, object streams, packets).
struct LittleEndian
{
    static constexpr void store16(std::uint8_t* out, std::uint16_t value)
    {
        out[0] = static_cast<std::uint8_t>(value);
        out[1] = static_cast<std::uint8_t>(value >> 8);
    }

    static constexpr void store32(std::uint8_t* out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    static constexpr void store64(std::uint8_t* out, std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    static constexpr std::uint16_t load16(const std::uint8_t* in)
    {
        if (!std::is_constant_evaluated() && nativeLittle)
            return detail::loadNative<std::uint16_t>(in);
        return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
    }

    static constexpr std::uint32_t load32(const std::uint8_t* in)
    {
        if (!std::is_constant_evaluated() && nativeLittle)
            return detail::loadNative<std::uint32_t>(in);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | in[i];
        return value;
    }

    static constexpr std::uint64_t load64(const std::uint8_t* in)
    {
        if (!std::is_constant_evaluated() && nativeLittle)
            return detail::loadNative<std::uint64_t>(in);
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | in[i];
        return value;
    }

private:
    static constexpr bool nativeLittle = std::endian::native == std::endian::little;
};

/// Byte order tag: most significant byte first (save records, animation state blocks).
struct BigEndian
{
    static constexpr void store16(std::uint8_t* out, std::uint16_t value)
    {
        out[0] = static_cast<std::uint8_t>(value >> 8);
        out[1] = static_cast<std::uint8_t>(value);
    }

    static constexpr void store32(std::uint8_t* out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
    }

    static constexpr void store64(std::uint8_t* out, std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            out[i] = static_cast<std::uint8_t>(value >> (8 * (7 - i)));
    }

    static constexpr std::uint16_t load16(const std::uint8_t* in)
    {
        return static_cast<std::uint16_t>((in[0] << 8) | in[1]);
    }

    static constexpr std::uint32_t load32(const std::uint8_t* in)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | in[i];
        return value;
    }

    static constexpr std::uint64_t load64(const std::uint8_t* in)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | in[i];
        return value;
    }
};

} // namespace qz::lang
