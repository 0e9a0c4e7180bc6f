#include "qz/filtering/FilterSharedState.h"

#include "qz/lang/SingletonsHolder.h"

namespace qz::filtering {

std::uint32_t activeLayerMask = 0;
std::uint32_t visibleLayersMask = 0;
bool allLayersActive = false;

namespace {

template <typename Holder>
qz::string::DynamicString& sharedText()
{
    static Holder* instance = nullptr;
    return qz::lang::getSingleton(instance)->text;
}

} // namespace

qz::string::DynamicString& getInstanceSearchString()
{
    return sharedText<InstanceSearchFilterCrap>();
}

qz::string::DynamicString& getTypeSearchString()
{
    return sharedText<TypeSearchFilterCrap>();
}

qz::string::DynamicString& getResourceSearchString()
{
    return sharedText<ResourceSearchFilterCrap>();
}

qz::string::DynamicString& getChooseObjectDialogSearchString()
{
    return sharedText<ChooseObjectDialogSearchFilterCrap>();
}

qz::string::DynamicString& getAddComponentTypeDialogSearchString()
{
    return sharedText<AddComponentTypeDialogSearchFilterCrap>();
}

qz::string::DynamicString& getChooseObjectDialogClassString()
{
    return sharedText<ChooseObjectDialogClassFilterCrap>();
}

void setActiveLayerMaskFromLayer(std::int32_t layer)
{
    activeLayerMask = 1u << (static_cast<std::uint32_t>(layer) & 31u);
}

} // namespace qz::filtering
