#include "qz/engine/type/AbstractFontType.h"

#include "qz/engine/type/TypeClassFrame.h"

namespace qz::engine::type {

using base::handle::UH;
using base::typebase::EnvPointer;

namespace {

const char* const RESOURCE_FLAGS = "EditorHint_Type_Resource|EditorHint_MustInherit_FontResource";

} // namespace

AbstractFontType::AbstractFontType(base::EnvHolderBase* environment) : TypeBase(environment)
{
    markAbstractTypeClass(*this);
}

qz::math::Vec2<float> AbstractFontType::getTextSize(const char*) const
{
    return {0.0f, 0.0f};
}

qz::math::Vec2<float> AbstractFontType::getSpaceSize() const
{
    return {0.0f, 0.0f};
}

float AbstractFontType::getTextHeight() const
{
    return 0.0f;
}

bool AbstractFontType::hasSameFontSettings(const AbstractFontType* other) const
{
    return other != nullptr && isBold() == other->isBold() && isItalic() == other->isItalic() &&
           getFontWidth() == other->getFontWidth() && getFontHeight() == other->getFontHeight() &&
           getLineHeight() == other->getLineHeight();
}

UH AbstractFontType::getFontResource() const
{
    return base::handle::UH_NONE;
}

const base::UHPropertyArray& AbstractFontType::getCompatibilityFontResources() const
{
    static const base::UHPropertyArray none;
    return none;
}

std::int32_t AbstractFontType::getFontWidth() const
{
    return 10;
}

std::int32_t AbstractFontType::getFontHeight() const
{
    return 10;
}

std::int32_t AbstractFontType::getLineHeight() const
{
    return 10;
}

bool AbstractFontType::isBold() const
{
    return false;
}

bool AbstractFontType::isItalic() const
{
    return false;
}

std::int32_t AbstractFontType::getOutlineWidth() const
{
    return 0;
}

const qz::math::Color3<float>& AbstractFontType::getColor() const
{
    static const qz::math::Color3<float> black(0.0f, 0.0f, 0.0f);
    return black;
}

float AbstractFontType::getAlpha() const
{
    return 1.0f;
}

void AbstractFontType::setFontResource(UH) {}
void AbstractFontType::setCompatibilityFontResources(const base::UHPropertyArray&) {}
void AbstractFontType::setFontWidth(std::int32_t) {}
void AbstractFontType::setFontHeight(std::int32_t) {}
void AbstractFontType::setLineHeight(std::int32_t) {}
void AbstractFontType::setBold(bool) {}
void AbstractFontType::setItalic(bool) {}
void AbstractFontType::setOutlineWidth(std::int32_t) {}
void AbstractFontType::setColor(const qz::math::Color3<float>&) {}
void AbstractFontType::setAlpha(float) {}

base::InstanceBase* AbstractFontType::createNewInstanceOrComponent(base::objectbase::ObjectManager*,
                                                                   base::InstanceBase*)
{
    return nullptr;
}

QZ_REFLECT(AbstractFontType, "AFoT", 2, "engine.type", "")
{
    using T = AbstractFontType;
    r.property("FontResource", &T::getFontResource, &T::setFontResource, base::handle::UH_NONE, RESOURCE_FLAGS);
    r.property("CompatibilityFontResources", &T::getCompatibilityFontResources, &T::setCompatibilityFontResources,
               base::UHPropertyArray(), RESOURCE_FLAGS);
    r.property("FontWidth", &T::getFontWidth, &T::setFontWidth, 0);
    r.property("FontHeight", &T::getFontHeight, &T::setFontHeight, 10);
    r.property("LineHeight", &T::getLineHeight, &T::setLineHeight, 10);
    r.property("Bold", &T::isBold, &T::setBold, false);
    r.property("Italic", &T::isItalic, &T::setItalic, false);
    r.property("OutlineWidth", &T::getOutlineWidth, &T::setOutlineWidth, 0);
    r.property("Color", &T::getColor, &T::setColor, qz::math::Color3<float>(1.0f, 1.0f, 1.0f));
    r.property("Alpha", &T::getAlpha, &T::setAlpha, 1.0f);
}

QZ_FACTORY(AbstractFontType, EnvPointer, "qz::engine::base::typebase::EnvPointer", 2);

QZ_TYPE_CLASS_STATIC_TYPE(AbstractFontType, "AbstractFont", "EditorAbstract|GameAbstract|EditorHint_Icon_Material");

} // namespace qz::engine::type
