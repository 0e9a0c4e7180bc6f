#include "qz/engine/base/streambase/ObjectInputStreamHelper.h"

#include "qz/engine/base/streambase/IStreamHandleProperty.h"
#include "qz/engine/base/streambase/IStreamObjectManager.h"
#include "qz/engine/base/streambase/InputStreamGUIDRemapper.h"
#include "qz/engine/base/streambase/ObjectInputStreamPropertyResolver.h"
#include "qz/engine/base/streambase/StreamLog.h"

#include <string>

namespace qz::engine::base::streambase {

namespace {

/// How a failed context-handle lookup is reported: directly, or for a deferred property.
struct Report
{
    const char* source;
    const char* prefix;        // "Could not directly resolve " or "Could not resolve "
    const char* propertyName;  // null for a direct resolution
    qz::sys::ILogger* logger;

    void missing(const char* what, const GUID& guid) const
    {
        char text[GUID::TEXT_CAPACITY];
        guid.format(text, sizeof text);
        if (propertyName)
            logStreamWarning(logger, source, prefix, what, text, " for property \"",
                             (std::string(propertyName) + "\"").c_str());
        else
            logStreamWarning(logger, source, prefix, what, text);
    }
};

/// One step down a context chain: the object of the GUID in the manager, through the
/// remapper, and the manager that object holds.
objectbase::IObject* step(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager, const GUID& guid)
{
    return manager ? remapper.findObject(manager, guid) : nullptr;
}

bool resolveSCHWith(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                    handle::StateContextHandle& sch, const GUID& contextGUID, const GUID& objectGUID,
                    const Report& report)
{
    sch = handle::SCH_NONE;
    objectbase::IObject* context = step(remapper, manager, contextGUID);
    if (!context)
    {
        report.missing("SCH scene ", contextGUID);
        return false;
    }
    IStreamObjectManager* objects = manager->getOwnedObjectManager(*context);
    objectbase::IObject* object = step(remapper, objects, objectGUID);
    if (!object)
    {
        report.missing("SCH ", objectGUID);
        return false;
    }
    sch = {manager->getObjectUH(*context), objects->getObjectUH(*object)};
    return true;
}

bool resolveGCHWith(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                    handle::GlobalContextHandle& gch, const GUID& stateGUID, const GUID& sceneGUID,
                    const GUID& objectGUID, const Report& report)
{
    gch = handle::GCH_NONE;
    objectbase::IObject* state = step(remapper, manager, stateGUID);
    if (!state)
    {
        report.missing("GCH state ", stateGUID);
        return false;
    }
    IStreamObjectManager* stateManager = manager->getOwnedObjectManager(*state);
    objectbase::IObject* scene = step(remapper, stateManager, sceneGUID);
    if (!scene)
    {
        report.missing("GCH scene ", sceneGUID);
        return false;
    }
    IStreamObjectManager* sceneManager = stateManager->getOwnedObjectManager(*scene);
    objectbase::IObject* object = step(remapper, sceneManager, objectGUID);
    if (!object)
    {
        report.missing("GCH ", objectGUID);
        return false;
    }
    gch = {manager->getObjectUH(*state), stateManager->getObjectUH(*scene), sceneManager->getObjectUH(*object)};
    return true;
}

} // namespace

objectbase::IObject* ObjectInputStreamHelper::findObject(InputStreamGUIDRemapper& remapper,
                                                         IStreamObjectManager* manager, const GUID& guid,
                                                         IStreamObjectManager*& owner)
{
    owner = manager;
    if (objectbase::IObject* object = remapper.findObject(manager, guid))
        return object;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        for (IStreamObjectManager* level = manager; level != nullptr; level = level->getParentManager())
        {
            if (objectbase::IObject* object = level->findObjectByGUID(guid))
            {
                owner = level;
                return object;
            }
        }
        // A reference to something missing resolves to its stand-in, where one can be made.
        if (attempt != 0 || manager == nullptr || guid == GUID_NONE || !manager->makeStandIn(guid))
            break;
    }
    return nullptr;
}

bool ObjectInputStreamHelper::resolveGUID(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                                          handle::UH& handle, const GUID& guid, bool allowMissing,
                                          qz::sys::ILogger* logger)
{
    IStreamObjectManager* owner = nullptr;
    objectbase::IObject* object = findObject(remapper, manager, guid, owner);
    if (object && owner)
    {
        handle = owner->getObjectUH(*object);
        return true;
    }
    handle = handle::UH_NONE;
    if (allowMissing)
        return true;
    char text[GUID::TEXT_CAPACITY];
    guid.format(text, sizeof text);
    logStreamWarning(logger, "ObjectInputStreamHelper::resolveGUID", "Could not directly resolve UH for ", text,
                     " in stream data.");
    return false;
}

bool ObjectInputStreamHelper::resolveSCH(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                                         handle::StateContextHandle& sch, const GUID& context, const GUID& object,
                                         qz::sys::ILogger* logger)
{
    const Report report{"ObjectInputStreamHelper::resolveSCH", "Could not directly resolve ", nullptr, logger};
    return resolveSCHWith(remapper, manager, sch, context, object, report);
}

bool ObjectInputStreamHelper::resolveGCH(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                                         handle::GlobalContextHandle& gch, const GUID& state, const GUID& scene,
                                         const GUID& object, qz::sys::ILogger* logger)
{
    const Report report{"ObjectInputStreamHelper::resolveGCH", "Could not directly resolve ", nullptr, logger};
    return resolveGCHWith(remapper, manager, gch, state, scene, object, report);
}

void ObjectInputStreamHelper::resolveProperties(InputStreamGUIDRemapper& remapper, IStreamObjectManager* manager,
                                                ObjectInputStreamPropertyResolver& properties, bool& error,
                                                qz::sys::ILogger* logger)
{
    constexpr const char* source = "ObjectInputStreamHelper::resolveProperties";
    for (SCHFixup& fixup : properties.getSCHFixups())
    {
        const Report report{source, "Could not resolve ", fixup.property->getName(), logger};
        qz::container::Vector<handle::StateContextHandle> values;
        values.resize(fixup.objects.size());
        for (std::uint32_t i = 0; i < values.size(); ++i)
        {
            if (fixup.contexts[i] == GUID_NONE || fixup.objects[i] == GUID_NONE)
                continue;
            if (!resolveSCHWith(remapper, manager, values[i], fixup.contexts[i], fixup.objects[i], report))
                error = true;
        }
        if (fixup.property->getValueTypeCode() == IStreamHandleProperty::TYPE_SCH)
            fixup.property->setSCH(fixup.node, values.empty() ? handle::SCH_NONE : values[0]);
        else if (fixup.property->getValueTypeCode() == IStreamHandleProperty::TYPE_SCH_ARRAY)
            fixup.property->setSCHArray(fixup.node, values);
    }
    for (GCHFixup& fixup : properties.getGCHFixups())
    {
        const Report report{source, "Could not resolve ", fixup.property->getName(), logger};
        qz::container::Vector<handle::GlobalContextHandle> values;
        values.resize(fixup.objects.size());
        for (std::uint32_t i = 0; i < values.size(); ++i)
        {
            if (fixup.states[i] == GUID_NONE || fixup.objects[i] == GUID_NONE)
                continue;
            if (!resolveGCHWith(remapper, manager, values[i], fixup.states[i], fixup.contexts[i], fixup.objects[i],
                                report))
                error = true;
        }
        if (fixup.property->getValueTypeCode() == IStreamHandleProperty::TYPE_GCH)
            fixup.property->setGCH(fixup.node, values.empty() ? handle::GCH_NONE : values[0]);
        else if (fixup.property->getValueTypeCode() == IStreamHandleProperty::TYPE_GCH_ARRAY)
            fixup.property->setGCHArray(fixup.node, values);
    }
    for (UHFixup& fixup : properties.getUHFixups())
    {
        qz::container::Vector<handle::UH> handles;
        handles.resize(fixup.guids.size());
        for (std::uint32_t i = 0; i < fixup.guids.size(); ++i)
        {
            const GUID& guid = fixup.guids[i];
            if (guid == GUID_NONE)
                continue;
            IStreamObjectManager* owner = nullptr;
            objectbase::IObject* object = findObject(remapper, manager, guid, owner);
            if (object && owner)
            {
                handles[i] = owner->getObjectUH(*object);
                continue;
            }
            char text[GUID::TEXT_CAPACITY];
            guid.format(text, sizeof text);
            logStreamWarning(logger, source, "Could not resolve ", text, " for property \"",
                             fixup.property->getName(), "\"");
            error = true;
        }
        switch (fixup.property->getValueTypeCode())
        {
        case IStreamHandleProperty::TYPE_UH:
            fixup.property->setUH(fixup.node, handles.empty() ? handle::UH_NONE : handles[0]);
            break;
        case IStreamHandleProperty::TYPE_UH_ARRAY:
            fixup.property->setUHArray(fixup.node, handles);
            break;
        default:
            break;
        }
    }
    properties.clear();
}

} // namespace qz::engine::base::streambase
