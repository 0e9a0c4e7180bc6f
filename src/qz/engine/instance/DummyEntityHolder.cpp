#include "qz/engine/instance/DummyEntityHolder.h"

#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/GUID.h"
#include "qz/engine/base/InstanceManager.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/base/typebase/StaticType.h"
#include "qz/engine/component/TransformComponent.h"

namespace qz::engine::instance {

QZ_REFLECT(DummyEntityHolder, "DuEH", 3, "engine.instance",
           "EditorAbstract|EditorHide|EditorHint_Icon_DummyInstanceHolder")
{
    r.property("OriginalType", &DummyEntityHolder::getOriginalType, &DummyEntityHolder::setOriginalType,
               base::handle::UH(), "NoEdit|Editor_Debug");
}

QZ_FACTORY(DummyEntityHolder, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

QZ_STATIC_TYPE(DummyEntityHolder);

base::InstanceBase* DummyEntityHolder::replaceWithType(base::handle::UH type)
{
    base::InstanceManager* instances = getInstanceManager();
    if (instances == nullptr)
        return nullptr;
    // The parent is held by handle: the deletion below could take it too.
    base::InstanceBase* parentNode = base::InstanceBase::cast(getParent());
    const base::handle::UH parentUH = parentNode != nullptr ? parentNode->getUnifiedHandle() : base::handle::UH();
    const base::GUID guid = getGUID();
    qz::math::Vec3<float> position(0.0f, 0.0f, 0.0f);
    qz::math::Quaternion<float> rotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (const component::TransformComponent* transform = getTransformComponent())
    {
        position = transform->getPositionRef();
        rotation = transform->getRotation();
    }
    instances->deleteInstanceInstantly(this); // this is gone from here on

    if (type == base::handle::UH())
        return nullptr;
    base::InstanceBase* replacement = instances->createNewInstanceOrComponent(nullptr, type);
    if (replacement == nullptr)
        return nullptr;
    replacement->setGUID(guid);
    instances->registerInstance(replacement);
    if (base::InstanceBase* parent = instances->getInstanceByUH(parentUH))
        parent->addChild(replacement);
    replacement->start();
    if (Entity* entity = Entity::cast(replacement))
        if (component::TransformComponent* transform = entity->getTransformComponent())
        {
            transform->setPosition(position);
            transform->setRotation(rotation);
        }
    return replacement;
}

} // namespace qz::engine::instance
