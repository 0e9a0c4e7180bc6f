#include "qz/area/AreaGroup.h"

qz::engine::base::RenamableEnumNames& qz::engine::base::EnumDescription<qz::area::AreaGroup>::names()
{
    static RenamableEnumNames names("AreaGroup", 0);
    return names;
}

namespace qz::area {

AreaGroup getAreaGroupByName(const char* name)
{
    return engine::base::EnumType<AreaGroup>::fromName(name);
}

} // namespace qz::area
