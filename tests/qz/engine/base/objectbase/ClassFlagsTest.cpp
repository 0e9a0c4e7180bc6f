#include "qz/engine/base/objectbase/ClassFlags.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::engine::base::objectbase;

TEST(ClassFlagsTest, ParsesFlagTextOnTopOfTheStartWord)
{
    struct Case
    {
        const char* text;
        std::uint32_t start;
        std::uint32_t expected;
    } cases[] = {
        {"EditorAbstract|GameAbstract", 0u, 0xA00u},
        {"Remove_EditorAbstract", 0x200u | 0x80u, 0x80u},
        {"Remove_AllowMultipleInstances", 0x1000u | 0x1u, 0x1u},
        // Hints for the editor are accepted and change nothing.
        {"EditorHint_Icon_Implementation", 0x1200u, 0x1200u},
        {"Editor_Category", 0x4u, 0x4u},
        // Unknown words, property flags among them, are ignored.
        {"NoSave|NotAFlag", 0u, 0x80u},
        {"NoNetSync", 0x8u, 0x8u},
        {"", 0x200u, 0x200u},
        {nullptr, 0x200u, 0x200u},
        // Empty pieces match nothing; names match whole pieces only.
        {"|HasUH||", 0u, 0x8u},
        {"NoSaveX|XNoSave|NoSav", 0u, 0u},
        {"ConstructCalled|NetSyncJoinDataOnly", 0u, 0x10001u},
        {"Remove_EditorAbstract|EditorAbstract", 0u, 0x200u},
        {"EditorAbstract|Remove_EditorAbstract", 0u, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseClassFlags(c.text, c.start), c.expected) << (c.text != nullptr ? c.text : "(null)");
}

TEST(ClassFlagsTest, EveryFlagNameSetsItsBit)
{
    const char* names[] = {"ConstructCalled", "MagicCheck", "HasGUID", "HasUH", "EditorHierarchySyncDirty",
                           "AllocatedPropertyFlags", "DoNotCacheScriptObject", "NoSave", "NoDiffSave",
                           "EditorAbstract", "EditorReadOnly", "GameAbstract", "AllowMultipleInstances",
                           "EditorHide", "IgnoreWrite", "EditorOnly", "NetSyncJoinDataOnly"};
    for (std::uint32_t bit = 0; bit < 17; ++bit)
        EXPECT_EQ(parseClassFlags(names[bit], 0u), 1u << bit) << names[bit];
}

} // namespace
