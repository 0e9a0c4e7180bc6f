#include "qz/engine/base/objectbase/ClassFlags.h"

#include <cstring>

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
constexpr int FLAG_NAME_COUNT = static_cast<int>(sizeof(FLAG_NAMES) / sizeof(FLAG_NAMES[0]));
static_assert(FLAG_NAME_COUNT == 17);

enum RuleOperation : int
{
    RULE_OR = 1,
    RULE_OR_ALSO = 2,
    RULE_AND = 3,
    RULE_XOR = 4,
};

struct FlagRule
{
    const char* text;
    std::size_t length;
    RuleOperation operation;
    std::uint32_t value;
};

struct FlagRules
{
    FlagRule exact[2];
    FlagRule prefix[2];
};

const FlagRules& getFlagRules()
{
    // Built on the first parse; flag texts are parsed from registration onwards.
    static const FlagRules rules = {
        {{"Remove_EditorAbstract", std::strlen("Remove_EditorAbstract"), RULE_AND, 0x7FFFFDFFu},
         {"Remove_AllowMultipleInstances", std::strlen("Remove_AllowMultipleInstances"), RULE_AND, 0x7FFFEFFFu}},
        {{"Editor_", std::strlen("Editor_"), RULE_OR, 0u},
         {"EditorHint_", std::strlen("EditorHint_"), RULE_OR, 0u}},
    };
    return rules;
}

std::uint32_t applyRule(const FlagRule& rule, std::uint32_t word)
{
    switch (rule.operation)
    {
    case RULE_OR:
    case RULE_OR_ALSO:
        return word | rule.value;
    case RULE_AND:
        return word & rule.value;
    case RULE_XOR:
        return word ^ rule.value;
    }
    return word;
}

std::uint32_t applyPiece(const char* piece, std::size_t length, std::uint32_t word)
{
    for (int bit = 0; bit < FLAG_NAME_COUNT; ++bit)
    {
        if (std::strlen(FLAG_NAMES[bit]) == length && std::memcmp(FLAG_NAMES[bit], piece, length) == 0)
            return word | (1u << bit);
    }
    const FlagRules& rules = getFlagRules();
    for (const FlagRule& rule : rules.exact)
    {
        if (rule.length == length && std::memcmp(rule.text, piece, length) == 0)
        {
            word = applyRule(rule, word);
            break;
        }
    }
    for (const FlagRule& rule : rules.prefix)
    {
        if (rule.length <= length && std::memcmp(rule.text, piece, rule.length) == 0)
        {
            word = applyRule(rule, word);
            break;
        }
    }
    return word;
}

} // namespace

std::uint32_t parseClassFlags(const char* text, std::uint32_t startWord)
{
    std::uint32_t word = startWord;
    if (text == nullptr)
        return word;
    const char* piece = text;
    while (*piece != '\0')
    {
        const char* bar = std::strchr(piece, '|');
        const std::size_t length = bar != nullptr ? static_cast<std::size_t>(bar - piece) : std::strlen(piece);
        word = applyPiece(piece, length, word);
        if (bar == nullptr)
            break;
        piece = bar + 1;
    }
    return word;
}

} // namespace qz::engine::base::objectbase
