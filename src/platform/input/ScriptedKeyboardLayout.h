#pragma once

#include "platform/input/KeyboardLayout.h"
#include "platform/input/ScriptedCallLog.h"

#include <map>
#include <mutex>
#include <optional>

namespace qz::platform::input {

/// The United States layout with scriptable extras: a name, AltGr characters and dead keys
/// whose accents combine with the next key.
class ScriptedKeyboardLayout : public KeyboardLayout
{
public:
    std::string name() override;
    std::uint32_t scanToVirtualKey(std::uint32_t scan) override;
    std::uint32_t virtualKeyToScan(std::uint32_t virtualKey) override;
    TypedCharacters toUnicode(std::uint32_t virtualKey, std::uint32_t scan,
                              const std::uint8_t* state) override;
    std::string keyName(std::uint32_t scan, bool extended) override;

    /// The answer of name(); "" makes it fail.
    void setName(std::string name);
    /// The character virtualKey types while Control and Alt (AltGr) are held.
    void setAltGrCharacter(std::uint32_t virtualKey, char16_t character);
    /// Makes virtualKey (without Shift) a dead key for accent; combinations maps a base
    /// character to the combined one.
    void addDeadKey(std::uint32_t virtualKey, char16_t accent,
                    std::map<char16_t, char16_t> combinations);

    const ScriptedCallLog& calls() const { return m_calls; }

private:
    struct DeadKey
    {
        char16_t accent = 0;
        std::map<char16_t, char16_t> combinations;
    };

    std::mutex m_mutex;
    ScriptedCallLog m_calls;
    std::string m_name = "00000409";
    std::map<std::uint32_t, char16_t> m_altGr;
    std::map<std::uint32_t, DeadKey> m_deadKeys;
    /// The dead key typed last, waiting for the key it combines with.
    std::optional<DeadKey> m_pendingDeadKey;
};

} // namespace qz::platform::input
