#include "qz/engine/base/objectbase/ClassRegistrationUtils.h"

#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/ObjectClass.h"

#include <string>

namespace qz::engine::base::objectbase {

std::int32_t findPropertyIndexCached(qz::string::DynamicString& cachedName, std::int32_t& cachedIndex,
                                     const ObjectClass& objectClass)
{
    if (cachedName.isEmpty())
    {
        if (const ObjectProperty* property = objectClass.getProperty(cachedIndex))
            cachedName = property->getName();
    }
    const ObjectProperty* property = objectClass.getProperty(cachedIndex);
    if (property == nullptr || property->getName() != cachedName)
        cachedIndex = objectClass.findPropertyIndexByName(cachedName.getChars());
    return cachedIndex;
}

void addNoNetSyncToInheritedProperty(const char* name, ObjectClass& objectClass)
{
    ObjectProperty* clone = objectClass.overrideInheritedProperty(name);
    if (clone == nullptr)
        return;
    const char* oldText = clone->getFlagText();
    std::string text = oldText != nullptr ? oldText : "";
    if (!text.empty())
        text += '|';
    text += "NoNetSync";
    // Property flag texts are borrowed for the run: the new one is interned for good.
    const qz::string::DynamicString permanent(text.data(), text.size(), true);
    clone->setFlagText(permanent.getChars());
    clone->setFlags(ObjectProperty::parseFlags(permanent.getChars()));
}

} // namespace qz::engine::base::objectbase
