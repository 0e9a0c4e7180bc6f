#pragma once

#include <cstdint>

namespace qz::engine::base::objectbase {

/// Bits of a class's flag word; the tree node's flag word numbers its bits the same way.
enum ClassFlag : std::uint32_t
{
    CLASS_FLAG_CONSTRUCT_CALLED = 1u << 0,
    CLASS_FLAG_MAGIC_CHECK = 1u << 1,
    CLASS_FLAG_HAS_GUID = 1u << 2,
    CLASS_FLAG_HAS_UH = 1u << 3,
    CLASS_FLAG_EDITOR_HIERARCHY_SYNC_DIRTY = 1u << 4,
    CLASS_FLAG_ALLOCATED_PROPERTY_FLAGS = 1u << 5,
    CLASS_FLAG_DO_NOT_CACHE_SCRIPT_OBJECT = 1u << 6,
    CLASS_FLAG_NO_SAVE = 1u << 7,
    CLASS_FLAG_NO_DIFF_SAVE = 1u << 8,
    CLASS_FLAG_EDITOR_ABSTRACT = 1u << 9,
    CLASS_FLAG_EDITOR_READ_ONLY = 1u << 10,
    CLASS_FLAG_GAME_ABSTRACT = 1u << 11,
    CLASS_FLAG_ALLOW_MULTIPLE_INSTANCES = 1u << 12,
    CLASS_FLAG_EDITOR_HIDE = 1u << 13,
    CLASS_FLAG_IGNORE_WRITE = 1u << 14,
    CLASS_FLAG_EDITOR_ONLY = 1u << 15,
    CLASS_FLAG_NET_SYNC_JOIN_DATA_ONLY = 1u << 16,
};

/// The flag word of a "|"-separated flag text such as "EditorAbstract|GameAbstract",
/// starting from startWord: flag names set their bit, "Remove_EditorAbstract" and
/// "Remove_AllowMultipleInstances" clear theirs, words beginning "Editor_" or
/// "EditorHint_" and unknown words change nothing. Null or empty gives startWord.
std::uint32_t parseClassFlags(const char* text, std::uint32_t startWord);

} // namespace qz::engine::base::objectbase
