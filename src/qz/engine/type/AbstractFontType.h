#pragma once

#include "qz/engine/base/PropertyArrayTypes.h"
#include "qz/engine/base/handle/UH.h"
#include "qz/engine/base/typebase/TypeBase.h"
#include "qz/math/Color3.h"
#include "qz/math/Vec2.h"

namespace qz::engine::type {

/// The type class of fonts: the font interface the GUI measures texts with and the font
/// settings every font type carries. Stores nothing itself: every property goes through
/// the virtual accessors, whose bodies here are fixed answers and setters that do
/// nothing; the renderer's font type implements them on a loaded font.
class AbstractFontType : public base::typebase::TypeBase
{
    QZ_OBJECT(AbstractFontType, base::typebase::TypeBase)

public:
    explicit AbstractFontType(base::EnvHolderBase* environment = nullptr);

    /// Width and height of text in this font.
    virtual qz::math::Vec2<float> getTextSize(const char* text) const;
    /// The size of one space.
    virtual qz::math::Vec2<float> getSpaceSize() const;
    virtual float getTextHeight() const;
    /// Whether other has the same bold, italic, font width, font height and line height;
    /// false for null.
    virtual bool hasSameFontSettings(const AbstractFontType* other) const;

    virtual base::handle::UH getFontResource() const;
    virtual const base::UHPropertyArray& getCompatibilityFontResources() const;
    virtual std::int32_t getFontWidth() const;
    virtual std::int32_t getFontHeight() const;
    virtual std::int32_t getLineHeight() const;
    virtual bool isBold() const;
    virtual bool isItalic() const;
    virtual std::int32_t getOutlineWidth() const;
    virtual const qz::math::Color3<float>& getColor() const;
    virtual float getAlpha() const;
    virtual void setFontResource(base::handle::UH resource);
    virtual void setCompatibilityFontResources(const base::UHPropertyArray& resources);
    virtual void setFontWidth(std::int32_t width);
    virtual void setFontHeight(std::int32_t height);
    virtual void setLineHeight(std::int32_t height);
    virtual void setBold(bool bold);
    virtual void setItalic(bool italic);
    virtual void setOutlineWidth(std::int32_t width);
    virtual void setColor(const qz::math::Color3<float>& color);
    virtual void setAlpha(float alpha);

    /// Font types have no instances: null.
    base::InstanceBase* createNewInstanceOrComponent(base::objectbase::ObjectManager* manager,
                                                     base::InstanceBase* owner) override;
};

} // namespace qz::engine::type
