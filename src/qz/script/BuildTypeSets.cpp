#include "qz/script/BuildTypeSets.h"

#include "qz/container/BitSet.h"
#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/string/DynamicString.h"

#include <cstddef>
#include <cstdint>

namespace qz::script {

namespace {

using qz::container::BitSet;
using qz::container::BitSetType;
using qz::container::BitSetTypeManager;

const char* const buildTypeNames[] = {
    "BuildTypeAll",      "BuildTypeSteamWindows", "BuildTypeSteamOSX",    "BuildTypeSteamLinux",
    "BuildTypeWindows",  "BuildTypeAppStoreOSX",  "BuildTypeLinux",       "BuildTypePlaystation3",
    "BuildTypeXBox360",  "BuildTypeWiiU",         "BuildTypePS4",         "BuildTypeXBoxOne",
    "BuildTypeGCluster", "BuildTypeOnLive",       "BuildTypeNvidiaShield"};

const char* const platformNames[] = {"PlatformAll",          "PlatformWindows", "PlatformOSX",
                                     "PlatformLinux",        "PlatformPlaystation3", "PlatformXBox360",
                                     "PlatformWiiU",         "PlatformPS4",     "PlatformXBoxOne",
                                     "PlatformAndroid"};

/// Creates the type name from names, every bit on by default.
template <std::size_t N>
const BitSetType* createAllOnType(const char* name, const char* const (&names)[N])
{
    BitSetTypeManager::BitDefinition definitions[N];
    for (std::size_t i = 0; i < N; ++i)
        definitions[i] = BitSetTypeManager::BitDefinition{qz::string::DynamicString::constructStatic(names[i]), 1};
    return BitSetTypeManager::getInstance()->createBitSetType(qz::string::DynamicString::constructStatic(name),
                                                              definitions, static_cast<std::uint32_t>(N));
}

/// A set of type with its defaults, or with every bit off unless all. Once the manager is
/// frozen a type that was never created cannot be made any more: the set is then of the
/// type "Empty" rather than of a missing type.
BitSet makeSet(const BitSetType* type, bool all)
{
    if (type == nullptr)
        return BitSet();
    BitSet set(*type);
    if (!all)
    {
        for (std::uint32_t i = 0; i < type->getBitCount(); ++i)
            set.clearBit(i);
    }
    return set;
}

const BitSetType* buildTypeType()
{
    static const BitSetType* type = createAllOnType("BuildType", buildTypeNames);
    return type;
}

const BitSetType* platformType()
{
    static const BitSetType* type = createAllOnType("Platform", platformNames);
    return type;
}

// Resource classes make their property defaults while they register; these make sure
// both types exist before the manager is frozen even when no resource class asks first.
[[maybe_unused]] const bool buildTypesCreated = buildTypeType() != nullptr && platformType() != nullptr;

} // namespace

BitSet makeBuildTypeSet(bool all)
{
    return makeSet(buildTypeType(), all);
}

BitSet makePlatformSet(bool all)
{
    return makeSet(platformType(), all);
}

const BitSet& getAllBuildTypes()
{
    static const BitSet set = makeBuildTypeSet(true);
    return set;
}

const BitSet& getAllPlatforms()
{
    static const BitSet set = makePlatformSet(true);
    return set;
}

} // namespace qz::script
