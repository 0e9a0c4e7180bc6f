#include "qz/engine/base/typebase/TypeRoot.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/typebase/EnvPointer.h"

namespace qz::engine::base::typebase {

TypeRoot::TypeRoot(EnvHolderBase* environment) : TypeBase(environment)
{
    setTypeFlags(getTypeFlags() | TYPE_STATIC);
    setFlags(getFlags() | objectbase::CLASS_FLAG_EDITOR_ABSTRACT | objectbase::CLASS_FLAG_GAME_ABSTRACT);
}

void TypeRoot::write(streambase::ObjectOutputStream& out)
{
    static const qz::string::DynamicString component = qz::string::DynamicString::constructStatic("Component");
    for (std::int32_t i = 0; i < getNumChildren(); ++i)
    {
        if (getChild(i)->getName() == component)
        {
            swapChildren(0, i);
            break;
        }
    }
    TypeBase::write(out);
}

QZ_REFLECT(TypeRoot, "RooT", 2, "engine.base.typebase", "")
{
}

QZ_FACTORY(TypeRoot, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

} // namespace qz::engine::base::typebase
