#include "qz/engine/base/objectbase/ClassFlags.h"

#include "qz/engine/base/FlagTextParser.h"

#include <iterator>

namespace qz::engine::base::objectbase {

namespace {

/// The 17 flag names, bit 0 first.
constexpr const char* FLAG_NAMES[] = {
    "ConstructCalled", "MagicCheck",     "HasGUID",        "HasUH",
    "EditorHierarchySyncDirty", "AllocatedPropertyFlags", "DoNotCacheScriptObject", "NoSave",
    "NoDiffSave",      "EditorAbstract", "EditorReadOnly", "GameAbstract",
    "AllowMultipleInstances", "EditorHide", "IgnoreWrite", "EditorOnly",
    "NetSyncJoinDataOnly",
};
static_assert(std::size(FLAG_NAMES) == 17);

// The removal words clear their flag (and, as the masks always have, the top bit).
constexpr FlagRule WORD_RULES[] = {
    {"Remove_EditorAbstract", FlagRuleOperation::And, 0x7FFFFDFFu},
    {"Remove_AllowMultipleInstances", FlagRuleOperation::And, 0x7FFFEFFFu},
};

// Words for the editor are accepted and change nothing.
constexpr FlagRule PREFIX_RULES[] = {
    {"Editor_", FlagRuleOperation::Or, 0u},
    {"EditorHint_", FlagRuleOperation::Or, 0u},
};

constexpr FlagTextTables CLASS_FLAG_TABLES = {FLAG_NAMES, WORD_RULES, PREFIX_RULES};

} // namespace

std::uint32_t parseClassFlags(const char* text, std::uint32_t startWord)
{
    return parseFlagText(text, startWord, CLASS_FLAG_TABLES);
}

} // namespace qz::engine::base::objectbase
