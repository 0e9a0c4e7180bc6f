#include "qz/gameplay/TeamEnum.h"

#include "qz/container/BitSetType.h"
#include "qz/container/BitSetTypeManager.h"
#include "qz/string/DynamicString.h"

namespace qz::gameplay {

using qz::container::BitSetType;
using qz::container::BitSetTypeManager;
using qz::string::DynamicString;

namespace {

const BitSetType* makeTeamType()
{
    const BitSetTypeManager::BitDefinition definitions[] = {
        {DynamicString::constructStatic("Player"), 0},
        {DynamicString::constructStatic("Enemy"), 0},
        {DynamicString::constructStatic("Neutral"), 0},
    };
    return BitSetTypeManager::getInstance()->createBitSetType(DynamicString::constructStatic("Team"), definitions,
                                                              3);
}

// Components make team masks while their classes register; this makes sure the
// description exists before the bit-set types are frozen even when none asks first.
[[maybe_unused]] const bool teamTypeCreated = TeamEnum::getTeamType() != nullptr;

} // namespace

const BitSetType* TeamEnum::getTeamType()
{
    static const BitSetType* const type = makeTeamType();
    return type;
}

// Without the description (frozen before it was made) the value is of the type "Empty"
// rather than of a missing type.
TeamEnum::TeamEnum() : BitSet(getTeamType() != nullptr ? BitSet(*getTeamType()) : BitSet()) {}

} // namespace qz::gameplay
