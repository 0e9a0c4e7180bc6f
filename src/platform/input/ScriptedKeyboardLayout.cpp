#include "platform/input/ScriptedKeyboardLayout.h"

#include "platform/input/UsKeyboardTables.h"

#include <cstdio>

namespace qz::platform::input {

namespace {
bool held(const std::uint8_t* state, std::size_t entry)
{
    return state != nullptr && (state[entry] & 0x80) != 0;
}
} // namespace

std::unique_ptr<KeyboardLayout> createScriptedKeyboardLayout()
{
    return std::make_unique<ScriptedKeyboardLayout>();
}

std::string ScriptedKeyboardLayout::name()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.add("ScriptedKeyboardLayout::name - " + m_name);
    return m_name;
}

std::uint32_t ScriptedKeyboardLayout::scanToVirtualKey(std::uint32_t scan)
{
    m_calls.add("ScriptedKeyboardLayout::scanToVirtualKey - " + std::to_string(scan));
    return us::scanToVirtualKey(scan);
}

std::uint32_t ScriptedKeyboardLayout::virtualKeyToScan(std::uint32_t virtualKey)
{
    m_calls.add("ScriptedKeyboardLayout::virtualKeyToScan - " + std::to_string(virtualKey));
    return us::virtualKeyToScan(virtualKey);
}

TypedCharacters ScriptedKeyboardLayout::toUnicode(std::uint32_t virtualKey, std::uint32_t scan,
                                                  const std::uint8_t* state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    char line[96];
    std::snprintf(line, sizeof line, "ScriptedKeyboardLayout::toUnicode - vk 0x%X scan %u", virtualKey, scan);
    m_calls.add(line);

    const bool shift = held(state, ShiftEntry);
    const bool control = held(state, ControlEntry);
    const bool alt = held(state, AltEntry);

    TypedCharacters result;
    char16_t typed = 0;
    if (control && alt) {
        const auto found = m_altGr.find(virtualKey);
        typed = found != m_altGr.end() ? found->second : 0;
    } else if (!control) {
        const auto dead = m_deadKeys.find(virtualKey);
        if (dead != m_deadKeys.end() && !shift) {
            // A second dead key replaces the first one.
            m_pendingDeadKey = dead->second;
            result.count = -1;
            result.units[0] = dead->second.accent;
            return result;
        }
        typed = us::character(virtualKey, shift);
    }
    if (typed == 0) {
        return result;
    }
    if (m_pendingDeadKey) {
        const DeadKey pending = *m_pendingDeadKey;
        m_pendingDeadKey.reset();
        if (typed == u' ') {
            result.count = 1;
            result.units[0] = pending.accent;
            return result;
        }
        const auto combined = pending.combinations.find(typed);
        if (combined != pending.combinations.end()) {
            result.count = 1;
            result.units[0] = combined->second;
            return result;
        }
        result.count = 2;
        result.units[0] = pending.accent;
        result.units[1] = typed;
        return result;
    }
    result.count = 1;
    result.units[0] = typed;
    return result;
}

std::string ScriptedKeyboardLayout::keyName(std::uint32_t scan, bool extended)
{
    char line[96];
    std::snprintf(line, sizeof line, "ScriptedKeyboardLayout::keyName - scan 0x%X extended %d", scan, extended ? 1 : 0);
    m_calls.add(line);
    return us::keyName(scan, extended);
}

void ScriptedKeyboardLayout::setName(std::string name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_name = std::move(name);
}

void ScriptedKeyboardLayout::setAltGrCharacter(std::uint32_t virtualKey, char16_t character)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_altGr[virtualKey] = character;
}

void ScriptedKeyboardLayout::addDeadKey(std::uint32_t virtualKey, char16_t accent,
                                        std::map<char16_t, char16_t> combinations)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deadKeys[virtualKey] = DeadKey{accent, std::move(combinations)};
}

} // namespace qz::platform::input
