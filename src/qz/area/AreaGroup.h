#pragma once

#include "qz/engine/base/EnumType.h"

#include <cstdint>

namespace qz::area {

/// The 32 groups of areas; a group selects the bit-set type of an area's masks. The names
/// are the game data's to give (Lua area.AreaGroup.rename).
enum AreaGroup : std::int32_t
{
    AreaGroup0 = 0,
};

/// The lowest group whose current name is name; group 0 when none is.
AreaGroup getAreaGroupByName(const char* name);

} // namespace qz::area

template <>
struct qz::engine::base::EnumDescription<qz::area::AreaGroup>
{
    static constexpr const char* NAME = "AreaGroup";
    static constexpr const char* NAMESPACE[] = {"area", ""};
    static RenamableEnumNames& names();
};
