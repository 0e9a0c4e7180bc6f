#include "PropertyTestClasses.h"

#include "qz/engine/base/objectbase/ObjectClass.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/objectbase/ReflectTestClasses.h"

namespace qz::engine::base::test {

using qz::math::Vec3;

QZ_REFLECT(Door, "TDor", 3, "game.test", "")
{
    r.property("MinHealth", &Door::getMinHealth, &Door::setMinHealth, 10.0f, "NoSave", "Health below which it breaks");
    r.property("Armor", &Door::getArmor, &Door::setArmor, 2.5f, "ReadOnly");
    r.property("Open", &Door::getOpen, &Door::setOpen, true);
    r.property("Level", &Door::getLevel, &Door::setLevel, std::int8_t(0));
    r.property("Width", &Door::getWidth, &Door::setWidth, std::int16_t(0));
    r.property("Count", &Door::getCount, &Door::setCount, 3);
    r.property("Mask", &Door::getMask, &Door::setMask, 0u);
    r.property("Position", &Door::getPosition, &Door::setPosition, Vec3<float>(1.0f, 2.0f, 3.0f));
    r.property("Size", &Door::getSize, &Door::setSize, qz::math::Vec2<float>());
    r.property("Rotation", &Door::getRotation, &Door::setRotation, qz::math::Quaternion<float>(0, 0, 0, 1));
    r.property("Color", &Door::getColor, &Door::setColor, qz::math::Color3<float>(1, 1, 1));
    r.property("Label", &Door::getLabel, &Door::setLabel, qz::string::DynamicString("door"));
    r.property("Note", &Door::getNote, &Door::setNote, qz::string::TemporaryHeapString());
    r.property("Target", &Door::getTarget, &Door::setTarget, handle::UH_NONE);
    r.property("Key", &Door::getKey, &Door::setKey, GUID_NONE);
    r.property("Link", &Door::getLink, &Door::setLink, handle::SCH_NONE);
    r.property("OpenedAt", &Door::getOpenedAt, &Door::setOpenedAt, qz::time::Time());
    r.property("Codes", &Door::getCodes, &Door::setCodes, IntPropertyArray());
    r.property("Watchers", &Door::getWatchers, &Door::setWatchers, UHPropertyArray());
    r.property("Turns", &Door::getTurns, &Door::setTurns, QUATPropertyArray());
    r.property("Lines", &Door::getLines, &Door::setLines, TemporaryHeapStringPropertyArray());
    r.property("Layers", &Door::getLayers, &Door::setLayers, qz::container::BitSet());
    r.enumProperty("Mode", &Door::getMode, &Door::setMode, Door::MODE_CLOSED, "NoNetSync", "How the door stands");
}

QZ_REFLECT(SlidingDoor, "TSDr", 3, "game.test", "")
{
    r.property("Speed", &SlidingDoor::getSpeed, &SlidingDoor::setSpeed, 1.5f);
    if (auto* minHealth = static_cast<FloatObjectPropertyBase*>(
                r.getObjectClass().overrideInheritedProperty("MinHealth")))
        minHealth->setDefaultValue(20.0f);
}

// Registration runs once per process, so every test registers through the one shared
// state: registering without a state would leave every later state without the classes.
void Door::ensureRegistered()
{
    objectbase::test::registeredState();
}

void SlidingDoor::ensureRegistered()
{
    objectbase::test::registeredState();
}

std::int32_t doorPropertyIndex(const char* name)
{
    Door::ensureRegistered();
    return Door::getStaticObjectClass()->findPropertyIndexByName(name);
}

ObjectProperty& doorProperty(const char* name)
{
    return *Door::getStaticObjectClass()->getProperty(doorPropertyIndex(name));
}

} // namespace qz::engine::base::test
