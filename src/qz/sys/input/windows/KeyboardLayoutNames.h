#pragma once

#include "qz/container/Map.h"
#include "qz/string/DynamicString.h"
#include "qz/string/TemporaryHeapString.h"

namespace qz::sys::input::windows {

/// The process-wide table of keyboard layout display names, keyed by the layout's
/// 8-digit upper-case hexadecimal identifier. Made and filled on first use (from the input
/// module's thread) and destroyed with the other singletons; not written afterwards.
class KeyboardLayoutNames
{
public:
    static KeyboardLayoutNames* getInstance();

    /// The display name of a layout identifier, or null when the table lacks it.
    const qz::string::DynamicString* find(const char* identifier) const;
    std::size_t size() const { return names_.size(); }

private:
    KeyboardLayoutNames();

    qz::container::Map<qz::string::TemporaryHeapString, qz::string::DynamicString> names_;
};

/// The current layout's identifier followed by " (" + its display name + ")" when the table
/// knows it; "" when the layout cannot be read.
qz::string::DynamicString getKeyboardLayoutName();

} // namespace qz::sys::input::windows
