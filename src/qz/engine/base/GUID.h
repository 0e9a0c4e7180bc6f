#pragma once

#include <cstddef>
#include <cstdint>

namespace qz::engine::base {

/// The identity of a saved or synchronised object, kept across save, load, cloning and
/// network transfer. Four 32-bit words stored little-endian; byte n is byte n of that
/// image (byte 0 is the lowest byte of word 0):
///   0-3   number (a caller's number, a counter with a flag in bit 31, or a name hash)
///   4-5   generator counter or run stamp;  6-7  creation time of type GUIDs
///   8     creator byte;  9  object kind 0-3;  10  marker (0x77 made, 0xAA none)
///   11-12 random bytes of run-time GUIDs;  13  origin (0x33 run time, 0x44 name, 0x55 type)
/// A default-constructed GUID is the none GUID {0, 0, 0x00AA0000, 0}.
class GUID
{
public:
    static constexpr std::uint8_t MARKER_MADE = 0x77;
    static constexpr std::uint8_t MARKER_NONE = 0xAA;
    static constexpr std::uint8_t ORIGIN_RUN_TIME = 0x33;
    static constexpr std::uint8_t ORIGIN_NAME = 0x44;
    static constexpr std::uint8_t ORIGIN_TYPE_NAME = 0x55;
    /// Room for the longest text of `format`, with its terminating zero.
    static constexpr std::size_t TEXT_CAPACITY = 58;

    constexpr GUID() noexcept = default;
    /// Stores the words, then validates: words that fail give the none GUID.
    GUID(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3) noexcept;
    /// Reads each text as a hexadecimal 32-bit number (leading white space, an optional
    /// sign and 0x prefix; no digits give 0; beyond 32 bits gives 0xFFFFFFFF; a minus sign
    /// negates modulo 2^32), then validates. A null text reads as 0.
    GUID(const char* t0, const char* t1, const char* t2, const char* t3) noexcept;

    /// The words exactly as given, unchecked: for values read back from bytes.
    static constexpr GUID fromRawWords(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2,
                                       std::uint32_t w3) noexcept
    {
        GUID guid;
        guid.words_[0] = w0;
        guid.words_[1] = w1;
        guid.words_[2] = w2;
        guid.words_[3] = w3;
        return guid;
    }

    /// Legal when byte 13 is an origin code and byte 10 a marker, or when this is the none
    /// GUID. A legal GUID is kept and true returned; otherwise it becomes the none GUID and
    /// the process-wide invalid-GUID mark is raised.
    bool validate() noexcept;

    /// Whether any GUID failed validation since the mark was last cleared (any thread).
    static bool isInvalidGUIDMarkRaised() noexcept;
    static void clearInvalidGUIDMark() noexcept;

    friend constexpr bool operator==(const GUID&, const GUID&) noexcept = default;
    /// The 16 bytes compared as unsigned values from byte 0 to byte 15.
    friend bool operator<(const GUID& a, const GUID& b) noexcept;

    constexpr std::uint32_t getWord(int index) const noexcept { return words_[index & 3]; }
    std::uint32_t getWord0() const noexcept { return words_[0]; }
    void setWord0(std::uint32_t value) noexcept { words_[0] = value; }
    /// Bytes 4-5.
    std::uint16_t getWord1Low() const noexcept { return static_cast<std::uint16_t>(words_[1]); }
    void setWord1Low(std::uint16_t value) noexcept;
    /// Bytes 6-7.
    std::uint16_t getWord1High() const noexcept { return static_cast<std::uint16_t>(words_[1] >> 16); }
    void setWord1High(std::uint16_t value) noexcept;
    /// Any of bytes 0-15; 0 for an index outside them.
    std::uint8_t getByte(int index) const noexcept;
    /// Any of bytes 0-15; an index outside them changes nothing.
    void setByte(int index, std::uint8_t value) noexcept;

    /// Byte 9, read as 0 when above 3.
    std::uint32_t getKind() const noexcept;
    bool isNameGUID() const noexcept { return getByte(13) == ORIGIN_NAME; }
    bool isTypeGUID() const noexcept { return getByte(13) == ORIGIN_TYPE_NAME; }
    /// Bytes 6, 7, 8, 11 and 12 zero and byte 13 the run-time origin.
    bool isSequential() const noexcept;
    /// Rewrites a kind stored with the older codes (4, 5-41) as 1, 2 or 3.
    void normalizeKind() noexcept;

    /// The XOR of the four words, the key of the GUID indexes and of the network caches.
    std::size_t getHash() const noexcept
    {
        return words_[0] ^ words_[1] ^ words_[2] ^ words_[3];
    }

    /// (number, with bit 31 when the manager flag is set; run stamp).
    static void packSequential(std::uint32_t number, std::uint32_t runStamp, bool managerFlag,
                               std::uint32_t& word0, std::uint32_t& word1) noexcept;
    static void unpackSequential(std::uint32_t word0, std::uint32_t word1, std::uint32_t& number,
                                 std::uint32_t& runStamp, bool& managerFlag) noexcept;
    /// A GUID that peers agree on: the number (bit 31 when the manager flag is set), the run
    /// stamp, kind 2 for managers and 3 otherwise, run-time origin, no random bytes.
    static GUID makeSequential(std::uint16_t runStamp, std::uint32_t number,
                               bool managerFlag) noexcept;
    /// The same GUID for the same name in every run: the name's hash, the kind, name origin.
    /// A null name counts as the empty text.
    static GUID fromName(const char* name, std::uint32_t kind) noexcept;
    /// The 32-bit name hash of name and type GUIDs; 0 for the empty or null text.
    static std::uint32_t hashName(const char* text) noexcept;

    /// "GUID_NONE" for the none GUID, else "GUID('0x%08X','0x%08X','0x%08X','0x%08X')",
    /// cut to capacity - 1 characters and terminated. Returns the characters written.
    std::size_t format(char* buffer, std::size_t capacity) const noexcept;
    /// Reads the text of `format`. Malformed text (null, fewer than four words, a word beyond
    /// 32 bits, no closing "')") gives false and the none GUID. Well-formed words that fail
    /// validation give the none GUID and true.
    static bool parse(const char* text, GUID& result) noexcept;

private:
    std::uint32_t words_[4] = {0, 0, 0x00AA0000u, 0};
};

inline constexpr GUID GUID_NONE{};

/// Hash functor for unordered containers keyed by GUID.
struct GUIDHash
{
    std::size_t operator()(const GUID& guid) const noexcept { return guid.getHash(); }
};

} // namespace qz::engine::base
