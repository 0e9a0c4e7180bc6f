#include "qz/engine/base/GUID.h"

#include "qz/string/StringConversions.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace qz::engine::base {

namespace {

bool skipLiteral(const char*& p, const char* literal)
{
    const std::size_t length = std::strlen(literal);
    if (std::strncmp(p, literal, length) != 0) {
        return false;
    }
    p += length;
    return true;
}

} // namespace

namespace {

/// Raised by every failed validation; read and cleared by whoever watches for bad data.
std::atomic<bool> s_invalidGUIDMark{false};

} // namespace

GUID::GUID(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3) noexcept
    : words_{w0, w1, w2, w3}
{
    validate();
}

GUID::GUID(const char* t0, const char* t1, const char* t2, const char* t3) noexcept
{
    const char* texts[4] = {t0, t1, t2, t3};
    for (int i = 0; i < 4; ++i) {
        words_[i] = texts[i] != nullptr ? qz::string::stringToHex32(texts[i]).value : 0;
    }
    validate();
}

bool GUID::validate() noexcept
{
    // The none GUID carries no origin byte but is the one legal GUID that was not made by
    // the generator; without this it would fail its own check.
    if (*this == GUID_NONE) {
        return true;
    }
    const std::uint8_t origin = getByte(13);
    const std::uint8_t marker = getByte(10);
    const bool originLegal =
        origin == ORIGIN_RUN_TIME || origin == ORIGIN_NAME || origin == ORIGIN_TYPE_NAME;
    const bool markerLegal = marker == MARKER_MADE || marker == MARKER_NONE;
    if (originLegal && markerLegal) {
        return true;
    }
    *this = GUID_NONE;
    s_invalidGUIDMark.store(true, std::memory_order_relaxed);
    return false;
}

bool GUID::isInvalidGUIDMarkRaised() noexcept
{
    return s_invalidGUIDMark.load(std::memory_order_relaxed);
}

void GUID::clearInvalidGUIDMark() noexcept
{
    s_invalidGUIDMark.store(false, std::memory_order_relaxed);
}

bool operator<(const GUID& a, const GUID& b) noexcept
{
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t x = a.getByte(i);
        const std::uint8_t y = b.getByte(i);
        if (x != y) {
            return x < y;
        }
    }
    return false;
}

void GUID::setWord1Low(std::uint16_t value) noexcept
{
    words_[1] = (words_[1] & 0xFFFF0000u) | value;
}

void GUID::setWord1High(std::uint16_t value) noexcept
{
    words_[1] = (words_[1] & 0x0000FFFFu) | (static_cast<std::uint32_t>(value) << 16);
}

std::uint8_t GUID::getByte(int index) const noexcept
{
    if (index < 0 || index > 15) {
        return 0;
    }
    return static_cast<std::uint8_t>(words_[index / 4] >> (8 * (index % 4)));
}

void GUID::setByte(int index, std::uint8_t value) noexcept
{
    if (index < 0 || index > 15) {
        return;
    }
    const int shift = 8 * (index % 4);
    std::uint32_t& word = words_[index / 4];
    word = (word & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
}

std::uint32_t GUID::getKind() const noexcept
{
    const std::uint8_t kind = getByte(9);
    return kind > 3 ? 0 : kind;
}

bool GUID::isSequential() const noexcept
{
    return getByte(6) == 0 && getByte(7) == 0 && getByte(8) == 0 && getByte(11) == 0 &&
           getByte(12) == 0 && getByte(13) == ORIGIN_RUN_TIME;
}

void GUID::normalizeKind() noexcept
{
    // Saved data from before the kinds were folded into four carries one code per
    // object family; map each family to the level it now lives at.
    const std::uint8_t kind = getByte(9);
    if (kind == 4 || (kind >= 22 && kind <= 25)) {
        setByte(9, 2);
    } else if ((kind >= 5 && kind <= 11) || kind == 21) {
        setByte(9, 1);
    } else if ((kind >= 12 && kind <= 20) || (kind >= 26 && kind <= 41)) {
        setByte(9, 3);
    }
}

void GUID::packSequential(std::uint32_t number, std::uint32_t runStamp, bool managerFlag,
                          std::uint32_t& word0, std::uint32_t& word1) noexcept
{
    word0 = managerFlag ? (number | 0x80000000u) : number;
    word1 = runStamp;
}

void GUID::unpackSequential(std::uint32_t word0, std::uint32_t word1, std::uint32_t& number,
                            std::uint32_t& runStamp, bool& managerFlag) noexcept
{
    runStamp = word1;
    number = word0 & 0x7FFFFFFFu;
    managerFlag = (word0 & 0x80000000u) != 0;
}

GUID GUID::makeSequential(std::uint16_t runStamp, std::uint32_t number, bool managerFlag) noexcept
{
    const std::uint32_t kind = managerFlag ? 2 : 3;
    return fromRawWords(managerFlag ? (number | 0x80000000u) : number, runStamp,
                        (kind << 8) | (static_cast<std::uint32_t>(MARKER_MADE) << 16),
                        static_cast<std::uint32_t>(ORIGIN_RUN_TIME) << 8);
}

GUID GUID::fromName(const char* name, std::uint32_t kind) noexcept
{
    return fromRawWords(hashName(name), 0,
                        ((kind & 0xFFu) << 8) | (static_cast<std::uint32_t>(MARKER_MADE) << 16),
                        static_cast<std::uint32_t>(ORIGIN_NAME) << 8);
}

std::uint32_t GUID::hashName(const char* text) noexcept
{
    if (text == nullptr) {
        return 0;
    }
    std::uint32_t hash = 0;
    std::uint32_t shift = 0;
    for (std::uint32_t i = 0; text[i] != '\0'; ++i) {
        // Each character counts as a signed byte, so texts with bytes above 127 hash as
        // they always have.
        const auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[i])));
        hash += (c << shift) + (i + 13) * c;
        shift += 4;
        if (shift > 23) {
            shift -= 23;
        }
    }
    return hash;
}

std::size_t GUID::format(char* buffer, std::size_t capacity) const noexcept
{
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    int length;
    if (*this == GUID_NONE) {
        length = std::snprintf(buffer, capacity, "GUID_NONE");
    } else {
        length = std::snprintf(buffer, capacity, "GUID('0x%08X','0x%08X','0x%08X','0x%08X')",
                               words_[0], words_[1], words_[2], words_[3]);
    }
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    const auto written = static_cast<std::size_t>(length);
    return written < capacity ? written : capacity - 1;
}

bool GUID::parse(const char* text, GUID& result) noexcept
{
    result = GUID_NONE;
    if (text == nullptr) {
        return false;
    }
    if (std::strcmp(text, "GUID_NONE") == 0) {
        return true;
    }
    const char* p = text;
    if (!skipLiteral(p, "GUID('")) {
        return false;
    }
    std::uint32_t words[4];
    for (int i = 0; i < 4; ++i) {
        const qz::string::Hex32Reading reading = qz::string::stringToHex32(p);
        // A word that does not fit is refused rather than cut or saturated into another
        // object's identity.
        if (!reading.hasDigits || reading.overflow) {
            return false;
        }
        words[i] = reading.value;
        p = reading.end;
        if (!skipLiteral(p, i < 3 ? "','" : "')")) {
            return false;
        }
    }
    result = fromRawWords(words[0], words[1], words[2], words[3]);
    result.validate();
    return true;
}

} // namespace qz::engine::base
