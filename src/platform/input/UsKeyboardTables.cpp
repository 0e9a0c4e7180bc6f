#include "platform/input/UsKeyboardTables.h"

#include <array>

namespace qz::platform::input::us {

namespace {

// Set-1 scan codes 0x00..0x58 to virtual keys. Left and right modifier keys share one
// virtual key; keypad digits give the navigation keys they double as.
constexpr std::array<std::uint8_t, 0x59> kScanToVirtualKey = {
    0x00, 0x1B, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0xBD, 0xBB, 0x08, 0x09, // 0x00
    0x51, 0x57, 0x45, 0x52, 0x54, 0x59, 0x55, 0x49, 0x4F, 0x50, 0xDB, 0xDD, 0x0D, 0x11, 0x41, 0x53, // 0x10
    0x44, 0x46, 0x47, 0x48, 0x4A, 0x4B, 0x4C, 0xBA, 0xDE, 0xC0, 0x10, 0xDC, 0x5A, 0x58, 0x43, 0x56, // 0x20
    0x42, 0x4E, 0x4D, 0xBC, 0xBE, 0xBF, 0x10, 0x6A, 0x12, 0x20, 0x14, 0x70, 0x71, 0x72, 0x73, 0x74, // 0x30
    0x75, 0x76, 0x77, 0x78, 0x79, 0x90, 0x91, 0x24, 0x26, 0x21, 0x6D, 0x25, 0x0C, 0x27, 0x6B, 0x23, // 0x40
    0x28, 0x22, 0x2D, 0x2E, 0x2C, 0x00, 0xE2, 0x7A, 0x7B,                                           // 0x50
};

struct CharacterPair
{
    std::uint8_t virtualKey;
    char16_t plain;
    char16_t shifted;
};

constexpr CharacterPair kPunctuation[] = {
    {0x08, 0x08, 0x08}, {0x09, 0x09, 0x09}, {0x0D, 0x0D, 0x0D}, {0x1B, 0x1B, 0x1B},
    {0x20, u' ', u' '},  {0x6A, u'*', u'*'},  {0x6B, u'+', u'+'},  {0x6D, u'-', u'-'},
    {0x6E, u'.', u'.'},  {0x6F, u'/', u'/'},  {0xBA, u';', u':'},  {0xBB, u'=', u'+'},
    {0xBC, u',', u'<'},  {0xBD, u'-', u'_'},  {0xBE, u'.', u'>'},  {0xBF, u'/', u'?'},
    {0xC0, u'`', u'~'},  {0xDB, u'[', u'{'},  {0xDC, u'\\', u'|'}, {0xDD, u']', u'}'},
    {0xDE, u'\'', u'"'}, {0xE2, u'\\', u'|'},
};

constexpr char16_t kShiftedDigits[] = u")!@#$%^&*(";

constexpr std::array<const char*, 0x59> kPlainNames = {
    "", "Esc", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "Backspace", "Tab",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "Enter", "Ctrl", "A", "S",
    "D", "F", "G", "H", "J", "K", "L", ";", "'", "`", "Shift", "\\", "Z", "X", "C", "V",
    "B", "N", "M", ",", ".", "/", "Right Shift", "Num *", "Alt", "Space", "Caps Lock", "F1", "F2", "F3",
    "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Pause", "Scroll Lock", "Num 7", "Num 8", "Num 9", "Num -",
    "Num 4", "Num 5", "Num 6",
    "Num +", "Num 1", "Num 2", "Num 3", "Num 0", "Num Del", "Sys Req", "", "\\", "F11", "F12",
};

struct ExtendedName
{
    std::uint8_t scan;
    const char* name;
};

constexpr ExtendedName kExtendedNames[] = {
    {0x1C, "Num Enter"}, {0x1D, "Right Ctrl"}, {0x35, "Num /"},     {0x37, "Prnt Scrn"},
    {0x38, "Right Alt"}, {0x45, "Num Lock"},   {0x46, "Break"},     {0x47, "Home"},
    {0x48, "Up"},        {0x49, "Page Up"},    {0x4B, "Left"},      {0x4D, "Right"},
    {0x4F, "End"},       {0x50, "Down"},       {0x51, "Page Down"}, {0x52, "Insert"},
    {0x53, "Delete"},    {0x5B, "Left Windows"}, {0x5C, "Right Windows"}, {0x5D, "Application"},
};

} // namespace

std::uint32_t scanToVirtualKey(std::uint32_t scan)
{
    return scan < kScanToVirtualKey.size() ? kScanToVirtualKey[scan] : 0;
}

std::uint32_t virtualKeyToScan(std::uint32_t virtualKey)
{
    if (virtualKey == 0) {
        return 0;
    }
    for (std::uint32_t scan = 0; scan < kScanToVirtualKey.size(); ++scan) {
        if (kScanToVirtualKey[scan] == virtualKey) {
            return scan;
        }
    }
    return 0;
}

char16_t character(std::uint32_t virtualKey, bool shift)
{
    if (virtualKey >= 0x30 && virtualKey <= 0x39) {
        return shift ? kShiftedDigits[virtualKey - 0x30] : static_cast<char16_t>(virtualKey);
    }
    if (virtualKey >= 0x41 && virtualKey <= 0x5A) {
        return static_cast<char16_t>(shift ? virtualKey : virtualKey + 0x20);
    }
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {
        return static_cast<char16_t>(u'0' + (virtualKey - 0x60));
    }
    for (const CharacterPair& pair : kPunctuation) {
        if (pair.virtualKey == virtualKey) {
            return shift ? pair.shifted : pair.plain;
        }
    }
    return 0;
}

const char* keyName(std::uint32_t scan, bool extended)
{
    if (!extended) {
        return scan < kPlainNames.size() ? kPlainNames[scan] : "";
    }
    for (const ExtendedName& entry : kExtendedNames) {
        if (entry.scan == scan) {
            return entry.name;
        }
    }
    return "";
}

} // namespace qz::platform::input::us
