#include "qz/engine/component/AbstractAreaComponent.h"

#include "qz/container/BitSetType.h"
#include "qz/engine/base/LuaSignalWrapper.h"
#include "qz/engine/base/ObjectProperty.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/engine/component/ComponentInterface.h"
#include "qz/engine/component/InterfacePropertyWriter.h"
#include "qz/script/LuaValueArguments.h"

namespace qz::engine::component {

namespace {

enum class MaskFill
{
    None,
    Some,
    All,
};

MaskFill fillOf(const qz::container::BitSet& mask)
{
    const std::uint32_t bitCount = mask.getType().getBitCount();
    std::uint32_t set = 0;
    for (std::uint32_t i = 0; i < bitCount; ++i)
        set += mask.isBitSet(i) ? 1u : 0u;
    if (set == 0)
        return MaskFill::None;
    return set == bitCount ? MaskFill::All : MaskFill::Some;
}

void setAreasEnabledBelow(base::InstanceBase& node, bool enabled)
{
    for (std::int32_t i = 0; i < node.getNumComponents(); ++i)
    {
        base::ComponentBase* component = node.getComponent(i);
        if (component == nullptr)
            continue;
        if (component->isOfClass(AbstractAreaComponent::getStaticObjectClass()))
        {
            auto* area = static_cast<AbstractAreaComponent*>(component);
            if (area->isEnabled() != enabled)
                area->setEnabled(enabled);
        }
        setAreasEnabledBelow(*component, enabled);
    }
}

} // namespace

qz::script::ScriptClass& AreaEvent::getScriptClass()
{
    static qz::script::ScriptClass scriptClass(nullptr, "AreaEvent", nullptr, nullptr);
    return scriptClass;
}

AbstractAreaComponent::AbstractAreaComponent() = default;
AbstractAreaComponent::~AbstractAreaComponent() = default;

AbstractAreaComponent::AreaMode AbstractAreaComponent::computeAreaMode(const BitSet& listenMask,
                                                                       const BitSet& notifyMask)
{
    const MaskFill listen = fillOf(listenMask);
    const MaskFill notify = fillOf(notifyMask);
    if (listen == MaskFill::All)
    {
        if (notify == MaskFill::All)
            return AreaModeAllEncompassing;
        return notify == MaskFill::None ? AreaModePureArea : AreaModeMixed;
    }
    if (listen == MaskFill::None)
    {
        if (notify == MaskFill::All)
            return AreaModePureNotifier;
        return notify == MaskFill::None ? AreaModeInactive : AreaModeMaskedNotifier;
    }
    return notify == MaskFill::None ? AreaModeMaskedArea : AreaModeMixed;
}

void AbstractAreaComponent::setAreaComponentsEnabled(bool enabled, const char*, base::InstanceBase* root)
{
    if (root != nullptr)
        setAreasEnabledBelow(*root, enabled);
}

void AbstractAreaComponent::setGroup(qz::area::AreaGroup group)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Group", cache, group);
}

void AbstractAreaComponent::setListenMask(const BitSet& mask)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "ListenMask", cache, mask);
}

void AbstractAreaComponent::setNotifyMask(const BitSet& mask)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "NotifyMask", cache, mask);
}

void AbstractAreaComponent::setEnabled(bool enabled)
{
    static std::int32_t cache = -1;
    writeThroughInterfaceProperty(getStaticObjectClass(), *this, "Enabled", cache, enabled);
}

QZ_COMPONENT_INTERFACE(AbstractAreaComponent, "AArC",
                       "Remove_AllowMultipleInstances|EditorAbstract|"
                       "EditorHint_Icon_AreaComponent")
{
    using C = AbstractAreaComponent;
    if (lua_State* L = r.getLuaState())
        AreaEvent::getScriptClass().registerToLua(L);
    r.enumProperty("Group", &C::getGroup, &C::setGroupImpl, qz::area::AreaGroup0);
    r.enumProperty("Mode", &C::getMode, &C::setMode, C::AreaModeMixed, "ReadOnly|NoSave|ExcludeFromType");
    r.property("ListenMask", &C::getListenMask, &C::setListenMaskImpl, qz::container::BitSet(),
               "NoDefaultValueInitialization");
    r.property("NotifyMask", &C::getNotifyMask, &C::setNotifyMaskImpl, qz::container::BitSet(),
               "NoDefaultValueInitialization");
    r.property("Enabled", &C::isEnabled, &C::setEnabledImpl, true);
    r.function("getGlobalPosition", &C::getGlobalPositionCopy);
    r.function("getGlobalRotation", &C::getGlobalRotationCopy);
    r.signal("enterSignal", &C::enterSignal);
    r.signal("exitSignal", &C::exitSignal);
}

} // namespace qz::engine::component
