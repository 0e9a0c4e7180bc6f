#pragma once

#include "qz/engine/base/ComponentBase.h"
#include "qz/engine/base/EnumType.h"
#include "qz/math/Color3.h"
#include "qz/math/Vec3.h"
#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::engine::component {

/// The symbol an editor or debug view draws for a scripting entity.
enum ScriptingVisualizationShape : std::int32_t
{
    ScriptingVisualizationShapeBox,
    ScriptingVisualizationShapeSphere,
    ScriptingVisualizationShapeCone,
    ScriptingVisualizationShapeRectangle,
    ScriptingVisualizationShapeCircle,
    ScriptingVisualizationShapeTriangle,
    ScriptingVisualizationShapeFilledBox,
    ScriptingVisualizationShapeAxisX,
    ScriptingVisualizationShapeAxisY,
    ScriptingVisualizationShapeAxisZ,
    ScriptingVisualizationShapeAxesXY,
    ScriptingVisualizationShapeAxesXZ,
    ScriptingVisualizationShapeAxesYZ,
    ScriptingVisualizationShapeAxesXYZ,
    ScriptingVisualizationShapeLineX,
    ScriptingVisualizationShapeLineY,
    ScriptingVisualizationShapeLineZ,
    ScriptingVisualizationShapeMinimal,
    ScriptingVisualizationShapeLocalLineX,
    ScriptingVisualizationShapeLocalLineY,
    ScriptingVisualizationShapeLocalLineZ,
    ScriptingVisualizationShapeStop,
    ScriptingVisualizationShapeBone,
    ScriptingVisualizationShapeHiddenBone,
};

/// When the visualizer shows text beside the symbol.
enum ScriptingVisualizationTextMode : std::int32_t
{
    ScriptingVisualizationTextModeShowAll,
    ScriptingVisualizationTextModeDefault,
    ScriptingVisualizationTextModeCustomizedOnly,
    ScriptingVisualizationTextModeSelectedOnly,
    ScriptingVisualizationTextModeNoText,
    ScriptingVisualizationTextModeCustomizedCommentOnly,
    ScriptingVisualizationTextModeBone,
};

/// How a scripting entity is drawn as a symbol in the editor and debug views: shape,
/// colour, scales, offset, a comment and when text is shown. Only stores.
class EditableScriptingEntityComponent : public qz::engine::base::ComponentBase
{
    QZ_OBJECT(EditableScriptingEntityComponent, qz::engine::base::ComponentBase)

public:
    using ComponentBase::ComponentBase;

    qz::string::DynamicString getEditorComment() const { return m_editorComment; }
    void setEditorComment(const qz::string::DynamicString& comment) { m_editorComment = comment; }
    ScriptingVisualizationShape getVisualizationShape() const { return m_visualizationShape; }
    void setVisualizationShape(ScriptingVisualizationShape shape) { m_visualizationShape = shape; }
    float getVisualizationShapeScale() const { return m_visualizationShapeScale; }
    void setVisualizationShapeScale(float scale) { m_visualizationShapeScale = scale; }
    qz::math::Color3<float> getVisualizationShapeColor() const { return m_visualizationShapeColor; }
    void setVisualizationShapeColor(const qz::math::Color3<float>& color) { m_visualizationShapeColor = color; }
    ScriptingVisualizationTextMode getVisualizationTextMode() const { return m_visualizationTextMode; }
    void setVisualizationTextMode(ScriptingVisualizationTextMode mode) { m_visualizationTextMode = mode; }
    qz::math::Vec3<float> getVisualizationShapeOffset() const { return m_visualizationShapeOffset; }
    void setVisualizationShapeOffset(const qz::math::Vec3<float>& offset) { m_visualizationShapeOffset = offset; }
    qz::math::Vec3<float> getVisualizationNonUniformScale() const { return m_visualizationNonUniformScale; }
    void setVisualizationNonUniformScale(const qz::math::Vec3<float>& scale) { m_visualizationNonUniformScale = scale; }

private:
    qz::string::DynamicString m_editorComment;
    ScriptingVisualizationShape m_visualizationShape = ScriptingVisualizationShapeCircle;
    float m_visualizationShapeScale = 1.0f;
    qz::math::Color3<float> m_visualizationShapeColor{1.0f, 1.0f, 0.0f};
    ScriptingVisualizationTextMode m_visualizationTextMode = ScriptingVisualizationTextModeDefault;
    qz::math::Vec3<float> m_visualizationShapeOffset{0.0f, 0.0f, 0.0f};
    qz::math::Vec3<float> m_visualizationNonUniformScale{1.0f, 1.0f, 1.0f};
};

} // namespace qz::engine::component

namespace qz::engine::base {

template <>
struct EnumDescription<qz::engine::component::ScriptingVisualizationShape>
{
    static constexpr const char* NAME = "ScriptingVisualizationShape";
    static constexpr const char* NAMESPACE[] = {"engine", "component", ""};
    static constexpr const char* VALUE_NAMES[] = {
        "ScriptingVisualizationShapeBox",        "ScriptingVisualizationShapeSphere",
        "ScriptingVisualizationShapeCone",       "ScriptingVisualizationShapeRectangle",
        "ScriptingVisualizationShapeCircle",     "ScriptingVisualizationShapeTriangle",
        "ScriptingVisualizationShapeFilledBox",  "ScriptingVisualizationShapeAxisX",
        "ScriptingVisualizationShapeAxisY",      "ScriptingVisualizationShapeAxisZ",
        "ScriptingVisualizationShapeAxesXY",     "ScriptingVisualizationShapeAxesXZ",
        "ScriptingVisualizationShapeAxesYZ",     "ScriptingVisualizationShapeAxesXYZ",
        "ScriptingVisualizationShapeLineX",      "ScriptingVisualizationShapeLineY",
        "ScriptingVisualizationShapeLineZ",      "ScriptingVisualizationShapeMinimal",
        "ScriptingVisualizationShapeLocalLineX", "ScriptingVisualizationShapeLocalLineY",
        "ScriptingVisualizationShapeLocalLineZ", "ScriptingVisualizationShapeStop",
        "ScriptingVisualizationShapeBone",       "ScriptingVisualizationShapeHiddenBone"};
};

template <>
struct EnumDescription<qz::engine::component::ScriptingVisualizationTextMode>
{
    static constexpr const char* NAME = "ScriptingVisualizationTextMode";
    static constexpr const char* NAMESPACE[] = {"engine", "component", ""};
    static constexpr const char* VALUE_NAMES[] = {"ScriptingVisualizationTextModeShowAll",
                                                  "ScriptingVisualizationTextModeDefault",
                                                  "ScriptingVisualizationTextModeCustomizedOnly",
                                                  "ScriptingVisualizationTextModeSelectedOnly",
                                                  "ScriptingVisualizationTextModeNoText",
                                                  "ScriptingVisualizationTextModeCustomizedCommentOnly",
                                                  "ScriptingVisualizationTextModeBone"};
};

} // namespace qz::engine::base
