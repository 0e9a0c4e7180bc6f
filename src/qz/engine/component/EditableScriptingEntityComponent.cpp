#include "qz/engine/component/EditableScriptingEntityComponent.h"

#include "qz/engine/base/EnumObjectProperty.h"
#include "qz/engine/base/EnvPointer.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"

namespace qz::engine::component {

QZ_COMPONENT_INTERFACE(EditableScriptingEntityComponent, "ESEN", "")
{
    using C = EditableScriptingEntityComponent;
    r.property("EditorComment", &C::getEditorComment, &C::setEditorComment, qz::string::DynamicString(), "");
    r.enumProperty("VisualizationShape", &C::getVisualizationShape, &C::setVisualizationShape,
                   ScriptingVisualizationShapeCircle, "");
    r.property("VisualizationShapeScale", &C::getVisualizationShapeScale, &C::setVisualizationShapeScale, 1.0f, "");
    r.property("VisualizationShapeColor", &C::getVisualizationShapeColor, &C::setVisualizationShapeColor,
               qz::math::Color3<float>(1.0f, 1.0f, 0.0f), "");
    r.enumProperty("VisualizationTextMode", &C::getVisualizationTextMode, &C::setVisualizationTextMode,
                   ScriptingVisualizationTextModeDefault, "");
    r.property("VisualizationShapeOffset", &C::getVisualizationShapeOffset, &C::setVisualizationShapeOffset,
               qz::math::Vec3<float>(0.0f, 0.0f, 0.0f), "");
    r.property("VisualizationNonUniformScale", &C::getVisualizationNonUniformScale,
               &C::setVisualizationNonUniformScale, qz::math::Vec3<float>(1.0f, 1.0f, 1.0f), "Editor_DevDebug");
}

QZ_FACTORY(EditableScriptingEntityComponent, base::EnvPointer, "qz::engine::base::EnvPointer", 3);

} // namespace qz::engine::component
